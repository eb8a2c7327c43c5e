// Start-up and shutdown: window creation in its fixed order, the main window's creation
// handler, default placements, minimise/restore and closing.

#include "app/lotto.h"

#include "archive/archivfile.h"
#include "archive/lottdet1.h"
#include "archive/lottosav.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/config.h"
#include "tickets/lottabo.h"
#include "tickets/reader.h"
#include "ui/application.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"

#include <QDir>

#include <memory>
#include <vector>

using lotto::state;
namespace color = lotto::color;

namespace {
// The windows live until the program ends (or a test tears them down).
std::vector<std::unique_ptr<ui::Form>> &ownedWindows()
{
    static std::vector<std::unique_ptr<ui::Form>> windows;
    return windows;
}
} // namespace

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
    for (int j = 1; j <= tickets::maxSpiele; ++j)
        s.Spiele[j].clear(-1);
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

    tickets::LoadCommonPar();

    s.screenH = ui::Application::screenHeight();
    s.screenW = ui::Application::screenWidth();
    // Only an oversize position is pulled in; a negative one is kept.
    if (s.screenW - 300 < s.mainx)
        s.mainx = s.screenW - 300;
    if (s.screenH - 300 < s.mainy)
        s.mainy = s.screenH - 300;
    setMaxHeight(s.screenH - 50);

    s.rebuilding = false;
    for (int t = 1; t <= tickets::maxScheine; ++t) {
        s.Scheine[t].name = QStringLiteral("?");
        s.Scheine[t].gwklCount.fill(0);
    }

    tickets::loadScheine();
    layoutMain();

    for (int k = 6; k <= 15; ++k) {
        ui::CheckBox *box = detailsBox(k);
        box->setChecked(false);
        box->setEnabled(false);
        box->setColor(color::silver);
    }
    Archiv1->setVisible(s.archivOn);
    setClientHeight(347);
    // The window's size follows its content, which wins over the design height.
    setClientHeight(scheinepanel->bottom() + 5);
    showBusy(true);

    app.setMainForm(this);
    app.onMinimize = [this] { hideSystemWindows(); };
    app.onRestore = [this] { showSystemWindows(); };
}

void Tflotto::hideSystemWindows()
{
    auto &s = state();
    for (int k = 6; k <= 14; ++k)
        if (s.Lottvx[k])
            s.Lottvx[k]->hide();
    if (s.Lottwx)
        s.Lottwx->hide();
}

void Tflotto::showSystemWindows()
{
    auto &s = state();
    for (int k = 6; k <= 14; ++k)
        if (s.Lottvx[k] && s.kindCount[k] > 0)
            s.Lottvx[k]->show();
    if (s.Lottwx && s.kindCount[15] > 0)
        s.Lottwx->show();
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

QString systemCaption(int kind)
{
    if (kind == 6)
        return QStringLiteral("+ormalsystem");
    if (kind == 15)
        return QStringLiteral("+EW-System");
    return QStringLiteral("+ollsystem 6 aus %1").arg(kind);
}

void createWindows()
{
    auto &s = state();
    auto &windows = ownedWindows();
    installPauseBracket();

    auto *main = new Tflotto;
    windows.emplace_back(main);

    auto *about = new TAboutBox;
    windows.emplace_back(about);
    s.AboutBox = about;
    about->hide();

    for (int k = 6; k <= 15; ++k) {
        s.aktkind = k;
        const int def = k == 15 ? 300 : k * 20;
        if (s.posx[k] == 0)
            s.posx[k] = def;
        if (s.posy[k] == 0)
            s.posy[k] = def;
        if (s.height[k] == 0)
            s.height[k] = def;
        SystemWindow *w = nullptr;
        if (k <= 14) {
            auto *vx = new TLottvx(k);
            s.Lottvx[k] = vx;
            vx->setCaption(systemCaption(k));
            w = vx;
        } else {
            auto *wx = new TLottwx;
            s.Lottwx = wx;
            wx->setCaption(systemCaption(15));
            w = wx;
        }
        windows.emplace_back(w);
        w->setTag(k);
        w->hide();
        w->setLeft(s.posx[k]);
        w->setTop(s.posy[k]);
        w->setHeight(s.height[k]);
    }

    auto *archive = new TLottsave;
    windows.emplace_back(archive);
    s.Lottsave = archive;
    archive->hide();

    auto *det = new TLottdet;
    windows.emplace_back(det);
    s.Lottdet = det;
    det->show(); // it parks itself off-screen

    main->Timer1->setEnabled(false);
    s.vxstep = 1;
    s.aktkind = 6;
    main->Timer1->setEnabled(true);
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
    archive::resetArchiv();
    ui::clearTerminateRequest();
}

} // namespace lotto
