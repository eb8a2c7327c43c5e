#pragma once
// The main window: start-up, the tick scheduler, draw entry, the evaluation driver, the
// layout of the number grid and the result lines, and the menu commands. It owns the other
// windows (lotto::createWindows) and is the lotto::Host through which they reach it.

#include "app/host.h"
#include "app/state.h"
#include "app/takt.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <memory>

class SystemWindow;
namespace tickets {
class TScheinListe;
}
namespace lotto {
class ArchivImport;
}

class Tflotto : public ui::Form, public lotto::Host {
    Q_OBJECT

public:
    // Builds the design components and runs FormCreate.
    Tflotto();
    ~Tflotto() override;

    // --- design components ---
    ui::Panel *bedienpanel = nullptr;
    ui::Panel *DetailPanel = nullptr;
    ui::Panel *ShowPanel = nullptr;
    ui::Panel *backwardPanel = nullptr;
    ui::Panel *forwardPanel = nullptr;
    ui::Panel *resultpanel = nullptr;
    ui::Panel *respanel = nullptr;
    ui::Panel *rescountpanel = nullptr;
    ui::Panel *showgezpanel = nullptr;
    ui::Panel *gezzahl = nullptr;
    ui::Panel *gezpanel = nullptr;
    ui::Panel *selzahl = nullptr;
    ui::Panel *scheinepanel = nullptr;
    ui::Panel *scheinheader = nullptr;
    ui::Panel *scheinresult = nullptr;
    ui::Panel *LosnrPanel = nullptr;
    ui::Panel *SZPanel = nullptr;
    ui::Panel *scheinresultpanel1 = nullptr;

    ui::CheckBox *details6 = nullptr, *details7 = nullptr, *details8 = nullptr, *details9 = nullptr,
                 *details10 = nullptr, *details11 = nullptr, *details12 = nullptr, *details13 = nullptr,
                 *details14 = nullptr, *details15 = nullptr;
    ui::CheckBox *detailsBox(int kind) const; // details6 .. details15
    ui::PushButton *backwardbtn = nullptr;
    ui::PushButton *resetbtn = nullptr;
    ui::PushButton *forwardbtn = nullptr;
    ui::PushButton *editconfig = nullptr;

    ui::MenuItem *File1 = nullptr, *ExitSaveAll = nullptr, *ExitSaveConfig = nullptr, *ExitNoSave = nullptr;
    ui::MenuItem *filedat1 = nullptr, *ScheineBearbeiten1 = nullptr, *EditSRCFile1 = nullptr, *ReloadSRCFile1 = nullptr,
                 *WriteSRCTemplate1 = nullptr, *saveconfig = nullptr;
    ui::MenuItem *Optionen1 = nullptr, *keepPositions = nullptr, *Sortieren = nullptr, *ArchivVerwenden1 = nullptr;
    ui::MenuItem *Hilfe1 = nullptr, *About1 = nullptr, *OnlineHilfe1 = nullptr;
    ui::MenuItem *Archiv1 = nullptr, *Archivaufschalten1 = nullptr, *Archivspeichern1 = nullptr,
                 *Archivspeichernunter1 = nullptr, *Archivladen1 = nullptr, *Archivladenvon1 = nullptr;
    ui::MenuItem *Ziehungenimportieren1 = nullptr;
    ui::MenuItem *GewinnsummenCsv1 = nullptr;

    ui::Timer *Timer1 = nullptr;

    // --- start-up and shutdown ---
    void FormCreate();
    void hideSystemWindows();
    // Unchecked, disabled and silver, as before a build run.
    void resetDetailsBoxes();
    void showSystemWindows();
    // Asks about unsaved archive drawings before any way of ending.
    bool formCloseQuery() override;
    void formClose() override;
    void formResize() override {} // the window's size follows its content

    // --- scheduler ---
    void Timer1Timer();
    // Some phase has a step to take: the timer then ticks back to back.
    bool schedulerHasWork() const;
    // Idle: the milliseconds until a tick is needed, below 0 for none until an input or a
    // move of a window wakes the timer (schedulerWake). It sleeps only between cycles.
    int schedulerIdleWait() const;
    // The timer runs at least to the end of the next cycle; after a move of a window to the
    // end of the cycle that moves the group.
    void schedulerWake(bool gruppe);
    void showBusy(bool on);
    void computeBusy(int mode, int startKind) override;
    void moveWindows();

    // --- layout ---
    void layoutMain();
    void sizeMain();

    // --- draw entry ---
    void selzahlClick(ui::Panel &sender);
    void resetbtnClick();
    void backwardbtnMouseUp(ui::MouseButton button);
    void forwardbtnMouseUp(ui::MouseButton button);
    void sortGezogen();

    // --- typed entry and the program's keys ---
    // The main window's keys: digits, separated by a blank, Enter or Tab, enter numbers as
    // clicks on their panels; Backspace takes back a digit or the last waiting number;
    // Escape drops the digits. Returns whether the key was used.
    bool FormKeyDown(int key, ui::ShiftState shift);
    // Keys of every window: F1 the help, Ctrl+Q the plain Exit.
    bool appKeyDown(int key, ui::ShiftState shift);
    // The digits typed so far of the number not yet entered.
    const QString &typedDigits() const { return m_typed; }
    // Shows those digits over the display place the number will take; made on first use.
    ui::Panel *typedPanel = nullptr;
    void formShow() override;

    // --- evaluation driver ---
    void evalStep();
    void rebuildAll(int mode);
    void replayStep(int startKind);
    void detailsStep();
    bool detailsChecked(int k) const;
    void scheinresultMouseUp(ui::Panel &sender, ui::MouseButton button, ui::ShiftState shift, int x, int y);
    void colorDetailsBox(int k) override;
    void applyDetails() override;
    // The colour of the details box of kind k while the kind has rows.
    static ui::Color detailsColor(int k);

    // --- menu ---
    void ExitNoSaveClick();
    void keepPositionsClick();
    void SortierenClick();
    // Menu "Archiv verwenden": switches archivOn at once, as archiv=1/0 at start does; off
    // only after the question about unsaved drawings, and not while the archive is at work.
    void ArchivVerwenden1Click();
    void BusyLabelMouseUp(ui::MouseButton button);
    void detailsClick(ui::CheckBox *box);
    void File1Click();
    // Menu "Scheine neu einlesen": reads the ticket file again and rebuilds every window;
    // refused while a drawing is being evaluated.
    void ReloadSRCFile1Click();
    // The same, for the window of the tickets after a save: whether the tickets were read.
    bool scheineNeuEinlesen();
    // Menu "Scheine bearbeiten …": the window of the tickets (created on first use, kept).
    void ScheineBearbeiten1Click();
    tickets::TScheinListe *scheinListe() const { return m_scheinListe; }
    void ExitSaveAllClick();
    void ExitSaveConfigClick();
    void Archivaufschalten1Click();
    void Archivladen1Click();
    void Archivladenvon1Click();
    void Archivspeichern1Click();
    void Archivspeichernunter1Click();
    // "Ziehungen importieren …": a CSV file of drawings into the archive (app/archivimport.h).
    void Ziehungenimportieren1Click();
    // "Gewinnsummen einer CSV-Datei …": the totals window over a CSV file of drawings, without
    // archiving them; the lines of the file not taken are named above the tables.
    void GewinnsummenCsv1Click();
    // The import started by it; null before the first.
    lotto::ArchivImport *archivImport() const { return m_import.get(); }
    void About1Click();
    void OnlineHilfe1Click();

    // --- what the system windows and the archive window ask (lotto::Host) ---
    void exitNoSave() override { ExitNoSaveClick(); }
    void pressReset() override { resetbtnClick(); }
    bool keepsPositions() const override;
    void toggleKeepPositions() override { keepPositionsClick(); }
    void placeSystemWindow(SystemWindow &w) override;
    void placeOpeningWindow(QWidget &w, QSize size, std::optional<QPoint> saved) override;
    void showScheinGwklSum(int t, int c) override;
    void showScheinSummen() override;
    void showTotals() override;
    void showRowDetails(ui::Panel &rowPanel, int x, int y) override;
    void showDrawnNumber(int zahl, int gzix) override;
    void queueNumber(int zahl) override;
    void startEvaluation() override;
    void drawingArchived() override;
    void setBuildStep(bool vew, int step) override;
    void setAktkind(int kind) override;
    void setBusy(bool on) override;
    void kindHasTicket(int kind, int t) override;
    void setKindRows(int kind, int rows) override;
    void showSuperzahlHit(int t, bool moved) override;
    bool typedKey(int key, unsigned shift) override;

private:
    void buildDesign();
    void buildMenu();
    void layoutTicketLine(int r);
    SystemWindow *kindWindow(int k) const;
    void stepRequest(ui::Panel *panel, int dir, bool possible);
    // The place in eingabe that the next accepted number takes; 7 is the Superzahl.
    int nextPlace() const;
    void typeDigit(int digit);
    void enterTyped();
    void takeBack();
    void dropTyped();
    void showTyped();
    QString m_typed;
    void runPhase(int phase);
    // After a step of a build run: busy stays set while a run has steps left.
    void holdBusyForBuildRuns();
    // Sets the timer's idle wait and wakes it on input and on moves of the windows.
    void installSchedulerWakes();
    lotto::TaktZaehler m_blinkTakt; // phase 9
    lotto::TaktZaehler m_flashTakt; // phase 16
    int m_wachBis = 0;              // the timer does not sleep before `cycles` reaches it
    bool m_closing = false;         // FormClose has run
    bool m_endAllowed = false;      // this ending may drop unsaved archive drawings, or has none
    std::unique_ptr<lotto::ArchivImport> m_import;
    QObject *m_wecker = nullptr; // the application's event filter that wakes the scheduler

    // "Scheine bearbeiten …": a child window, it goes with the main window.
    tickets::TScheinListe *m_scheinListe = nullptr;
};

namespace lotto {

// Program start: creates every window in its fixed order (the main window's FormCreate
// runs first) and starts the scheduler.
void createWindows();
// The caption a system window has before its build names its tickets (the leading "+"
// marks it as not complete yet).
QString systemCaption(int kind);
// Deletes every window and returns the shared state to its initial values (tests).
void destroyWindows();

} // namespace lotto
