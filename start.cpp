/*
 * Settles the arguments, the working folder and Qt's own texts around the start of the
 * application. main calls the argument and folder functions before it makes QApplication;
 * installGermanQt needs that object and comes after it. Of these functions, enterMenuFolder is the
 * one that changes the process's current folder.
 */
#include "start.h"

#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <cstring>
#include <string_view>

namespace lotto {

bool menuStart(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], menuOption) == 0)
            return true;
    return false;
}

std::optional<std::string> commandLineAnswer(int argc, char **argv)
{
    // Both flags are gathered over the whole line before either is answered, so "--version --help"
    // prints the help, as the reverse order does.
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        help = help || a == "-h" || a == "--help" || a == "--hilfe";
        version = version || a == "--version";
    }
    if (help)
        return std::string("Aufruf: kugelkontor [--menu] [QT-OPTIONEN]\n"
                           "        kugelkontor --help | --version\n"
                           "Prüft Lotto-Scheine 6 aus 49 gegen eine Ziehung, in einem Fenster. Das Programm\n"
                           "arbeitet im aktuellen Ordner: Scheine in tessaro.src, Einstellungen in tessaro.ini,\n"
                           "das Archiv in tessaro.arch.\n"
                           "  --menu         im Ordner ~/Kugelkontor arbeiten (wird angelegt, falls nötig),\n"
                           "                 wie beim Start aus dem Programmmenü\n"
                           "  -h, --help     diese Hilfe zeigen und beenden\n"
                           "  --version      die Version zeigen und beenden\n"
                           "Andere Argumente werden übergangen; die Optionen von Qt (etwa -platform, -display)\n"
                           "gelten. Ohne Fenster prüft kugelkontor-pruefen die Scheine, siehe\n"
                           "kugelkontor-pruefen --help.\n");
    if (version)
        return std::string("kugelkontor (Kugelkontor) " KK_VERSION "\n");
    return std::nullopt;
}

QString menuFolder() { return QDir::home().filePath(QStringLiteral("Kugelkontor")); }

bool enterMenuFolder()
{
    const QString folder = menuFolder();
    // mkpath also succeeds when the folder is already there. When it fails, the && skips
    // setCurrent and the process stays where it was.
    return QDir().mkpath(folder) && QDir::setCurrent(folder);
}

QTranslator *installGermanQt(QCoreApplication &app, const QString &dir)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), dir) || !QCoreApplication::installTranslator(translator)) {
        // As a child of app the translator would otherwise live on unused until app is destroyed.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace lotto
