#include "ui/application.h"

#include "ui/appcore.h"
#include "ui/form.h"

#include <QApplication>
#include <QScreen>

namespace ui {

Application &Application::instance()
{
    static Application app;
    return app;
}

Application::Application()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setTerminateHandler([] { QCoreApplication::quit(); });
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
