#pragma once
// The About box: product, version, maker and the three paths the program works with
// (start directory, ticket file, archive file). Created hidden at start-up, shown from the
// main window's menu; closing it only hides it. What it shows of the files is handed in by
// its owner, which knows the files and the archive list.

#include "ui/controls.h"
#include "ui/form.h"

#include <QString>

#include <functional>

class QIcon;
class QLabel;

class TAboutBox : public ui::Form {
    Q_OBJECT

public:
    // The paths the box shows, as they stand when it is created, shown or activated.
    struct Facts {
        QString rundir;
        QString srcfile;           // shown when the file exists
        QString archivfile;        // shown when the file exists or the list has lines
        bool archivListed = false; // a drawing was taken over into the archive list
    };

    // Builds the design components and runs FormCreate; facts is asked each time.
    explicit TAboutBox(std::function<Facts()> facts);

    ui::Panel *ProdLabel = nullptr;
    ui::Panel *VersLabel = nullptr;
    ui::Panel *ChangeLabel = nullptr;
    QLabel *Image1 = nullptr; // 32 x 32, the picture stretched
    ui::Panel *NameLabel = nullptr;
    ui::Panel *OrtLabel = nullptr;
    ui::Panel *MailLabel = nullptr;
    ui::PushButton *aboutOK = nullptr;
    ui::Panel *RunLab = nullptr;
    ui::Panel *RunLabel = nullptr;
    ui::Panel *srcLab = nullptr;
    ui::Panel *srcLabel = nullptr;
    ui::Panel *archivLab = nullptr;
    ui::Panel *archivLabel = nullptr;

    void FormCreate();
    void FormShow();
    void FormActivate();
    // The three path labels take the width of the box (outer) minus 95 pixels.
    void FormResize();
    void aboutOKClick();

    // The picture of Image1 (the program's icon, given by the main window's About command).
    void setImage(const QIcon &icon);
    bool hasImage() const;

    void formShow() override { FormShow(); }
    void formActivate() override { FormActivate(); }
    void formResize() override { FormResize(); }

private:
    void buildDesign();
    void showArchivPath();
    std::function<Facts()> m_facts;
};
