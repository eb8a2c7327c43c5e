#pragma once
// The archive window: the list of archived drawings, its commands, the frequency chart
// and the replay of selected lines through the main window's evaluation.
//
// The list lines are those of archive/archivfile.h (78 characters: stamp, blank, row text,
// counts of the prize classes 9..1); the section index and the change counter live in
// archive::archiv(). The replay state (replayState, replayIndex, replayPending,
// archivReplay, archivReplayAtRebuild) and the chart highlight (statFlash) live in
// lotto::state(), since the scheduler reads them; only this window writes them.

#include "archive/archivzeile.h"
#include "ui/barray.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QStringList>

#include <memory>

namespace archive {
struct ArchivList;
}
namespace lotto {
class Host;
}
class TLottsumme;
class TQuotenEingabe;

class TLottsave : public ui::Form {
    Q_OBJECT

public:
    // host: the main window, which outlives the window.
    explicit TLottsave(lotto::Host &host);
    ~TLottsave() override;

    // --- design components ---
    ui::Panel *savectrl = nullptr;
    ui::PushButton *EditBtn = nullptr;
    ui::PushButton *Clearbtn = nullptr;
    ui::PushButton *SortArchive = nullptr;
    ui::PushButton *SaveZiehung = nullptr;
    ui::PushButton *Sortbtn = nullptr;
    ui::PushButton *DeselectBtn = nullptr;
    ui::PushButton *replaybtn = nullptr;
    ui::Edit *rowEdit = nullptr;
    ui::Panel *ZeitLabel = nullptr;
    ui::Panel *DatumZeit = nullptr;
    ui::Panel *AnzLabel = nullptr;
    ui::Panel *ZahlenLabel = nullptr;
    ui::Panel *ZLabel = nullptr;
    ui::Panel *GewinnLabel = nullptr;
    ui::Panel *GLabel = nullptr;
    ui::ListBox *SaveBox = nullptr; // the archive list; the About box is told whether it has lines

    // --- frequency chart ---
    ui::Panel *gezLabel1 = nullptr;
    ui::Panel *gezLabel2 = nullptr;
    ui::Panel *GezStatisticPanel = nullptr;
    ui::Panel *numLabel = nullptr;    // hidden template of the number labels
    ui::Panel *gezcntLabel = nullptr; // hidden template of the count labels
    ui::BArray<ui::Panel *, 0, 49> numLabels{nullptr};
    ui::BArray<ui::Panel *, 0, 49> cntLabels{nullptr};
    ui::BArray<int, 0, 49> gezCount{0}; // occurrences of each number in the list

    // --- window events ---
    void formResize() override;
    void formClose() override;

    // --- commands ---
    // Takes the main window's finished drawing (gzix = 7) over into the list, with the
    // engine's totals of the prize classes 9..1 for gezogen[1..7] against the tickets; only
    // while the window is visible. The question asks
    // for the stamp too: the drawing's date (the latest drawing day offered) or the moment.
    void SaveZiehungClick();
    void ClearbtnMouseUp();
    void EditBtnMouseUp();
    void SortReiheClick();
    void SortArchiveClick();
    void DeselectBtnClick();
    // Scheduler phase 4: enables the buttons by the selection; nothing while busy.
    void updateArchivControls();

    // Puts a loaded archive into the list: lines, window caption and the period of the
    // chart (when the load gave one). The caller refreshes the chart.
    void showArchiv(const archive::ArchivList &list, const QString &fileName);

    // --- chart ---
    // Recounts the chart from the list, lays out and shows the window; flashIt starts the
    // highlight.
    void refreshStatistik(bool flashIt);
    void gezLabel1MouseUp();
    // Scheduler phase 16 while `statFlash` > 0: one step of the highlight.
    void statFlashStep();

    // --- period totals (the list's context menu) ---
    // The totals window, created with this window; hidden until asked for.
    std::unique_ptr<TLottsumme> Lottsumme;
    // "Gewinnsummen der markierten Reihen": the totals of the selected lines.
    void SummenMarkiertClick();
    // "Gewinnsummen eines Zeitraums …": the totals window with the period of the archive.
    void SummenZeitraumClick();
    // The window for the Quoten and lottery numbers of one drawing, created with this window.
    std::unique_ptr<TQuotenEingabe> Quoteneingabe;
    // "Quoten und Gewinnzahlen eingeben …" for line index (0-based): the Quoten window, or a
    // message when the line holds no drawing. Returns whether the window shows.
    bool QuotenEingebenClick(int index);

    // --- replay ---
    void replaybtnClick();
    // Scheduler phase 13.
    void replayRowsStep();
    // The drawing a replay fed after a Reset is evaluated (or dropped): `replayPending` ends.
    void replayedDrawingDone();
    // A rebuild starts: it keeps a replay's drawing while a replay runs
    // (`archivReplayAtRebuild`).
    void rebuildStarts();

private:
    // Classes 1..9 of the finished drawing, as the engine counts them.
    archive::ClassCounts drawingCounts() const;
    void FormCreate();
    void buildDesign();
    void buildChart();
    void buildSummen();
    void playNextRow();
    int firstSelected() const; // -1 when none
    bool m_inResize = false;
    bool m_stampMoment = false; // the last take-over stamped its moment, not the drawing's date
    lotto::Host &m_host;
};
