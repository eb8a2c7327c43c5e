#pragma once
// The totals window of the archive: the totals of every prize class over the selected
// lines of the archive list or over the lines of a period, per ticket and in all, with the
// number of drawings. The counts stored in the lines belong to the tickets of each drawing's
// day and are shown as stored; the per-ticket totals come from evaluating every drawing
// again with the tickets now loaded (engine::Pruefer).
//
// The sums are worked out in steps of the scheduler (phase 15, archive::Summenlauf); a run
// that ends within its first step, taken in the click, shows at once. A longer one shows
// the window once it takes longer than fensterAbMs and a progress bar after
// fortschrittAbMs; closing the window, the bar's "Abbrechen", a changed period field or
// another evaluation end it.

#include "ui/controls.h"
#include "ui/form.h"

#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QProgressDialog>
#include <QStringListModel>

#include <memory>
#include <vector>

namespace lotto {
class Host;
}

namespace archive {
class Summenlauf;
}

// A list of text lines that lays out only the lines in view: a year of drawings makes
// thousands, and a list widget would make an item of each.
class SummenListe : public ui::ControlBase {
public:
    SummenListe(ui::Form *form, ui::Panel *parent = nullptr);
    // As ui::ListBox's: the font, each line itemHeight pixels high, on white.
    void setFont(const ui::Font &f, int itemHeight);
    QListView *list() const;

    int count() const { return int(m_model->rowCount()); }
    QStringList items() const { return m_model->stringList(); }
    void setItems(const QStringList &lines) { m_model->setStringList(lines); }

private:
    QStringListModel *m_model;
};

class TLottsumme : public ui::Form {
    Q_OBJECT

public:
    // archiv: the archive window's list, host the main window; both outlive the window.
    TLottsumme(const ui::ListBox &archiv, lotto::Host &host);
    ~TLottsumme() override;

    ui::Panel *summctrl = nullptr;
    ui::Panel *VonLabel = nullptr;
    ui::Panel *BisLabel = nullptr;
    ui::Panel *FormatLabel = nullptr;
    ui::Edit *vonEdit = nullptr; // dd.MM.yyyy (or yyyy-MM-dd); empty: no lower bound
    ui::Edit *bisEdit = nullptr; // empty: no upper bound
    ui::PushButton *ZeitraumBtn = nullptr;
    ui::PushButton *MarkiertBtn = nullptr;
    ui::Panel *InfoLabel = nullptr;   // what was summed: lines, number of drawings, dates
    SummenListe *SummenBox = nullptr; // the tables, one text line per item

    // Sums the selected lines of the archive list and shows the window.
    void MarkiertBtnClick();
    // Sums the lines whose stamp's date lies in vonEdit..bisEdit (both included) and shows
    // the window; a field that holds no date is reported and nothing is summed.
    void ZeitraumBtnClick();
    // Fills empty date fields with the first and the last date of the archive list.
    void datesFromArchive();
    // Sums what `lauf` holds (for example a CSV file's drawings) and shows the window.
    void summeAus(std::unique_ptr<archive::Summenlauf> lauf);

    void formResize() override;
    void formClose() override;

    // The next step of a running evaluation (the scheduler's phase 15); nothing when none runs.
    void schritt();
    bool rechnet() const { return m_lauf != nullptr; }
    // Ends a running evaluation; the window, when it was shown meanwhile, says it was stopped.
    void abbrechen();
    // The progress bar; null while no evaluation has taken longer than fortschrittAbMs.
    QProgressDialog *progress() const { return m_progress; }

    int schrittMs = 3;                        // the time budget of a step
    int schrittMax = 0;                       // at most this many lines per step; 0: by the time alone
    static constexpr int kleinesArchiv = 400; // lines that are summed within the click
    int fensterAbMs = 150;                    // a run longer than this shows the window meanwhile
    int fortschrittAbMs = 200;                // and longer than this a progress bar

private:
    void starten(std::unique_ptr<archive::Summenlauf> lauf);
    void schritt(int minSchritte);
    void zeigen();
    void hideProgress();
    const ui::ListBox &m_archiv;
    lotto::Host &m_host;
    std::unique_ptr<archive::Summenlauf> m_lauf;
    QElapsedTimer m_seit;
    bool m_wartet = false; // the window shows the run's caption, not yet its totals
    QPointer<QProgressDialog> m_progress;
};
