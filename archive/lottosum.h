#pragma once
// The totals window of the archive: the totals of every prize class over the selected
// lines of the archive list or over the lines of a period, per ticket and in all, with the
// number of drawings. The counts stored in the lines belong to the tickets of each drawing's
// day and are shown as stored; the per-ticket totals come from evaluating every drawing
// again with the tickets now loaded (engine::Pruefer).

#include "ui/controls.h"
#include "ui/form.h"

#include <vector>

namespace lotto {
class Host;
}

class TLottsumme : public ui::Form {
    Q_OBJECT

public:
    // archiv: the archive window's list, host the main window; both outlive the window.
    TLottsumme(const ui::ListBox &archiv, lotto::Host &host);

    ui::Panel *summctrl = nullptr;
    ui::Panel *VonLabel = nullptr;
    ui::Panel *BisLabel = nullptr;
    ui::Panel *FormatLabel = nullptr;
    ui::Edit *vonEdit = nullptr; // dd.MM.yyyy (or yyyy-MM-dd); empty: no lower bound
    ui::Edit *bisEdit = nullptr; // empty: no upper bound
    ui::PushButton *ZeitraumBtn = nullptr;
    ui::PushButton *MarkiertBtn = nullptr;
    ui::Panel *InfoLabel = nullptr;   // what was summed: lines, number of drawings, dates
    ui::ListBox *SummenBox = nullptr; // the tables, one text line per item

    // Sums the selected lines of the archive list and shows the window.
    void MarkiertBtnClick();
    // Sums the lines whose stamp's date lies in vonEdit..bisEdit (both included) and shows
    // the window; a field that holds no date is reported and nothing is summed.
    void ZeitraumBtnClick();
    // Fills empty date fields with the first and the last date of the archive list.
    void datesFromArchive();

    void formResize() override;
    void formClose() override;

private:
    void zeigen(const std::vector<int> &indices, const QString &was, int ohneDatum);
    const ui::ListBox &m_archiv;
    lotto::Host &m_host;
};
