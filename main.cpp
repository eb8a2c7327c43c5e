// Kugelkontor: checks Lotto 6 aus 49 tickets against a drawing.

#include "app/ending.h"
#include "app/icon.h"
#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "start.h"
#include "ui/application.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Answered before QApplication exists, so that it works without a display.
    if (const auto answer = lotto::commandLineAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // Started from the desktop menu the current folder is arbitrary (mostly the home
    // folder); the files belong in a folder of their own. Before anything else, since
    // all file names are built from the current folder.
    if (lotto::menuStart(argc, argv) && !lotto::enterMenuFolder())
        std::fprintf(stderr,
                     "kugelkontor: Ordner %s kann nicht angelegt oder geöffnet werden; Start im aktuellen Ordner\n",
                     qUtf8Printable(lotto::menuFolder()));

    QApplication qapp(argc, argv);
    // Docks and task bars match the window to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kugelkontor"));
    lotto::installGermanQt(qapp);
    qapp.setWindowIcon(lotto::programIcon());
    ui::installQtDialogs();
    lotto::installEndHandlers();
    ui::Application &app = ui::Application::instance();

    auto &s = lotto::state();
    auto &wd = lotto::widgets();
    s.init = true;
    lotto::createWindows();
    s.init = false;
    if (wd.flotto && !app.terminated())
        wd.flotto->show();
    const int status = app.run();
    // The windows go while the application object still exists.
    lotto::destroyWindows();
    return status;
}
