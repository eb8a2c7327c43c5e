// Kugelkontor: checks Lotto 6 aus 49 tickets against a drawing.

#include "app/icon.h"
#include "app/lotto.h"
#include "app/state.h"
#include "ui/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    qapp.setWindowIcon(lotto::programIcon());
    ui::installQtDialogs();
    ui::Application &app = ui::Application::instance();

    auto &s = lotto::state();
    s.init = true;
    lotto::createWindows();
    s.init = false;
    if (s.flotto && !app.terminated())
        s.flotto->show();
    const int status = app.run();
    // The windows go while the application object still exists.
    lotto::destroyWindows();
    return status;
}
