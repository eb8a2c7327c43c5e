/*
 * Finds the menu option, enters the program's own folder and loads Qt's German texts.
 */
#include "start.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <cstring>

namespace lotto {

bool menuStart(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], menuOption) == 0)
            return true;
    return false;
}

QString menuFolder() { return QDir::home().filePath(QStringLiteral("Kugelkontor")); }

bool enterMenuFolder()
{
    const QString folder = menuFolder();
    // mkpath also succeeds when the folder is already there; the current folder changes only after
    // that.
    return QDir().mkpath(folder) && QDir::setCurrent(folder);
}

QTranslator *installGermanQt(QCoreApplication &app, const QString &dir)
{
    // The application is the parent and frees the translator at its end; a failed one goes at
    // once.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), dir) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace lotto
