#include "ui/application.h"

#include "ui/appcore.h"
#include "ui/errors.h"
#include "ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QThread>

namespace ui {

Application &Application::instance()
{
    static Application app;
    return app;
}

Application::Application()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // exit, not quit: quit asks every window to close, and the secondary windows refuse
    // (they only hide), so the process would live on. Before the loop runs there is
    // nothing to leave; run() then returns at once.
    setTerminateHandler([] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    });
}

QString Application::title() const { return applicationTitle(); }

void Application::setTitle(const QString &t)
{
    setApplicationTitle(t);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(t);
}

void Application::setMainForm(Form *form)
{
    m_mainForm = form;
    form->onMinimize = [this] {
        if (onMinimize)
            onMinimize();
    };
    form->onRestore = [this] {
        if (onRestore)
            onRestore();
    };
}

bool Application::keyDown(int key, unsigned shift)
{
    bool used = false;
    if (onKeyDown)
        guard([&] { used = onKeyDown(key, shift); });
    return used;
}

void Application::terminate() { requestTerminate(); }

bool Application::terminated() const { return terminateRequested(); }

int Application::run()
{
    if (terminated())
        return 0;
    return QApplication::exec();
}

int Application::screenWidth()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int Application::screenHeight()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

} // namespace ui
