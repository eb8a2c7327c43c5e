#pragma once
// The Quoten of one archived drawing as a user types them from the newspaper: the amounts
// of prize classes 1..9, the Spiel 77 and Super 6 numbers and the Spiel 77 jackpot. They are
// kept in the Quoten file beside the archive (geld/quoten.h), in the section of the line's
// stamp, so the archive file itself stays as older versions read it.

#include "geld/geld.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <array>

class TQuotenEingabe : public ui::Form {
    Q_OBJECT

public:
    TQuotenEingabe();

    ui::Panel *eingabectrl = nullptr;
    ui::Panel *ZahlenLabel = nullptr; // the drawing's numbers and Superzahl
    std::array<ui::Panel *, 10> quoteLabel{};
    std::array<ui::Edit *, 10> quoteEdit{}; // [1..9]: amount per winning row; empty: not known
    ui::Panel *Spiel77Label = nullptr;
    ui::Edit *spiel77Edit = nullptr; // 7 digits
    ui::Panel *Super6Label = nullptr;
    ui::Edit *super6Edit = nullptr; // 6 digits
    ui::Panel *JackpotLabel = nullptr;
    ui::Edit *jackpotEdit = nullptr;
    ui::Panel *HinweisLabel = nullptr;
    ui::Panel *LeerLabel = nullptr;
    ui::PushButton *SpeichernBtn = nullptr;
    ui::PushButton *AbbrechenBtn = nullptr;

    // Shows the window for an archive list line, its fields filled from the Quoten file as
    // it is on disk now. A line that holds no drawing is reported instead; returns whether
    // the window shows.
    bool oeffnen(const QString &listLine);
    // Checks every field, then writes the drawing's section into the Quoten file and hides
    // the window. A field that holds no amount or number is named in a box and nothing is
    // written; so is nothing when another Kugelkontor holds the archive or the write fails
    // (the window keeps what was typed). Returns whether the file was written.
    bool SpeichernClick();
    void AbbrechenClick();

    QString stempel() const { return m_stempel; }
    // The fields read into a record; the German reason of the first bad field otherwise.
    QString felderLesen(geld::ZiehungsQuoten &out) const;

    void formClose() override;

private:
    QString m_stempel;
};
