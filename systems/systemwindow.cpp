/*
 * Shows the rows of one kind of game as columns of small number panels and marks them as numbers
 * are drawn. A build turns the games in the shared state into cells, ticket headers and bars,
 * either in one call or in timed slices driven by the step counter of the host. Drawn numbers then
 * go through the row evaluation, which reports what changed, and the window repaints those cells
 * and rows. Panels are kept and reused: while the layout key still matches, a build only removes
 * the marks of the last draw. The build state must survive between slices, and rows are numbered
 * from 1 with six consecutive cells apiece.
 */
#include "systems/systemwindow.h"

#include "app/host.h"
#include "app/state.h"
#include "systems/classify.h"
#include "systems/expansion.h"
#include "tickets/model.h"
#include "ui/dialogs.h"

#include <QElapsedTimer>
#include <QHash>

#include <new>
#include <utility>

using lotto::state;
namespace color = lotto::color;

namespace {

const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");

// Numbers above 49 have no place on a ticket and appear as two question marks instead of a
// misleading value.
QString zahlText(int z) { return z > 49 ? QStringLiteral("??") : ui::numberText(z); }

// Appends v right-aligned in three characters.
void appendPad3(QString &out, int v)
{
    const QString digits = ui::numberText(v);
    for (qsizetype i = digits.size(); i < 3; ++i)
        out += QLatin1Char(' ');
    out += digits;
}

} // namespace

SystemWindow::SystemWindow(const QString &name, int kind, lotto::Host &host)
    : ui::Form(name), m_kind(kind), m_host(host), m_eval(kind, state().ergebnis)
{
    setHideOnClose(true);
    setTag(kind);
    // The numbers can be typed wherever the user looks at the rows.
    onKeyDown = [this](int key, ui::ShiftState shift) { return m_host.typedKey(key, shift); };
    buildDesign();
}

// The panels made here are also the patterns for the build: cells, counters, headers and bars copy
// their look from them, and the layout arithmetic reads their widths and heights. Changing a size
// here therefore moves everything that is built later.
void SystemWindow::buildDesign()
{
    const bool vew = isVew();
    tipppanel = addPanel();
    tipppanel->setBounds(vew ? 5 : 0, vew ? 16 : 0, vew ? 455 : 465, vew ? 109 : 78);
    tipppanel->setBevelOuter(ui::BevelCut::None);
    tipppanel->setBevelInner(ui::BevelCut::Lowered);

    ctrlpanel = addPanel(tipppanel);
    ctrlpanel->setBounds(0, vew ? 5 : 1, vew ? 455 : 465, 25);
    ctrlpanel->setColor(color::white);

    countpanel = addPanel(tipppanel);
    countpanel->setBounds(72, 4, 27, 16);
    countpanel->setColor(color::silver);
    countpanel->setCaption(QStringLiteral("0000"));
    countpanel->setFont({sans, 11, true, color::white});

    ScheinPanel = addPanel(tipppanel);
    ScheinPanel->setBounds(vew ? 352 : 344, 4, vew ? 104 : 105, 16);
    ScheinPanel->setColor(color::silver);
    ScheinPanel->setAlignment(ui::Align::Left);
    ScheinPanel->setFont({sans, 11, true, color::white});
    ScheinPanel->setOnClick([this](ui::Panel &p) { ScheinPanelClick(p); });

    trennpanel = addPanel(tipppanel);
    trennpanel->setBounds(vew ? 0 : 1, vew ? 40 : 36, vew ? 455 : 465, 20);
    trennpanel->setColor(color::gray);

    reihepanel = addPanel(trennpanel);
    reihepanel->setBounds(8, 3, 25, 15);
    reihepanel->setColor(color::white);
    reihepanel->setBevelInner(ui::BevelCut::Lowered);
    reihepanel->setFont({lucida, 13, true, color::black});
    reihepanel->setOnClick([this](ui::Panel &p) { reihepanelClick(p); });

    tippzahl = addPanel(tipppanel);
    tippzahl->setBounds(8, vew ? 64 : 60, 30, 17);
    tippzahl->setColor(color::white);
    tippzahl->setBevelInner(ui::BevelCut::Raised);
    tippzahl->setBevelOuter(ui::BevelCut::Lowered);
    tippzahl->setFont({lucida, 13, true, color::black});
    tippzahl->setCaption(QStringLiteral("0"));

    // The VEW window takes its width from 14 columns of cells: (30 + 4) * 14 + 15 = 491. The other
    // windows use the width of tipppanel, 465.
    breite = vew ? (tippzahl->width() + 4) * 14 + 15 : tipppanel->width();
}

// Takes the counters back to zero but leaves the panels in their tables for reuse. m_laid is not
// touched either, so clearHits can later bring the counts back from it without a new pass.
void SystemWindow::initStore()
{
    resetTreffer();
    m_eval.clear(); // the numbers, tickets and names of the rows stay for a pass that keeps the panels
    spielZahlAnz = 0;
    leistenAnz = 0;
    tippzahl->hide();
    trennpanel->hide();
    if (!isVew())
        reihepanel->hide();
}

SystemWindow::Layout SystemWindow::layout() const
{
    // The distance between row panels has to match the distance between cell columns. With a row
    // panel 25 wide, w + 9 is 34, a cell of 30 plus the gap of 4; w + 7 is 32, a cell plus the gap
    // of 2. Change one of them and the row panels drift away from their columns.
    const int w = reihepanel->width();
    if (isVew())
        return {4, 1, w + 9, 8};
    if (isNormal())
        return {2, 0, w + 7, 8};
    return {2, 0, w + 7, 5};
}

QString SystemWindow::systemKeyText() const
{
    if (isNormal())
        return QStringLiteral("normalsystem");
    if (isVew())
        return QStringLiteral("vew-system-12");
    return tickets::systemKey(m_kind - 6);
}

QString SystemWindow::reiheHint(int r) const
{
    // Rows count from 1 while m_rowNames counts from 0. Row 0, a negative row or one past the last
    // build yields a single space rather than an access outside the vector.
    if (r < 1 || size_t(r) > m_rowNames.size())
        return QStringLiteral(" ");
    const RowName &n = m_rowNames[size_t(r - 1)];
    // A reihe of 0 marks a row from the normal window, where a game is a single row, so there is
    // no position within the game to name. Other rows get it padded, as in "Reihe   5/ 28".
    if (n.reihe == 0)
        return QStringLiteral("Schein %1, Spiel %2").arg(n.nr).arg(n.spiel);
    QString hint = QStringLiteral("Schein %1, Spiel %2, Reihe ").arg(n.nr).arg(n.spiel);
    appendPad3(hint, n.reihe);
    hint += QLatin1Char('/');
    appendPad3(hint, n.von);
    return hint;
}

// " n1 n2 n3 n4 n5 n6 ": the numbers of the row's cells.
QString SystemWindow::reiheText(int r) const
{
    if (r < 1 || size_t(r) > m_rowNames.size())
        return QStringLiteral(" ");
    QString text;
    text.reserve(20);
    text += QLatin1Char(' ');
    // The cells of row r are found by index alone: row 3 covers cells 13 to 18. This holds because
    // the build adds the cells row by row, six at a time.
    for (int k = 6 * (r - 1) + 1; k <= 6 * r; ++k) {
        text += ui::numberText(m_eval.zahl(k));
        text += QLatin1Char(' ');
    }
    return text;
}

QString SystemWindow::panelHint(const ui::Panel &p) const
{
    // The hint text is put together on request instead of being stored in every panel. It relies
    // on what the build left there: addLeiste writes the row into the tag of a row panel,
    // placeCell the cell index into data.
    if (p.hintKind() == rowPanelHint) {
        // A row panel: its row in the tag.
        const int r = p.tag();
        const QString text = reiheText(r);
        const QString name = reiheHint(r);
        QString h;
        h.reserve(name.size() + 2 + text.size());
        h += name;
        h += QLatin1String(": ");
        h += text;
        return h;
    }
    // Turns the cell index back into its row: cells 13 and 18 give 12 / 6 + 1 and 17 / 6 + 1, both
    // row 3.
    if (p.hintKind() == cellHint)
        return reiheHint((p.data() - 1) / 6 + 1); // its index in data
    return {};
}

int SystemWindow::stepCounter() const
{
    const auto &s = state();
    return isVew() ? s.wxstep : s.vxstep;
}

// --- build run ---------------------------------------------------------------------

void SystemWindow::systemStep(int kind)
{
    // One call does one step for one kind. Step 1 prepares, step 3 builds and may take many calls,
    // step 4 counts the rows and shows the window, and step 5 closes the kind and either starts
    // the next one or ends the run with 0.
    const auto &s = state();
    // The step is the main window's cursor: each change goes to it at once.
    int step = stepCounter();
    // The local copy changes along with the host's counter, so the jump to 5 for a kind without
    // games already decides the switch of this same call.
    auto setStep = [&](int next) {
        step = next;
        m_host.setBuildStep(isVew(), next);
    };
    if (isVew()) {
        kind = 15; // the VEW run covers kind 15 only, whatever wxkind holds
    } else {
        m_host.setAktkind(kind);
        m_host.setBusy(true);
    }
    if (s.kindCount[kind] == 0)
        setStep(5); // the kind has no games
    switch (step) {
    case 1:
        if (s.replayState == 0)
            hide(); // during an archive replay the window stays visible
        if (!isVew())
            systems::buildVollTab();
        setStep(3);
        break;
    case 3:
        // The full-system run waits while numbers of the draw are evaluated. A large window
        // is built in slices, one per step, so that no tick stalls the program.
        if (isVew() || s.gzix <= 0 || m_build.active) {
            // A build that has begun goes on even if a draw has started since, because
            // m_build.active lets it through. As long as buildSlice returns false the step stays
            // at 3 and the next call resumes where this one stopped.
            if (buildSlice(buildSliceMs))
                setStep(4);
        }
        break;
    case 4:
        // The count has to precede show(), so that the window first appears with its rows already
        // marked.
        evalReihen();
        setStep(5);
        try {
            show();
        } catch (const std::bad_alloc &) {
            ui::errorMsg(QStringLiteral("%1: not enough Memory (%2, %3)")
                             .arg(systemKeyText())
                             .arg(qulonglong(winId()))
                             .arg(panelCount()),
                         1000);
            hide();
            m_host.exitNoSave();
        }
        break;
    // Steps other than 1, 3 and 4 end up here, normally 5. The full-system run moves on through
    // aktkind: at 13 it sets 14 and step 1, at 14 it stops and releases the busy state. The VEW
    // run has a single kind and stops at once.
    default:
        m_host.colorDetailsBox(kind);
        if (isVew()) {
            setStep(0);
        } else if (s.aktkind < 14) {
            m_host.setAktkind(s.aktkind + 1);
            setStep(1);
        } else {
            setStep(0);
            m_host.applyDetails();
            m_host.setBusy(false);
        }
        break;
    }
}

// --- build pass --------------------------------------------------------------------

bool SystemWindow::placeCell(int k, int number, int left, int top, bool shown, bool keep)
{
    using P = ui::Panel;
    // The base colour is what showTippFarben and clearHits go back to when a mark is removed. It
    // is stored even for a cell without a panel, because the panel may be made by a later pass. A
    // keep pass leaves the stored colour of a hidden cell alone.
    if (!keep)
        tippFarbe[k] = zellFarbe;
    // A hidden cell needs no panel until the details are shown: the marks live in the
    // evaluation, the base colours in the row store, and the panel takes them when it is made.
    if (!shown && !std::as_const(tippZelle)[k])
        return false; // read only: a hidden cell takes no room in the table
    // A cell gets this far if it is to be shown or if an earlier pass has already made its panel.
    // The latter is reused and merely hidden when the details are off.
    const bool created = !tippZelle[k];
    ui::Panel *cell = reuseCopy(tippZelle[k], *tippzahl, P::pBevels | P::pBorder | P::pAlign);
    if (shown) {
        cell->setBounds(left, top, tippzahl->width(), tippzahl->height());
        cell->setCaption(zahlText(number));
        cell->setData(k);
        cell->setHintFromForm(cellHint);
        cell->setShowHint(true);
        tippFarbe[k] = zellFarbe;
        cell->show();
    } else {
        cell->hide();
    }
    // In a keep pass an existing panel carries the marks of the draw under way, and repainting it
    // would wipe them out. A panel made just now has no marks yet and needs its basic look in
    // either case.
    if (!keep || created) {
        cell->setColor(tippFarbe[k]);
        cell->assignFrom(*tippzahl, ui::Panel::pFont);
        cell->setFontColor(color::black);
        cell->setFontBold(false);
    }
    return created;
}

// Hashes what the layout depends on: the kind, the details switch, the screen height and the games
// with their tickets. A match lets the next build skip the pass, so any new input to the layout
// must enter the hash too, or an outdated window stays on screen.
quint64 SystemWindow::layoutKey() const
{
    const auto &s = state();
    const int K = m_kind;
    size_t h = qHashMulti(0, K, s.detailsShown[K], s.screenH, s.spielAnz);
    std::vector<bool> seen(size_t(tickets::maxScheine) + 1, false);
    for (int j = 1; j <= s.spielAnz; ++j) {
        const tickets::TReihe &game = s.Spiele[j];
        const bool ofKind = game.isSpiel() && tickets::kindOf(game.code()) == K;
        if (ofKind) {
            h = qHashBits(game.pos.data(), sizeof(int) * size_t(tickets::reihePositions), h);
            const int t = game.scheinIndex();
            // The name and number of a ticket enter the hash once, at its first game. An index
            // outside the ticket table is skipped before it can be used to read s.Scheine.
            if (t < 1 || t > tickets::maxScheine || seen[size_t(t)])
                continue;
            seen[size_t(t)] = true;
            h = qHashMulti(h, t, s.Scheine[t].name, s.Scheine[t].nummer);
        } else if (isNormal()) {
            // The normal window's blocks run over the rows of one ticket.
            h = qHashMulti(h, int(game.typ), game.code(), game.scheinIndex());
        }
    }
    return quint64(h);
}

namespace {
// One switch shared by all windows of this class; turned off, it makes every build run the full
// pass.
bool keepPanels = true;
}

void SystemWindow::setKeepPanels(bool on) { keepPanels = on; }

bool SystemWindow::layoutFits() const
{
    if (!keepPanels || !m_laid.valid || m_build.active)
        return false;
    // finishBuild may rewrite the caption, so the text before the pass and the text after it both
    // count as unchanged. Any other caption was set from elsewhere and needs a new pass.
    if (caption() != m_laid.captionBefore && caption() != m_laid.captionAfter)
        return false;
    return layoutKey() == m_laid.key;
}

// Does the whole build in one call. With keep set the shortcut is not taken, since clearHits would
// remove the very marks that are to be kept.
void SystemWindow::buildSystemWindow(bool keep)
{
    if (!keep && layoutFits()) {
        clearHits(false);
        return;
    }
    beginBuild(keep);
    buildGames(-1);
    finishBuild();
}

// Returns true once the window is complete, false if games are left for another call. When the old
// layout still fits there is nothing to slice, and removing the marks completes the build at once.
bool SystemWindow::buildSlice(double budgetMs)
{
    if (!m_build.active && layoutFits()) {
        clearHits(true);
        return true;
    }
    if (!m_build.active) {
        beginBuild(false);
        // Has to follow beginBuild, which replaces m_build with a fresh object. The flag later
        // keeps finishGeometry from showing the window, as the run does that in its step 4.
        m_build.sliced = true;
    }
    if (!buildGames(budgetMs))
        return false;
    finishBuild();
    return true;
}

void SystemWindow::beginBuild(bool keep)
{
    auto &s = state();
    m_build = Build{};
    Build &b = m_build;
    b.active = true;
    // From here until finishBuild the recorded layout is not usable, because the panels are being
    // moved. The key is taken before the first game is placed: if the games change between two
    // slices, it no longer matches and the next check asks for a full pass.
    m_laid.valid = false;
    m_laid.key = layoutKey();
    m_laid.captionBefore = caption();
    b.keep = keep;
    // The details switch is read once and held for the whole pass. Switching it between slices
    // would otherwise mix shown and hidden rows in one layout.
    b.details = s.detailsShown[m_kind];
    setMaxHeight(s.screenH - 100);
    setVertScrollPos(0);
    // A leading plus marks a caption that still has to be completed. buildGames appends the number
    // and name of each ticket and finishBuild replaces the plus with N or V, so a later pass does
    // not append the tickets a second time.
    b.completeCaption = caption().startsWith(QLatin1Char('+'));
    if (b.completeCaption)
        b.captionText = caption() + QStringLiteral(" - Schein");
    b.y = ctrlpanel->top();
    b.blockY = b.y;
    b.runningTop = b.y;
    zellFarbe = color::white;
    m_eval.beginStore();
    spielZahlAnz = 0;
    leistenAnz = 0;
}

// Places the games from b.j onwards and returns true when the last one is done. Three heights
// guide it: y is where the next header goes, blockY the top of the current block of columns, and
// runningTop the top of the lowest cell placed in it.
bool SystemWindow::buildGames(double budgetMs)
{
    auto &s = state();
    Build &b = m_build;
    const int K = m_kind;
    const Layout lay = layout();
    const bool keep = b.keep;
    const bool details = b.details;
    const int cellW = tippzahl->width(), cellH = tippzahl->height();
    QElapsedTimer clock;
    clock.start();

    // The pass keeps its place between steps in m_build.
    int &y = b.y;
    QString &captionText = b.captionText;
    const bool completeCaption = b.completeCaption;
    QStringList &leftOut = b.leftOut;
    bool &cellsCreated = b.cellsCreated;
    int &prevTicket = b.prevTicket;
    int &normalTicketNr = b.normalTicketNr;
    int &normalBlockRows = b.normalBlockRows;
    int &normalTicketGames = b.normalTicketGames;
    int &blockY = b.blockY;
    int &runningTop = b.runningTop;
    std::vector<std::array<int, 6>> rows;

    // The six cells of row r as a column in the current block; a hidden cell only grows
    // the running top by the gap.
    auto placeRow = [&](int r, int t, const std::array<int, 6> &row, int column, const RowName &name) {
        // The ticket is stored before the cells because addLeiste later reads it back through
        // m_eval.ticket(r) when it makes the row panel.
        m_eval.setTicket(r, t);
        if (m_rowNames.size() < size_t(r))
            m_rowNames.resize(size_t(r));
        m_rowNames[size_t(r - 1)] = name;
        int top = blockY;
        for (int p = 0; p < 6; ++p) {
            // The height is added before the cell is placed, so the first cell sits one step below
            // blockY. In the VEW window a step is 17 + 2 * 1 = 19: with blockY 100 the cells lie
            // at 119 to 214. Hidden cells move on by 1 only, which leaves runningTop at 106.
            top += details ? cellH + 2 * lay.gapY : lay.gapY;
            const int k = m_eval.addCell(row[size_t(p)], keep);
            cellsCreated |= placeCell(k, row[size_t(p)], column * (cellW + lay.gapX) + 5, top, details, keep);
        }
        runningTop = details ? top : blockY + 6 * lay.gapY;
    };

    // Counts the games with code 6 on the ticket of game j0, passing over other games of that
    // ticket and stopping at the first game of another one. It therefore relies on the games of a
    // ticket standing next to each other.
    auto normalGamesOf = [&](int j0) {
        const int t = s.Spiele[j0].scheinIndex();
        int n = 0;
        for (int j = j0; j <= s.spielAnz && s.Spiele[j].scheinIndex() == t; ++j)
            if (s.Spiele[j].code() == 6)
                ++n;
        return n;
    };

    for (; b.j <= s.spielAnz; ++b.j) {
        // The time is checked between games only, so a game is never split and a slice can overrun
        // by the length of one game. b.j still points at the unplaced game, which the next slice
        // takes first. A negative budget turns the check off.
        if (budgetMs >= 0 && clock.nsecsElapsed() > qint64(budgetMs * 1e6))
            return false; // the rest follows in the next step
        const int j = b.j;
        const tickets::TReihe &game = s.Spiele[j];
        if (!game.isSpiel() || tickets::kindOf(game.code()) != K)
            continue;
        const int code = game.code();
        const int t = game.scheinIndex();
        const int nr = game.scheinNummer();
        const int K2 = game.spielNummer();
        // Codes from 1000 upwards carry the system in the remainder: 1012 is system 12, whose
        // amount of numbers comes from vewLaenge. A smaller code is itself that amount, so code 8
        // has 8 numbers in its header.
        const int system = code >= 1000 ? code - 1000 : code;
        const int n = isNormal() ? 6 : (code >= 1000 ? systems::vewLaenge(system) : code);

        rows.clear();
        systems::expandGame(game, rows);
        const int rowCount = int(rows.size());
        if (rowCount == 0)
            continue;
        // A game that does not fit into the row store is left out as a whole.
        if (!systems::RowStoreFit(reihenAnz() + normalBlockRows, tippAnz(), spielZahlAnz).fits(rowCount, code)) {
            // The test adds normalBlockRows because the rows of an open block enter reihenAnz()
            // only when addLeiste closes it. Without them a nearly full store would seem to have
            // room left.
            leftOut << systems::leftOutText(nr, K2, code);
            continue;
        }

        m_host.kindHasTicket(K, t);

        const int ticketKey = isNormal() ? t : nr;
        // A header is placed whenever the ticket changes from one game to the next. There is one
        // header panel per ticket, so a ticket that turned up again later would pull its header
        // down to the new place.
        if (ticketKey != prevTicket) {
            if (isNormal() && normalBlockRows > 0) {
                // The bar of the previous ticket's games.
                const int yb = runningTop + cellH + lay.gapY;
                // normalTicketNr still names the previous ticket here, since it is set further
                // down, after the new header. The bar is 20 high, and the 22 added below leave a
                // gap of 2.
                addLeiste(yb, normalBlockRows, QStringLiteral("Vollsystem 6: Schein %1").arg(normalTicketNr));
                y = yb + 22;
                normalBlockRows = 0;
            }
            prevTicket = ticketKey;
            if (completeCaption)
                captionText += QStringLiteral("  ") + QString::number(nr) + QStringLiteral(": ") + s.Scheine[t].name;
            addScheinKopf(t, y, keep);
            // Only 10 is added with the details on, because placeRow puts a cell height in front
            // of the first cell: 10 + 17 = 27, which is the header height of 25 plus a gap of 2.
            if (isNormal())
                y = details ? y + 10 : y + ctrlpanel->height() + 2;
            else
                y = y + kopfPanel[t]->height() + 2;
            if (isNormal()) {
                normalTicketNr = nr;
                normalTicketGames = normalGamesOf(j);
                blockY = y;
                runningTop = y;
            }
        }

        if (isNormal()) {
            // One row per game, all games of the ticket side by side in one block.
            const int i = normalBlockRows + 1;
            const int r = reihenAnz() + i;
            // The lower bound of 1 keeps the remainder from dividing by zero.
            const int column = (i - 1) % std::max(1, normalTicketGames);
            placeRow(r, t, rows[0], column, RowName{nr, K2, 0, 0});
            // The block stays open for further games of the ticket. Its bar comes when the next
            // ticket begins or, for the last ticket, in finishBuild.
            normalBlockRows = i;
            continue;
        }

        // Game header: the numbers of the system game.
        const QString kopfHint = isVew()
                                     ? QStringLiteral("VEW %1: Schein %2, Spiel %3").arg(system).arg(nr).arg(K2)
                                     : QStringLiteral("Vollsystem %1: Schein %2, Spiel %3").arg(system).arg(nr).arg(K2);
        int lastHeaderTop = y;
        for (int jj = 1; jj <= n; ++jj) {
            using P = ui::Panel;
            ui::Panel *h = reuseCopy(spielZahlPanel[++spielZahlAnz], *tippzahl, P::pBevels | P::pBorder | P::pAlign);
            const int z = game.zahl(jj);
            // The header wraps after 14 numbers: number 14 gives 13 / 14 = 0 and stays in the
            // first line, number 15 gives 14 / 14 = 1 and starts the second line at column 0.
            lastHeaderTop = ((jj - 1) / 14) * cellH + y + lay.gapY;
            h->setBounds(((jj - 1) % 14) * (cellW + lay.gapX) + 5, lastHeaderTop, cellW, cellH);
            h->setColor(color::fuchsia);
            h->setCaption(zahlText(z));
            // evalZahl finds the header panels of a drawn number by comparing this tag.
            h->setTag(z);
            h->setHint(kopfHint);
            h->setShowHint(true);
            // A drawn number is marked in the header through its font alone, so a keep pass may
            // set the colour above but must leave the font as it is.
            if (!keep) {
                h->setFont(tippzahl->font());
                h->setFontColor(color::black);
                h->setFontBold(false);
            }
            h->show();
        }
        // No cell height is added for the header line itself: placeRow adds one before the first
        // cell, and the bar position does the same when the cells are hidden.
        y = lastHeaderTop + lay.gapY;

        const QString barHint = isVew() ? QStringLiteral("VEW %1: Schein %2, Spiel %3").arg(system).arg(nr).arg(K2)
                                        : QStringLiteral("Vollsystem %1: Schein %2").arg(system).arg(nr);
        blockY = y;
        runningTop = y;
        int blockRows = 0;
        for (int i = 1; i <= rowCount; ++i) {
            // Rows are grouped in blocks of 14. At i = 15 the first block is closed: addLeiste
            // takes its 14 rows into reihenAnz(), and with blockRows back at 0 the next row number
            // is 14 + 0 + 1 = 15, without a gap.
            if (i > 1 && (i - 1) % 14 == 0) {
                // A new block: the bar of the finished one first.
                const int yb = runningTop + 20 + lay.gapY;
                addLeiste(yb, blockRows, barHint);
                blockY = yb;
                runningTop = yb;
                blockRows = 0;
            }
            const int r = reihenAnz() + blockRows + 1;
            const int column = (i - 1) % 14;
            placeRow(r, t, rows[size_t(i - 1)], column, RowName{nr, K2, qint16(i), qint16(rowCount)});
            ++blockRows;
        }
        const int yb = runningTop + cellH + lay.gapY;
        addLeiste(yb, blockRows, barHint);
        y = yb + 22;
    }
    return true;
}

void SystemWindow::finishBuild()
{
    auto &s = state();
    Build &b = m_build;
    const Layout lay = layout();
    const bool keep = b.keep;
    const bool details = b.details;
    const int cellH = tippzahl->height();
    int &y = b.y;
    const QString &captionText = b.captionText;
    const bool completeCaption = b.completeCaption;
    const QStringList &leftOut = b.leftOut;
    const bool cellsCreated = b.cellsCreated;
    const int normalTicketNr = b.normalTicketNr;
    const int normalBlockRows = b.normalBlockRows;
    const int runningTop = b.runningTop;
    // Only the flag is cleared. The other members of m_build are still read through the references
    // above until the end of this method.
    b.active = false;

    if (isNormal() && normalBlockRows > 0) {
        const int yb = runningTop + cellH + lay.gapY;
        addLeiste(yb, normalBlockRows, QStringLiteral("Vollsystem 6: Schein %1").arg(normalTicketNr));
        y = yb + 22;
    }
    if (isVew() && details)
        y += cellH + 2;

    // Widgets of an earlier, larger build stay hidden.
    for (int k = tippAnz() + 1; k <= maxZellen && std::as_const(tippZelle)[k]; ++k)
        tippZelle[k]->hide();
    // Header panels and row panels fill their tables from 1 upwards without gaps, so the first
    // empty slot ends the search for leftovers.
    for (int k = spielZahlAnz + 1; k <= maxKopfZahlen && spielZahlPanel[k]; ++k)
        spielZahlPanel[k]->hide();
    for (int r = reihenAnz() + 1; r <= maxReihen && reiheFeld[r]; ++r)
        reiheFeld[r]->hide();
    for (size_t b = size_t(leistenAnz); b < m_leisten.size(); ++b)
        m_leisten[b]->hide();

    // Cells made now for a drawing under way show its marks as the others would have.
    if (cellsCreated && keep && s.gzix > 0) {
        for (int r = 1; r <= reihenAnz(); ++r)
            showTippFarben(r);
        // evalZahl turns the cells bold with a drawn number; the ones made just now have missed
        // that.
        if (details)
            for (int k = 1; k <= tippAnz(); ++k)
                tippZelle[k]->setFontBold(true);
    }

    if (completeCaption)
        setCaption(QString(isNormal() ? QLatin1Char('N') : QLatin1Char('V')) + captionText.mid(1));
    finishGeometry(y, b.sliced);
    // What is recorded here lets clearHits restore the window without a pass. captionAfter must be
    // read after the caption has been completed, or layoutFits would not recognise the window's
    // own text.
    m_laid.valid = true;
    m_laid.rows = reihenAnz();
    m_laid.cells = tippAnz();
    m_laid.kopfZahlen = spielZahlAnz;
    m_laid.leisten = leistenAnz;
    m_laid.height = y;
    m_laid.captionAfter = caption();

    if (!leftOut.isEmpty() && !m_overflowReported) {
        // The flag goes up before the dialog opens, and while it is set later builds do not repeat
        // the message.
        m_overflowReported = true;
        ui::messageDlg(QStringLiteral("Zu viele Reihen für das Fenster \"%1\": diese Spiele werden nicht angezeigt "
                                      "und nicht ausgewertet:")
                               .arg(caption())
                           + lotto::crlf + leftOut.join(lotto::crlf),
                       ui::MsgType::Warning, ui::Ok);
    }
}

// Both the full pass and clearHits end here, so a reused layout gets the same size and position as
// a new one. The host is asked to place the window only after the size is settled.
void SystemWindow::finishGeometry(int height, bool sliced)
{
    const auto &s = state();
    m_host.setKindRows(m_kind, reihenAnz());
    tipppanel->setTop(5);
    tipppanel->setHeight(height);
    if (isVew())
        tipppanel->setWidth(breite + 6);
    setClientWidth(isNormal() ? breite + 6 : isVew() ? breite + 16 : breite);
    setClientHeight(tipppanel->bottom()); // the whole panel, with its top margin
    setMaxHeight(s.screenH - 50);
    setScrollRange(tipppanel->top() + tipppanel->height(), breite - 20);
    setMaxWidth(isVew() ? breite + 30 : breite + 20);
    m_host.placeSystemWindow(*this);
    // In the build run the next step shows the window, in a tick of its own.
    if (isVew() && !sliced)
        show();
    flush();
}

// Stands in for a pass when the layout has not changed: it resets colours, fonts and captions
// without making or moving cells. Any new mark that the evaluation puts on a panel must be undone
// here as well, or it survives into the next draw.
void SystemWindow::clearHits(bool sliced)
{
    const auto &s = state();
    const int K = m_kind;
    setMaxHeight(s.screenH - 100);
    setVertScrollPos(0);
    // initStore may have set the counts to zero. They must be back before the loops below, which
    // run up to tippAnz(), spielZahlAnz and reihenAnz().
    m_eval.restoreStore(m_laid.rows, m_laid.cells);
    spielZahlAnz = m_laid.kopfZahlen;
    leistenAnz = m_laid.leisten;
    // Reading through a const reference keeps the table from making room for cells that were never
    // shown.
    const ui::BVector<ui::Panel *, 1, maxZellen> &zellen = tippZelle;
    for (int k = 1; k <= tippAnz(); ++k) {
        if (ui::Panel *cell = zellen[k]) {
            cell->setColor(tippFarbe[k]);
            cell->assignFrom(*tippzahl, ui::Panel::pFont);
            cell->setFontColor(color::black);
            cell->setFontBold(false);
        }
    }
    for (int k = 1; k <= spielZahlAnz; ++k) {
        ui::Panel *h = spielZahlPanel[k];
        h->setColor(color::fuchsia);
        h->setFont(tippzahl->font());
        h->setFontColor(color::black);
        h->setFontBold(false);
    }
    int prevTicket = -1;
    for (int r = 1; r <= reihenAnz(); ++r) {
        const int t = m_eval.ticket(r);
        // The rows of a ticket follow one another, so its header is reset once, at the first row
        // of the run.
        if (t != prevTicket) {
            prevTicket = t;
            m_host.kindHasTicket(K, t);
            kopfPanel[t]->setColor(ctrlpanel->color());
            for (int c = 1; c <= 11; ++c) {
                ui::Panel *a = anzPanel[(t - 1) * 11 + c];
                a->setFont(countpanel->font());
                a->setColor(countpanel->color());
                a->setCaption(QStringLiteral("0"));
            }
            scheinKopf[t]->setColor(m_host.keepsPositions() ? color::green : color::blue);
        }
        // The same condition as in addLeiste: while a draw is under way the row panels keep their
        // hit counts.
        if (s.gzix == 0) {
            ui::Panel *rp = reiheFeld[r];
            rp->setCaption(QStringLiteral("-"));
            rp->setColor(color::white);
            rp->setFont(reihepanel->font());
        }
    }
    // If the caption was put back to its earlier text, the completed one is restored, because no
    // pass runs here to build it again.
    if (caption() == m_laid.captionBefore)
        setCaption(m_laid.captionAfter);
    finishGeometry(m_laid.height, sliced);
}

void SystemWindow::addScheinKopf(int t, int y, bool keep)
{
    auto &s = state();
    using P = ui::Panel;
    ui::Panel *kopf = reuseCopy(kopfPanel[t], *ctrlpanel, P::pBounds | P::pBorder | P::pBevels);
    if (!keep)
        kopf->setColor(ctrlpanel->color());
    kopf->setTop(y);
    kopf->show();

    for (int c = 1; c <= 11; ++c) {
        // The counters of all tickets share one table, eleven slots per ticket: counter 1 of
        // ticket 3 is slot 2 * 11 + 1 = 23.
        ui::Panel *a = reuseCopy(anzPanel[(t - 1) * 11 + c], *countpanel, P::pAlign | P::pBevels | P::pBorder);
        // Counters are 27 wide with a gap of 3, so the first starts at 5 and the eleventh at 10 *
        // 30 + 5 = 305. The ticket name is placed from there, at 305 + 35 = 340.
        a->setBounds((c - 1) * (countpanel->width() + 3) + 5, y + 5, countpanel->width(), countpanel->height());
        a->setHint(QStringLiteral("Anzahl ") + lotto::gwklLong(c));
        a->setShowHint(true);
        if (!keep) {
            a->setFont(countpanel->font());
            a->setColor(countpanel->color());
            a->setCaption(QStringLiteral("0"));
        }
        a->show();
    }

    ui::Panel *name = reuseCopy(scheinKopf[t], *ScheinPanel, P::pAlign | P::pFont | P::pHandlers | P::pBevels);
    name->setBounds(anzPanel[(t - 1) * 11 + 11]->left() + 35, y + 4, ScheinPanel->width(), ScheinPanel->height());
    name->setCaption(s.Scheine[t].name + QStringLiteral(": ") + QString::number(s.Scheine[t].nummer));
    name->setColor(m_host.keepsPositions() ? color::green : color::blue);
    name->setTag(t);
    name->show();

    // The two patterns lie on the same panel as their copies and would show through as an extra
    // header.
    countpanel->hide();
    ctrlpanel->hide();
}

// Closes a block: places the bar, puts a row panel on it for each of the count rows placed last,
// and then takes these rows into the evaluation. placeRow must have run for them before, as their
// tickets are read here.
void SystemWindow::addLeiste(int y, int count, const QString &hint)
{
    auto &s = state();
    using P = ui::Panel;
    const Layout lay = layout();
    ui::Panel *bar = nullptr;
    // Bars of an earlier pass are used again in order, and a new one is made only when they run
    // out. finishBuild hides those beyond leistenAnz.
    if (size_t(leistenAnz) < m_leisten.size()) {
        bar = m_leisten[size_t(leistenAnz)];
        bar->assignFrom(*trennpanel, P::pBevels | P::pBorder);
    } else {
        bar = copyOf(*trennpanel, P::pBevels | P::pBorder | P::pParent);
        m_leisten.push_back(bar);
    }
    ++leistenAnz;
    bar->setBounds(trennpanel->left(), y, breite, 20);
    bar->setColor(color::appWorkspace);
    bar->setHint(hint);
    bar->setShowHint(true);
    bar->show();

    for (int i = 1; i <= count; ++i) {
        const int r = reihenAnz() + i;
        ui::Panel *rp = reiheFeld[r];
        if (!rp) {
            rp = copyOf(*reihepanel, P::pBevels | P::pBorder | P::pHandlers | P::pAlign);
            reiheFeld[r] = rp;
        }
        // In front of the bar, on tipppanel.
        rp->setParent(tipppanel);
        // Centres the row panel under its column. In the VEW window the third panel starts at 2 *
        // 34 + 8 = 76 and is 25 wide, while the cells of that column start at 73 and are 30 wide.
        rp->setBounds((i - 1) * lay.pitchExtra + lay.firstOffset, y + reihepanel->top(), reihepanel->width(),
                      reihepanel->height());
        rp->setShowHint(true);
        rp->setData(m_eval.ticket(r));
        rp->setTag(r);
        if (s.gzix == 0) {
            rp->setCaption(QStringLiteral("-"));
            rp->setColor(color::white);
            rp->setFont(reihepanel->font());
        }
        rp->setHintFromForm(rowPanelHint);
        rp->show();
    }
    // Must come after the loop, which counts its rows from the old reihenAnz(). The colour then
    // changes between white and silver, so that neighbouring blocks can be told apart.
    m_eval.addRows(count);
    zellFarbe = zellFarbe == color::white ? color::silver : color::white;
}

// --- evaluation --------------------------------------------------------------------

void SystemWindow::evalZahl(int zahl)
{
    // Handles one drawn number for this window: s.gzix says which number of the draw it is. Up to
    // the sixth, the evaluation marks the cells and showRows repaints what changed; the seventh
    // goes to evalSuperzahl, and later ones change nothing here.
    const auto &s = state();
    const int K = m_kind;
    if (!isVew())
        m_host.setAktkind(K);
    if (s.kindCount[K] == 0)
        return;
    m_host.setBusy(true);

    m_host.showDrawnNumber(zahl, s.gzix);

    if (s.gzix > 7)
        return;
    if (s.gzix == 7) {
        evalSuperzahl(); // the Superzahl marks no cells
        if (K == s.lastKind)
            m_host.setBusy(false);
        return;
    }

    const systems::EvalChanges changes = m_eval.numberDrawn(zahl);
    if (s.detailsShown[K]) {
        // Only cells that have a panel can be coloured. The evaluation keeps the hit in any case,
        // so a panel made later can still take its mark from there.
        for (int k : changes.cells)
            if (ui::Panel *cell = std::as_const(tippZelle)[k])
                cell->setColor(color::yellow);
        const ui::BVector<ui::Panel *, 1, maxZellen> &zellen = tippZelle;
        for (int k = 1; k <= tippAnz(); ++k)
            if (ui::Panel *cell = zellen[k])
                cell->setFontBold(true);
    }
    for (int k = 1; k <= spielZahlAnz; ++k) {
        ui::Panel *h = spielZahlPanel[k];
        if (h->tag() == zahl) {
            h->setFontColor(color::white);
            h->setFontBold(true);
        }
    }
    showRows(changes);
}

void SystemWindow::showAnzPanel(int t, int c, int n)
{
    ui::Panel *a = anzPanel[(t - 1) * 11 + c];
    // A ticket whose header was not built has no counters to update.
    if (!a)
        return;
    a->setCaption(QString::number(n));
    if (n > 0) {
        a->setColor(lotto::gwklColor(c));
        a->setFontColor(lotto::gwklFontColor(c));
    } else {
        a->setColor(countpanel->color());
        a->setFontColor(color::white);
    }
}

void SystemWindow::evalReihen() { showRows(m_eval.countRows()); }

void SystemWindow::showRows(const systems::EvalChanges &changes)
{
    auto &s = state();
    const int K = m_kind;
    for (int r : changes.rows) {
        showTippFarben(r);
        showReihe(r);
    }
    // The counts of every ticket in the window: the driver empties them before a number, out
    // of the evaluation's sight.
    if (s.gzix > 0) {
        const int n = reihenAnz();
        for (int r = 1; r <= n; ++r) {
            const int t = m_eval.ticket(r);
            // Picks the first row of each ticket, so the counters are written once per run of rows
            // instead of once per row. The test for r == 1 must stand before the look at row r -
            // 1, which would otherwise ask for row 0. The last row may repeat its ticket, which
            // does no harm.
            if (r == n || r == 1 || m_eval.ticket(r - 1) != t) {
                for (int c = 1; c <= 11; ++c)
                    showAnzPanel(t, c, s.ergebnis.gwklCount[t][c][K]);
            }
        }
    }
    // Left to the window of the last kind, so the ticket sums appear once per number and not once
    // per window.
    if (s.gzix > 0 && K == s.lastKind)
        m_host.showScheinSummen();
    m_host.showTotals();
    m_host.computeBusy(1, K);
}

void SystemWindow::evalSuperzahl()
{
    auto &s = state();
    const int K = m_kind;
    // Indexed by ticket number from 1; slot 0 stays at -1 and matches no digit.
    std::vector<int> digits(size_t(tickets::maxScheine) + 1, -1);
    for (int t = 1; t <= tickets::maxScheine; ++t)
        digits[size_t(t)] = tickets::superzahlZiffer(s.Scheine[t].losnummer);
    const systems::EvalChanges changes = m_eval.superzahlDrawn(s.aktzahl, digits, s.kindCount[K]);

    // Notes the tickets whose counts changed, so the host learns whether a Superzahl hit also
    // altered the result of that ticket.
    std::vector<bool> moved(size_t(tickets::maxScheine) + 1, false);
    for (const auto &[t, c] : changes.counts)
        moved[size_t(t)] = true;
    for (int t : changes.superzahlTickets)
        m_host.showSuperzahlHit(t, moved[size_t(t)]);
    for (int r : changes.rows) {
        ui::Panel *rp = reiheFeld[r];
        const int c = m_eval.gwkl(r) - 1;
        // Adds to the text showReihe has left, so "3" becomes "3S". A second call for the same
        // draw would add another S.
        rp->setCaption(rp->caption() + QLatin1Char('S'));
        rp->setColor(lotto::gwklColor(c));
        rp->setFontColor(lotto::gwklFontColor(c));
    }
    std::vector<bool> shown(size_t(tickets::maxScheine + 1) * 12, false);
    for (const auto &[t, c] : changes.counts) {
        // Flattens ticket and class into one index with 12 slots per ticket, as classes run from 1
        // to 11: ticket 2, class 5 is 29. A pair listed several times is thus shown once.
        const size_t i = size_t(t) * 12 + size_t(c);
        if (shown[i])
            continue;
        shown[i] = true;
        m_host.showScheinGwklSum(t, c);
        showAnzPanel(t, c, s.ergebnis.gwklCount[t][c][K]);
    }
    m_host.showTotals();
}

void SystemWindow::showTippFarben(int r)
{
    const int hits = m_eval.hits(r);
    const int c = m_eval.gwkl(r);
    // The second bound stops at the last stored cell, in case the row is not complete.
    for (int k = 6 * (r - 1) + 1; k <= 6 * r && k <= tippAnz(); ++k) {
        ui::Panel *cell = std::as_const(tippZelle)[k];
        if (!cell)
            continue; // not made yet: nothing to show
        if (hits > 0 && m_eval.hit(k)) {
            cell->setColor(lotto::gwklColor(c));
            cell->setFontColor(lotto::gwklFontColor(c));
        } else if (hits == 2) {
            // Reached by the missed cells of a row with exactly two hits. In rows with any other
            // number of hits the missed cells go back to their base colour.
            cell->setColor(color::gray);
            cell->setFontColor(color::white);
        } else {
            cell->setColor(tippFarbe[k]);
            cell->setFontColor(color::black);
        }
    }
}

// Writes the hit count of the row on its panel, or a dash without hits. The caption is replaced as
// a whole, so an S added by evalSuperzahl disappears.
void SystemWindow::showReihe(int r)
{
    ui::Panel *rp = reiheFeld[r];
    if (!rp)
        return;
    const int hits = m_eval.hits(r);
    if (hits == 0) {
        rp->setColor(color::white);
        rp->setFontColor(color::black);
        rp->setCaption(QStringLiteral("-"));
    } else {
        const int c = m_eval.gwkl(r);
        rp->setColor(lotto::gwklColor(c));
        rp->setFontColor(lotto::gwklFontColor(c));
        rp->setCaption(ui::numberText(hits));
    }
}

// The base colours stay: they belong to the layout (white and silver blocks), which a replay
// after backward or forward keeps without a new build pass.
void SystemWindow::resetTreffer() { m_eval.reset(); }

void SystemWindow::resetAnzeige()
{
    for (int c = 1; c <= 11; ++c)
        if (anzPanel[c])
            anzPanel[c]->setCaption(QStringLiteral("0"));
    for (int k = 1; k <= spielZahlAnz; ++k) {
        spielZahlPanel[k]->setFontColor(color::black);
        spielZahlPanel[k]->setFontBold(false);
    }
    // Cells are read through the const table again, so hidden ones that were never made are passed
    // over without taking up room.
    for (int k = 1; k <= tippAnz(); ++k) {
        if (ui::Panel *cell = std::as_const(tippZelle)[k]) {
            cell->setFontColor(color::black);
            cell->setFontBold(false);
        }
    }
    m_eval.markAllChanged(); // the next count shows every row again
}

// --- clicks ------------------------------------------------------------------------

void SystemWindow::ScheinPanelClick(ui::Panel &) { m_host.toggleKeepPositions(); }

void SystemWindow::reihepanelClick(ui::Panel &sender)
{
    auto &s = state();
    // With the details on, the numbers are already visible in the cells and a separate display is
    // not needed.
    if (s.detailsShown[m_kind])
        return;
    const QPoint origin = canvasWidget()->mapToGlobal(QPoint(0, 0));
    const QRect r = sender.absoluteRect();
    // QRect::bottom() is the last line inside the rectangle, hence the 1: a panel at 100 with
    // height 15 has bottom 114 and ends at 115. The details then open 5 below it, in screen
    // coordinates because of the mapped origin.
    m_host.showRowDetails(sender, origin.x() + r.left() + 3, origin.y() + r.bottom() + 1 + 5);
}
