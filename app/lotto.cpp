/*
 * Builds the main window out of code and answers its simplest commands. The constructor creates
 * the panels, check boxes and buttons first, then the menu, whose handlers also attach to those
 * controls, then the timer, and runs FormCreate once everything is in place. Several panels are
 * only templates that layoutMain and layoutTicketLine copy per number, prize class or ticket.
 * Handlers do little work themselves: they change the shared state() and leave longer work to the
 * scheduler that Timer1 drives. The window is reachable through widgets().flotto from construction
 * until its destructor.
 */
#include "app/lotto.h"

#include "app/archivimport.h"
#include "app/config_ui.h"
#include "app/widgets.h"
#include "archive/lottdet1.h"
#include "tickets/config.h"
#include "tickets/model.h"
#include "tickets/sample.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QAction>

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

namespace {

// Lucida Console is set wherever text is padded into columns with blanks, as in the ticket lines
// and their header; a proportional font would break that alignment.
const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");

// A design panel with the original library's defaults: raised outer bevel, centred.
ui::Panel *designPanel(ui::Form *form, ui::Panel *parent, int l, int t, int w, int h, ui::Color c)
{
    // The font set here is just a starting value; many callers replace it, the alignment or a
    // bevel right after the call. Coordinates count from the parent panel, and the three outer
    // blocks pass null as parent.
    ui::Panel *p = form->addPanel(parent);
    p->setBounds(l, t, w, h);
    p->setColor(c);
    p->setFont({sans, 11, false, color::black});
    return p;
}

} // namespace

// The order matters: buildMenu dereferences controls that buildDesign creates,
// installSchedulerWakes needs Timer1, and FormCreate comes last so that it finds the controls, the
// timer, the key handlers and widgets().flotto already set.
Tflotto::Tflotto() : ui::Form(QStringLiteral("flotto"))
{
    setCaption(QStringLiteral("Tessaro"));
    // There is no maximize button, because the window takes its size from its content (sizeMain)
    // and not from the user.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildDesign();
    buildMenu();
    setClientWidth(450);
    setClientHeight(347); // the design size
    Timer1 = new ui::Timer(this);
    Timer1->setInterval(2);
    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer1->hasWork = [this] { return schedulerHasWork(); };
    installSchedulerWakes();
    // The main window shows a drawn number's result when every kind has counted it (evalStep),
    // in one repaint.
    holdRepaintWhile([] {
        // Both ends count: steps 2 to 12 hold the repaint, while 1 and 13 do not. Whoever breaks
        // off an evaluation must therefore take gzstep out of this range, as detailsClick does by
        // setting it to 0, or the window would stay unpainted.
        const auto &st = state();
        return st.gzstep >= 2 && st.gzstep <= 12;
    });
    // Registered before FormCreate, so that code running from there can already reach this window
    // through widgets().
    widgets().flotto = this;
    onKeyDown = [this](int key, ui::ShiftState shift) { return FormKeyDown(key, shift); };
    // This handler belongs to the application, not to the window, yet it captures this; the
    // destructor has to clear it.
    ui::Application::instance().onKeyDown = [this](int key, unsigned shift) { return appKeyDown(key, shift); };
    FormCreate();
}

Tflotto::~Tflotto()
{
    // The event filter wakes this window's scheduler, so it goes first, before anything it could
    // reach is torn down. Deleting it while still null does nothing.
    delete m_wecker;
    ui::Application::instance().onKeyDown = nullptr;
    auto &wd = widgets();
    // Only the window's own registration is cleared; if another main window has registered
    // meanwhile, its pointer stays.
    if (wd.flotto == this)
        wd.flotto = nullptr;
}

// Creates the controls with their design positions; layoutMain and sizeMain move and resize many
// of them later. The sizes of the templates still count after that, since the layout derives the
// spacing of the copies from them. A parent has to be created before the controls placed on it.
void Tflotto::buildDesign()
{
    const ui::Font boldLucida12{lucida, 12, true, color::white};

    // Control block.
    bedienpanel = designPanel(this, nullptr, 0, 1, 440, 64, color::white);
    DetailPanel = designPanel(this, bedienpanel, 2, 1, 436, 35, color::white);
    ShowPanel = designPanel(this, bedienpanel, 2, 37, 436, 27, 0x8000000F);

    // Each entry names the member to fill, so one loop creates the box and stores it. The boxes
    // form two rows of five columns, and kind 15 stands under kind 6, outside the numeric order.
    struct Box {
        ui::CheckBox **field;
        int kind, left, top;
    };
    const Box boxes[] = {
        {&details6, 6, 10, 1},    {&details15, 15, 10, 16},  {&details7, 7, 98, 1},    {&details8, 8, 98, 16},
        {&details9, 9, 180, 1},   {&details10, 10, 180, 17}, {&details11, 11, 262, 1}, {&details12, 12, 262, 16},
        {&details13, 13, 342, 2}, {&details14, 14, 342, 18},
    };
    for (const Box &b : boxes) {
        // The result of factsOfKind is dereferenced unchecked, so a kind may stand in this table
        // only if it has facts.
        const QString caption = tickets::factText(tickets::factsOfKind(b.kind)->shortName);
        auto *cb = new ui::CheckBox(this, caption, DetailPanel);
        cb->setBounds(b.left, b.top, 70, 17);
        // The tag carries the kind; detailsClick reads it back to know which kind was asked for.
        cb->setTag(b.kind);
        cb->setFont(boldLucida12);
        cb->setColor(detailsColor(b.kind));
        *b.field = cb;
    }

    backwardPanel = designPanel(this, ShowPanel, 4, 2, 60, 22, 0x8000000F);
    backwardbtn = new ui::PushButton(this, QStringLiteral("<<<"), backwardPanel);
    // The button leaves a rim of 3 pixels of its panel visible on all sides: 3 + 54 + 3 = 60 wide
    // and 3 + 16 + 3 = 22 high. The forward button is built the same way.
    backwardbtn->setBounds(3, 3, 54, 16);
    resetbtn = new ui::PushButton(this, QStringLiteral("Reset"), ShowPanel);
    resetbtn->setBounds(80, 2, 89, 22);
    forwardPanel = designPanel(this, ShowPanel, 184, 2, 60, 22, 0x8000000F);
    forwardbtn = new ui::PushButton(this, QStringLiteral(">>>"), forwardPanel);
    forwardbtn->setBounds(3, 3, 54, 16);
    editconfig = new ui::PushButton(this, QStringLiteral("Einstellungen"), ShowPanel);
    editconfig->setBounds(288, 2, 126, 22);

    // Result block.
    resultpanel = designPanel(this, nullptr, 5, 66, 440, 200, 0x8000000F);
    respanel = designPanel(this, resultpanel, 2, 8, 63, 16, 0x8000000F);
    respanel->setFont({lucida, 12, true, color::black});
    respanel->setAlignment(ui::Align::Left);
    // layoutMain copies respanel into eleven captions without its handlers and then gives this one
    // to gwklLabel[10] alone, so a click on the other captions does not clear busy.
    respanel->setOnMouseUp([this](ui::Panel &, ui::MouseButton b, ui::ShiftState, int, int) { BusyLabelMouseUp(b); });
    rescountpanel = designPanel(this, resultpanel, 68, 5, 38, 16, color::gray);
    rescountpanel->setFont({sans, 11, true, color::white});
    showgezpanel = designPanel(this, resultpanel, 108, 7, 300, 35, color::gray);
    gezzahl = designPanel(this, showgezpanel, 12, 6, 33, 20, color::yellow);
    gezzahl->setFont({lucida, 14, true, color::black});
    gezzahl->setBevelInner(ui::BevelCut::Lowered);
    gezpanel = designPanel(this, resultpanel, 108, 47, 300, 150, 0x8000000F);
    selzahl = designPanel(this, gezpanel, 8, 32, 25, 20, color::lime);
    selzahl->setBevelInner(ui::BevelCut::Lowered);
    // One handler serves the whole grid: layoutMain copies it to the fields 0 to 49 and sets each
    // field's tag to its number, so the panel passed in tells which number was clicked.
    selzahl->setOnClick([this](ui::Panel &p) { selzahlClick(p); });

    // Ticket block.
    scheinepanel = designPanel(this, nullptr, 5, 266, 440, 50, color::teal);
    scheinepanel->setFontColor(color::white);
    scheinheader = designPanel(this, scheinepanel, 0, 8, 440, 16, color::white);
    scheinheader->setFont({lucida, 11, true, color::teal});
    scheinheader->setCaption(QStringLiteral("LosNr/SZ/Schein   Gwkl 1  2  3  4  5  6  7  8  9   "));
    scheinheader->setAlignment(ui::Align::Left); // its class digits stand over the count cells
    scheinresult = designPanel(this, scheinepanel, 0, 24, 440, 20, color::teal);
    scheinresult->setFont(boldLucida12);
    scheinresult->setAlignment(ui::Align::Left);
    scheinresult->setBevelOuter(ui::BevelCut::None);
    // Copied with the handlers to every ticket line, whose tag is its row number, counted from 1.
    scheinresult->setOnMouseUp([this](ui::Panel &p, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        scheinresultMouseUp(p, b, sh, x, y);
    });
    LosnrPanel = designPanel(this, scheinresult, 0, 2, 52, 16, color::gray);
    // Starts at 51, one pixel inside the right edge of LosnrPanel (0 + 52), so the two fields
    // share a border line.
    SZPanel = designPanel(this, scheinresult, 51, 2, 11, 16, color::gray);
    SZPanel->setFontColor(color::white);
    // Template of the eleven count cells of a line, set width + 1 = 24 pixels apart: the first
    // starts at 176, the eleventh at 176 + 10 * 24 = 416 and ends at 439, just inside the 440 of
    // the line. A wider cell would run over the edge.
    scheinresultpanel1 = designPanel(this, scheinresult, 176, 2, 23, 16, color::gray);
}

// Creates the menus and items, then connects every handler in one place, including those of the
// check boxes and buttons; buildDesign must have run before.
void Tflotto::buildMenu()
{
    ui::MainMenu *m = mainMenu();
    File1 = m->addMenu(QStringLiteral("Anwendung          "));
    ExitSaveAll = m->addItem(File1, QStringLiteral("Exit + Save Config + Save Archiv"));
    ExitSaveConfig = m->addItem(File1, QStringLiteral("Exit + Save Config"));
    ExitNoSave = m->addItem(File1, QStringLiteral("Exit"));
    filedat1 = m->addMenu(QStringLiteral("FileData           "));
    ScheineBearbeiten1 = m->addItem(filedat1, QStringLiteral("Scheine bearbeiten …"));
    EditSRCFile1 = m->addItem(filedat1, QStringLiteral("Scheine  editieren"));
    ReloadSRCFile1 = m->addItem(filedat1, QStringLiteral("Scheine neu einlesen"));
    WriteSRCTemplate1 = m->addItem(filedat1, QStringLiteral("Scheine: Musterfile erzeugen"));
    saveconfig = m->addItem(filedat1, QStringLiteral("Konfiguration in ConfigFile abspeichern"));
    Optionen1 = m->addMenu(QStringLiteral("Optionen        "));
    keepPositions = m->addItem(Optionen1, QStringLiteral("Bildschirm-Positionen beibehalten"), true);
    keepPositions->setChecked(true);
    Sortieren = m->addItem(Optionen1, QStringLiteral("Zahlenreihe sortieren, wenn vollständig"), true);
    ArchivVerwenden1 = m->addItem(Optionen1, QStringLiteral("Archiv verwenden"), true);
    Hilfe1 = m->addMenu(QStringLiteral("Hilfe          "));
    About1 = m->addItem(Hilfe1, QStringLiteral("About"));
    OnlineHilfe1 = m->addItem(Hilfe1, QStringLiteral("Online Hilfe"));
    Archiv1 = m->addMenu(QStringLiteral("Archiv"));
    Archivaufschalten1 = m->addItem(Archiv1, QStringLiteral("ArchivFenster  aufschalten"));
    Archivspeichern1 = m->addItem(Archiv1, QStringLiteral("Archiv in Archiv-File speichern"));
    Archivspeichernunter1 = m->addItem(Archiv1, QStringLiteral("Archiv speichern unter"));
    Archivladen1 = m->addItem(Archiv1, QStringLiteral("Archiv von Archiv-File laden"));
    Archivladenvon1 = m->addItem(Archiv1, QStringLiteral("Archiv laden von"));
    Ziehungenimportieren1 = m->addItem(Archiv1, QStringLiteral("Ziehungen importieren …"));
    GewinnsummenCsv1 = m->addItem(Archiv1, QStringLiteral("Gewinnsummen einer CSV-Datei …"));

    // Its items end the program: a key opens it with none chosen, so that Enter ends
    // nothing by accident.
    m->bar()->setGuarded(m->menuOf(File1), true);

    // The keys beside the items. They come through the windows' key handler (appKeyDown)
    // in every window; the menu's own shortcut only acts while the menu has the focus.
    ExitNoSave->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    ExitNoSave->action()->setShortcutContext(Qt::WidgetShortcut);
    OnlineHilfe1->action()->setShortcut(QKeySequence(Qt::Key_F1));
    OnlineHilfe1->action()->setShortcutContext(Qt::WidgetShortcut);

    ExitNoSave->onClick = [this] { ExitNoSaveClick(); };
    ExitSaveConfig->onClick = [this] { ExitSaveConfigClick(); };
    saveconfig->onClick = [] { lotto::SaveCommonPar(); };
    EditSRCFile1->onClick = [] {
        // The optional is tested, not the number: a count of 0 is taken over, while an empty
        // result leaves scheinAnz as it was.
        if (const std::optional<int> scheinAnz = tickets::EditSRCFile1Click())
            state().scheinAnz = *scheinAnz;
    };
    ReloadSRCFile1->onClick = [this] { ReloadSRCFile1Click(); };
    ScheineBearbeiten1->onClick = [this] { ScheineBearbeiten1Click(); };
    WriteSRCTemplate1->onClick = [] {
        if (const std::optional<int> scheinAnz = tickets::WriteSRCTemplate1Click())
            state().scheinAnz = *scheinAnz;
    };
    keepPositions->onClick = [this] { keepPositionsClick(); };
    File1->onClick = [this] { File1Click(); };
    ExitSaveAll->onClick = [this] { ExitSaveAllClick(); };
    Archivaufschalten1->onClick = [this] { Archivaufschalten1Click(); };
    Archivladen1->onClick = [this] { Archivladen1Click(); };
    Archivladenvon1->onClick = [this] { Archivladenvon1Click(); };
    Archivspeichern1->onClick = [this] { Archivspeichern1Click(); };
    Archivspeichernunter1->onClick = [this] { Archivspeichernunter1Click(); };
    Ziehungenimportieren1->onClick = [this] { Ziehungenimportieren1Click(); };
    GewinnsummenCsv1->onClick = [this] { GewinnsummenCsv1Click(); };
    About1->onClick = [this] { About1Click(); };
    OnlineHilfe1->onClick = [this] { OnlineHilfe1Click(); };
    Sortieren->onClick = [this] { SortierenClick(); };
    ArchivVerwenden1->onClick = [this] { ArchivVerwenden1Click(); };
    // The bounds must match detailsBox, which throws for any kind outside 6 to 15. The box is
    // captured by value, so each handler keeps its own.
    for (int k = 6; k <= 15; ++k) {
        ui::CheckBox *box = detailsBox(k);
        box->onClick = [this, box] { detailsClick(box); };
    }
    // Reacts to the release of the left or the right button alike; only the middle one is ignored.
    editconfig->onMouseUp = [](ui::MouseButton b, ui::ShiftState, int, int) {
        if (b != ui::MouseButton::Middle)
            tickets::EditINIFile1Click();
    };
    resetbtn->onClick = [this] { resetbtnClick(); };
    backwardbtn->onMouseUp = [this](ui::MouseButton b, ui::ShiftState, int, int) { backwardbtnMouseUp(b); };
    forwardbtn->onMouseUp = [this](ui::MouseButton b, ui::ShiftState, int, int) { forwardbtnMouseUp(b); };
}

// Maps a kind to its member, for callers that loop over kinds. Anything outside 6 to 15 throws
// ui::RangeError rather than returning null, so callers need no null check.
ui::CheckBox *Tflotto::detailsBox(int kind) const
{
    switch (kind) {
    case 6:
        return details6;
    case 7:
        return details7;
    case 8:
        return details8;
    case 9:
        return details9;
    case 10:
        return details10;
    case 11:
        return details11;
    case 12:
        return details12;
    case 13:
        return details13;
    case 14:
        return details14;
    case 15:
        return details15;
    default:
        throw ui::RangeError();
    }
}

// --- menu -------------------------------------------------------------------------------

void Tflotto::ExitNoSaveClick() { close(); }

// Lets the user drop the busy flag by hand, which otherwise makes detailsClick ignore clicks. It
// stops no running step.
void Tflotto::BusyLabelMouseUp(ui::MouseButton button)
{
    // The next phase 11 or evaluation step may set it again.
    if (button != ui::MouseButton::Middle)
        state().busy = false;
}

// Flips the check mark itself and mirrors it into sortOn. Switching on sorts at once if at least
// six numbers are entered; switching off leaves the numbers in their present order.
void Tflotto::SortierenClick()
{
    auto &s = state();
    Sortieren->setChecked(!Sortieren->checked());
    s.sortOn = Sortieren->checked();
    // With sorting off the row counts as sorted already, so nothing is left to do; switching on
    // marks it as still to be sorted.
    s.sorted = !s.sortOn;
    if (s.gzix >= 6 && s.sortOn)
        sortGezogen();
}

// Checks whether the request can be taken, asks before the two largest systems, and then only
// queues the work: the rebuild itself runs in later timer ticks, started by detstep.
void Tflotto::detailsClick(ui::CheckBox *box)
{
    auto &s = state();
    auto &wd = widgets();
    const int k = box->tag();
    // One request at a time: detstep above 0 means an earlier one is still in progress, and
    // overwriting it would lose that one's place.
    if (s.init || s.busy || s.detstep > 0)
        return;
    // Stops the stepwise work under way; gzstep at 0 also ends the repaint hold set up in the
    // constructor.
    s.gzstep = 0;
    s.wxstep = 0;
    s.vxstep = 0;
    if (box->color() == color::silver) {
        box->setChecked(false); // the kind has no rows
        return;
    }
    if (wd.Lottdet && wd.Lottdet->isVisible())
        wd.Lottdet->hide();
    // The box already shows its new state here, so the question comes only when details are
    // switched on; switching them off for 13 or 14 goes through unasked.
    if ((k == 14 || k == 13) && box->checked()) {
        const QString text = QStringLiteral("Detaildarstellung für Vollsystem %1 wurde angestossen.").arg(k)
                             + lotto::crlf + QStringLiteral("Ignorieren: Programmabsturz in Kauf nehmen") + lotto::crlf
                             + QStringLiteral("Abbrechen: Bedienung rueckgaengig machen");
        // Any answer but Ignore counts as a refusal and takes the check mark back, before busy,
        // rebuilding or detstep have been touched.
        if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Ignore | ui::Cancel) != ui::Ignore) {
            box->setChecked(false);
            return;
        }
    }
    showBusy(true);
    // While this is set, layoutMain only counts the kinds instead of preparing the tickets again,
    // and sizeMain leaves the window title alone.
    s.rebuilding = true;
    // The offset of 100 marks a fresh request and still carries the kind: kind 9 gives 109, kind
    // 15 gives 115.
    s.detstep = 100 + k;
}
