// Start-up and shutdown: window creation in its fixed order, the main window's creation
// handler, the placement of the system windows, minimise/restore and closing.

#include "app/config_ui.h"
#include "app/ending.h"
#include "app/lotto.h"
#include "app/placement.h"
#include "app/readerdialogs.h"
#include "app/takt.h"
#include "app/widgets.h"

#include "archive/archivfile.h"
#include "archive/lottdet1.h"
#include "archive/lottosav.h"
#include "geld/quoten.h"
#include "systems/expansion.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/config.h"
#include "tickets/lottabo.h"
#include "tickets/reader.h"
#include "tickets/sample.h"
#include "ui/appcore.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/inifile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

namespace {
// What the About box shows of the files, when it asks.
TAboutBox::Facts aboutFacts()
{
    const auto &s = state();
    const TLottsave *archive = widgets().Lottsave;
    return {s.rundir, s.srcfile, s.archivfile, archive && archive->SaveBox && archive->SaveBox->count() > 0};
}

// The windows live until the program ends (or a test tears them down).
std::vector<std::unique_ptr<ui::Form>> &ownedWindows()
{
    static std::vector<std::unique_ptr<ui::Form>> windows;
    return windows;
}
} // namespace

namespace lotto {

namespace {

// What this run knows about the places of the system windows.
struct Places {
    std::array<bool, 16> placed{};    // placed by a build in this run
    std::array<bool, 16> defaulted{}; // placed without a saved position
    std::array<QPoint, 16> where{};   // where the default placement put it
    std::array<int, 16> height{};     // the frame height it was given
    bool settled = false;
    // What the program did to each window lately (noteProgramGeometry).
    struct Asked {
        std::optional<QPoint> from, to;
        std::optional<QSize> sizeFrom, sizeTo;
        qint64 at = 0;
    };
    std::map<const QWidget *, std::vector<Asked>> asked;
};

Places &places()
{
    static Places p;
    return p;
}

// How long the window manager's reports of a move or size the program asked for may come
// after it (a loaded machine delays them by a second and more).
constexpr qint64 echoMs = 3000;

// The recent entries of w, oldest first.
std::vector<Places::Asked> recentAsked(const QWidget &w)
{
    std::vector<Places::Asked> out;
    auto &asked = places().asked;
    const auto it = asked.find(&w);
    if (it == asked.end())
        return out;
    const qint64 now = taktJetzt();
    auto &list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Places::Asked &a) { return now - a.at > echoMs; }),
               list.end());
    return list;
}

SystemWindow *systemWindow(int k)
{
    auto &wd = widgets();
    return k <= 14 ? static_cast<SystemWindow *>(wd.Lottvx[k]) : static_cast<SystemWindow *>(wd.Lottwx);
}

// The outer frame: the window (menu bar included) and its decoration.
QRect frameOf(const QWidget &w) { return {w.pos(), w.geometry().size().grownBy(decorationOf(w))}; }

// The frame height the window's content asks for: a build pass lets a window grow to the
// screen height less 100.
int askedHeight(const SystemWindow &w, const QMargins &m)
{
    return std::min(w.tipppanel->bottom() + m.top() + m.bottom(), state().screenH - 100);
}

// The window without its decoration, for a frame of the given size.
QSize innerOf(QSize frame, const QMargins &m) { return frame.shrunkBy(m); }

QRect mainFrame() { return frameOf(*widgets().flotto); }

// The number grid and the drawn-number row above it: what no window may cover.
QRect keptFree()
{
    const Tflotto *m = widgets().flotto;
    return m->screenRectOf(*m->gezpanel).united(m->screenRectOf(*m->showgezpanel));
}

// The frames of the system windows other than those in skip that show (or will) in this
// run: placed ones where they stand, the others at their saved places.
std::vector<QRect> otherWindows(const std::vector<int> &skip)
{
    const auto &s = state();
    const Places &pl = places();
    std::vector<QRect> out;
    for (int k = 6; k <= 15; ++k) {
        SystemWindow *w = systemWindow(k);
        if (!w || s.kindCount[k] <= 0 || std::find(skip.begin(), skip.end(), k) != skip.end())
            continue;
        if (pl.placed[k]) {
            out.push_back(frameOf(*w));
        } else if (s.posx[k] != 0 || s.posy[k] != 0) {
            const QRect f = frameOf(*w);
            out.emplace_back(s.posx[k], s.posy[k], f.width(), std::max(s.height[k], placement::minHeight));
        }
    }
    return out;
}

// Sizes w without its decoration; a form through its own setters, which keep its limits
// and its scrolled content in step also while it is hidden.
void resizeTo(QWidget &w, QSize inner)
{
    if (inner == w.size())
        return;
    if (auto *f = qobject_cast<ui::Form *>(&w)) {
        f->setWidth(inner.width() + f->frameExtra().width());
        f->setHeight(inner.height() + f->frameExtra().height());
    } else {
        w.resize(inner);
    }
}

// Moves and sizes w to the frame r.
void applyFrame(QWidget &w, const QRect &r, const QMargins &m)
{
    noteProgramGeometry(w, r.topLeft(), placement::innerSize(r, m));
    w.move(r.topLeft());
    resizeTo(w, placement::innerSize(r, m));
}

void recordPlace(int k, const QRect &r)
{
    auto &s = state();
    s.posx[k] = r.x();
    s.posy[k] = r.y();
    s.height[k] = r.height();
}

// What the placement of a system window of frame width width and frame height height sees.
placement::Request systemRequest(const QMargins &m, int width, int height, std::vector<QRect> others)
{
    placement::Request q;
    q.area = availableArea();
    q.frame = m;
    q.main = mainFrame();
    q.keepFree = keptFree();
    q.others = std::move(others);
    q.size = innerOf(QSize(width, height), m);
    return q;
}

} // namespace

QRect availableArea()
{
    const QWidget *main = widgets().flotto;
    const QScreen *screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (screen)
        return screen->availableGeometry();
    const auto &s = state();
    return {0, 0, s.screenW, s.screenH};
}

QMargins decorationOf(const QWidget &w)
{
    const QRect f = w.frameGeometry(), g = w.geometry();
    const QMargins own(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // Until a window manager framed it, the main window tells what it will get.
    const QWidget *main = widgets().flotto;
    if (!own.isNull() || !main || main == &w)
        return own;
    return decorationOf(*main);
}

void placeSystemWindow(SystemWindow &w)
{
    auto &s = state();
    Places &pl = places();
    const int k = w.kind();
    const QMargins m = decorationOf(w);
    const QRect frame = frameOf(w);

    if (s.rebuilding) {
        // The window stays where it is; a grown one is kept on the screen and off the
        // main window.
        const int h = placement::fitHeight(availableArea(), mainFrame(), frame.topLeft(), frame.width(),
                                           askedHeight(w, m));
        if (h < frame.height()) {
            const QSize inner = innerOf(QSize(frame.width(), h), m);
            noteProgramGeometry(w, std::nullopt, inner);
            resizeTo(w, inner);
        }
        pl.height[k] = std::min(h, frame.height());
        return;
    }

    // A position is saved when the configuration gives one (0 means none) or when the
    // window was placed before in this run.
    const bool known = pl.placed[k] || s.posx[k] != 0 || s.posy[k] != 0;
    int asked = askedHeight(w, m);
    // A full-system window keeps a height it was given that is larger than its content's.
    if (known && !w.isVew() && s.height[k] > asked)
        asked = w.maxHeight() > 0 ? std::min(s.height[k], w.maxHeight()) : s.height[k];

    placement::Request q = systemRequest(m, frame.width(), asked, otherWindows({k}));
    if (known)
        q.saved = QPoint(s.posx[k], s.posy[k]);
    const QRect r = placement::placeWindow(q);
    applyFrame(w, r, m);
    recordPlace(k, r);
    pl.height[k] = r.height();
    if (!pl.placed[k]) {
        pl.placed[k] = true;
        pl.defaulted[k] = !known;
        pl.where[k] = r.topLeft();
    }
}

void settleDefaultPlaces()
{
    auto &s = state();
    Places &pl = places();
    if (pl.settled || !widgets().flotto || s.vxstep > 0 || s.wxstep > 0 || s.detstep > 0 || s.rebuilding)
        return;
    pl.settled = true;

    std::vector<int> again;
    for (int k = 6; k <= 15; ++k) {
        SystemWindow *w = systemWindow(k);
        if (w && s.kindCount[k] > 0 && pl.defaulted[k] && w->pos() == pl.where[k])
            again.push_back(k);
    }
    std::vector<QRect> others = otherWindows(again);
    const QRect area = availableArea();
    const QRect main = mainFrame();

    // The windows that keep their places get the frame height they were given: a window
    // manager may have framed them only after they were sized.
    for (int k = 6; k <= 15; ++k) {
        SystemWindow *w = systemWindow(k);
        if (!w || s.kindCount[k] <= 0 || !pl.placed[k] || std::find(again.begin(), again.end(), k) != again.end())
            continue;
        const QRect f = frameOf(*w);
        const int h = placement::fitHeight(area, main, f.topLeft(), f.width(), pl.height[k]);
        if (h != f.height()) {
            const QSize inner = innerOf(QSize(f.width(), h), decorationOf(*w));
            noteProgramGeometry(*w, std::nullopt, inner);
            resizeTo(*w, inner);
        }
    }
    for (int k : again) {
        SystemWindow &w = *systemWindow(k);
        const QMargins m = decorationOf(w);
        const QRect r = placement::placeWindow(systemRequest(m, frameOf(w).width(), askedHeight(w, m), others));
        applyFrame(w, r, m);
        w.raise(); // above the windows placed before it, whose titles it leaves free
        recordPlace(k, r);
        pl.where[k] = r.topLeft();
        pl.height[k] = r.height();
        others.push_back(r);
    }
}

void resetPlaces() { places() = Places{}; }

void noteProgramGeometry(const QWidget &w, std::optional<QPoint> pos, std::optional<QSize> size)
{
    auto &list = places().asked[&w];
    Places::Asked a;
    if (pos) {
        a.from = w.pos();
        a.to = pos;
    }
    if (size) {
        a.sizeFrom = w.size();
        a.sizeTo = size;
    }
    a.at = taktJetzt();
    list.push_back(a);
    if (list.size() > 8)
        list.erase(list.begin());
}

bool isFramingEcho(const QWidget &w)
{
    std::vector<QPoint> seen;
    for (const Places::Asked &a : recentAsked(w))
        if (a.to)
            seen.insert(seen.end(), {*a.from, *a.to});
    return !seen.empty() && placement::framingEcho(w.pos(), seen, decorationOf(w));
}

bool undoStaleSize(QWidget &w)
{
    const std::vector<Places::Asked> list = recentAsked(w);
    // The size the program gave last, and whether the one w reports is one it had before.
    const auto last = std::find_if(list.rbegin(), list.rend(),
                                   [](const Places::Asked &a) { return a.sizeTo.has_value(); });
    if (last == list.rend() || w.size() == *last->sizeTo)
        return false;
    const bool stale = std::any_of(list.begin(), list.end(),
                                   [&](const Places::Asked &a) { return a.sizeFrom && w.size() == *a.sizeFrom; });
    if (!stale)
        return false;
    resizeTo(w, *last->sizeTo);
    return true;
}

void placeOpeningWindow(QWidget &w, QSize size, std::optional<QPoint> saved)
{
    const QMargins m = decorationOf(w);
    placement::Request q;
    q.area = availableArea();
    q.frame = m;
    q.saved = saved;
    q.size = size;
    // A window the user asked for shows at least half the screen's height of itself, and
    // never less than its own limit.
    const int ownLeast = w.minimumHeight() + m.top() + m.bottom();
    q.least = std::max(
        {placement::minHeight, ownLeast, std::min(size.height() + m.top() + m.bottom(), q.area.height() / 2)});
    if (widgets().flotto) {
        q.main = mainFrame();
        q.keepFree = keptFree();
        // Every other window that shows on the screen (a parked pop-up does not).
        for (QWidget *o : QApplication::topLevelWidgets()) {
            if (o == &w || o == widgets().flotto || !o->isVisible() || o->windowType() == Qt::Popup
                || o->windowType() == Qt::ToolTip)
                continue;
            const QRect f = frameOf(*o);
            if (f.intersects(q.area))
                q.others.push_back(f);
        }
    }
    applyFrame(w, placement::placeWindow(q), m);
}

} // namespace lotto

void Tflotto::placeOpeningWindow(QWidget &w, QSize size, std::optional<QPoint> saved)
{
    lotto::placeOpeningWindow(w, size, saved);
}

void Tflotto::FormCreate()
{
    auto &s = state();
    for (int i = 1; i <= 7; ++i) {
        s.eingabe[i] = -1;
        s.gezogen[i] = -1;
    }
    for (int k = 6; k <= 15; ++k) {
        s.detailsShown[k] = false;
        s.kindPresent[k] = false;
        s.kindCount[k] = 0;
    }
    tickets::clearSpiele();
    s.gzend = 0;

    // The files lie in the directory the program was started in. The path keeps its case:
    // on a case-sensitive file system a lower-cased path names other files.
    s.rundir = QDir::currentPath();
    if (!s.rundir.endsWith(QLatin1Char('/')))
        s.rundir += QLatin1Char('/');
    s.inifile = s.rundir + QStringLiteral("tessaro.ini");
    s.archivfile = s.rundir + QStringLiteral("tessaro.arch");

    ui::Application &app = ui::Application::instance();
    app.setTitle(QStringLiteral("Kugelkontor - Lotto-Auswertung"));
    app.setHelpFile(s.rundir + QStringLiteral("tessaro.hlp"));

    s.sortOn = Sortieren->checked();
    s.keepPos = true;
    s.archivOn = false;

    lotto::LoadCommonPar(*this);
    // A write cut short by a kill leaves its temporary file beside the program's files.
    ui::removeStaleTempFiles(QStringList{s.inifile, s.archivfile, s.archivfile + QStringLiteral(".offen"),
                                         geld::quotenDateiFuer(s.archivfile)}
                             + tickets::musterDateien());

    s.screenH = ui::Application::screenHeight();
    s.screenW = ui::Application::screenWidth();
    // Only an oversize position is pulled in; a negative one is kept.
    if (s.screenW - 300 < s.mainx)
        s.mainx = s.screenW - 300;
    if (s.screenH - 300 < s.mainy)
        s.mainy = s.screenH - 300;
    // A window wholly off the screen could not be reached: it comes back to the edge.
    if (s.mainx + width() <= 0)
        s.mainx = 0;
    if (s.mainy + height() <= 0)
        s.mainy = 0;
    // A task bar takes its part of the height (the screen's available area).
    setMaxHeight(std::min(s.screenH, lotto::availableArea().height()) - 50);

    s.rebuilding = false;
    lotto::clearScheinCounts();

    // The tickets are the reader's: it starts from these slots, each named "?" until read.
    tickets::ScheinTable unread = s.Scheine;
    for (int t = 1; t <= tickets::maxScheine; ++t)
        unread[t].name = QStringLiteral("?");
    lotto::ReaderDialogs readerDialogs;
    tickets::takeScheine(*tickets::readScheinFile(readerDialogs, s.srcfile, s.scheinIni, unread));
    layoutMain();

    resetDetailsBoxes();
    Archiv1->setVisible(s.archivOn);
    ArchivVerwenden1->setChecked(s.archivOn);
    setClientHeight(347);
    // The window's size follows its content, which wins over the design height.
    setClientHeight(scheinepanel->bottom() + 5);
    showBusy(true);

    app.setMainForm(this);
    app.onMinimize = [this] { hideSystemWindows(); };
    app.onRestore = [this] { showSystemWindows(); };
}

void Tflotto::resetDetailsBoxes()
{
    // The build run colours them and the configuration enables them at its end.
    for (int k = 6; k <= 15; ++k) {
        ui::CheckBox *box = detailsBox(k);
        box->setChecked(false);
        box->setEnabled(false);
        box->setColor(color::silver);
    }
}

void Tflotto::hideSystemWindows()
{
    auto &wd = widgets();
    for (int k = 6; k <= 14; ++k)
        if (wd.Lottvx[k])
            wd.Lottvx[k]->hide();
    if (wd.Lottwx)
        wd.Lottwx->hide();
}

void Tflotto::showSystemWindows()
{
    auto &s = state();
    auto &wd = widgets();
    for (int k = 6; k <= 14; ++k)
        if (wd.Lottvx[k] && s.kindCount[k] > 0)
            wd.Lottvx[k]->show();
    if (wd.Lottwx && s.kindCount[15] > 0)
        wd.Lottwx->show();
}

void Tflotto::formClose()
{
    // Runs once, however the window is closed; saves nothing.
    if (m_closing)
        return;
    m_closing = true;
    archive::releaseArchivLock();
    ui::Application::instance().terminate();
}

namespace lotto {

QString systemCaption(int kind) { return QLatin1Char('+') + systems::kindName(kind).mid(1); }

void createWindows()
{
    auto &s = state();
    auto &wd = widgets();
    auto &windows = ownedWindows();
    installPauseBracket();

    auto *main = new Tflotto;
    windows.emplace_back(main);

    auto *about = new TAboutBox(aboutFacts);
    windows.emplace_back(about);
    wd.AboutBox = about;
    about->hide();

    // A system window is placed once its build has given it its size (placeSystemWindow):
    // at its saved place or, without one, where it leaves the main window free. A value
    // the configuration does not give stays 0, so that it is never taken for a saved one.
    resetPlaces();
    for (int k = 6; k <= 15; ++k) {
        s.aktkind = k;
        SystemWindow *w = nullptr;
        if (k <= 14) {
            auto *vx = new TLottvx(k, *main);
            wd.Lottvx[k] = vx;
            // A window of a kind without games is never brought to the front.
            if (s.kindCount[k] >= 1)
                wd.kindForm[k] = vx;
            vx->setCaption(systemCaption(k));
            w = vx;
        } else {
            auto *wx = new TLottwx(*main);
            s.wxstep = 1; // starts the VEW build run
            wd.Lottwx = wx;
            wd.kindForm[15] = wx;
            wx->setCaption(systemCaption(15));
            w = wx;
        }
        windows.emplace_back(w);
        w->setTag(k);
        w->hide();
        if (s.posx[k] != 0 || s.posy[k] != 0) {
            noteProgramGeometry(*w, QPoint(s.posx[k], s.posy[k]));
            w->move(s.posx[k], s.posy[k]);
        }
        if (s.height[k] > 0)
            w->setHeight(s.height[k]);
    }

    auto *archive = new TLottsave(*main);
    windows.emplace_back(archive);
    wd.Lottsave = archive;
    archive->hide();

    auto *det = new TLottdet;
    windows.emplace_back(det);
    wd.Lottdet = det;
    // It stays hidden (parked) until a row's details are shown.

    // The pop-up goes with the main window, out of the task bar. (The other windows stay
    // windows of their own: a tool window stays above its owner, and one that covers the
    // main window would keep it from being brought to the front.)
    det->setOwner(main);

    main->Timer1->setEnabled(false);
    s.vxstep = 1;
    s.aktkind = 6;
    main->Timer1->setEnabled(true);

    // Drawings a run could not save before it ended are offered once the loop runs.
    if (QFileInfo::exists(archive::recoveryFileName(s.archivfile)))
        QTimer::singleShot(0, main, [] { ui::guard(offerRecovery); });
}

void destroyWindows()
{
    auto &windows = ownedWindows();
    if (!windows.empty()) {
        // The main window first, so that nothing reaches the others while they go.
        static_cast<Tflotto *>(windows.front().get())->Timer1->setEnabled(false);
        while (!windows.empty())
            windows.pop_back();
    }
    resetState();
    resetWidgets();
    resetPlaces();
    archive::resetArchiv();
    ui::clearTerminateRequest();
}

} // namespace lotto
