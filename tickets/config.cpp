#include "tickets/config.h"

#include "app/state.h"
#include "tickets/model.h"
#include "ui/appcore.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/inifile.h"
#include "ui/integers.h"

#include <QFileInfo>
#include <QStandardPaths>

using lotto::crlf;
using lotto::state;

namespace tickets {
namespace {

const QString common = QStringLiteral("common");
const QString show = QStringLiteral("show");
const QString intern = QStringLiteral("intern");

using ui::fileExists;
using ui::hasPathSeparator;

// A bare name of an existing file is taken from the start folder.
QString withRundir(const QString &rundir, const QString &name)
{
    if (!hasPathSeparator(name) && fileExists(rundir + name))
        return rundir + name;
    return name;
}

int readInteger(const ui::IniFile &ini, const QString &section, const QString &key, int def)
{
    return ui::configInt(ini.readString(section, key, QString())).value_or(def);
}

bool readBool(const ui::IniFile &ini, const QString &section, const QString &key, bool def)
{
    return readInteger(ini, section, key, def ? 1 : 0) != 0;
}

void writeInteger(ui::IniFile &ini, const QString &section, const QString &key, int value)
{
    ini.writeString(section, key, QString::number(value));
}

void writeBool(ui::IniFile &ini, const QString &section, const QString &key, bool value)
{
    ini.writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Key prefix of the window of kind k: vx6..vx9, vx0..vx4 for 10..14, vw for the VEW window.
QString windowPrefix(int k) { return factText(factsOfKind(k)->iniPrefix); }

// The [intern] keys in file order, read or written through one visitor so that both
// directions keep the same order. `s` is the state or a Fensterplaetze.
template <typename Plaetze, typename F>
void forEachPosition(Plaetze &s, F &&visit)
{
    visit(QStringLiteral("mainx"), s.mainx);
    visit(QStringLiteral("mainy"), s.mainy);
    for (int k = 6; k <= 15; ++k) {
        const QString prefix = windowPrefix(k);
        visit(prefix + QStringLiteral("posx"), s.posx[k]);
        visit(prefix + QStringLiteral("posy"), s.posy[k]);
        visit(prefix + QStringLiteral("height"), s.height[k]);
    }
    visit(QStringLiteral("svposx"), s.svposx);
    visit(QStringLiteral("svposy"), s.svposy);
    visit(QStringLiteral("svheight"), s.svheight);
}

} // namespace

QString defaultEditor()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\windows\\notepad.exe");
#else
    // The user's own choice first, then a graphical text editor that is installed, then
    // the desktop's opener. A fresh system may have none of them; the last resort is
    // only a name then, and editing says that the editor is missing.
    const QString visual = qEnvironmentVariable("VISUAL").trimmed();
    if (editorFound(visual))
        return visual;
    for (const char *name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", "featherpad",
                             "geany", "leafpad", "xdg-open"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QStringLiteral("/usr/bin/xdg-open");
#endif
}

bool editorFound(const QString &editor)
{
    if (fileExists(editor))
        return true;
    return !editor.isEmpty() && !hasPathSeparator(editor) && !QStandardPaths::findExecutable(editor).isEmpty();
}

CommonPar readCommonPar(const QString &inifile, const QString &rundir, const CommonPar &start)
{
    CommonPar par = start;
    par.plaetze.reset();
    par.geld.reset();
    par.geldBefunde.clear();

    if (!fileExists(inifile)) {
        const QString text = QStringLiteral("INI-File ") + inifile + QStringLiteral(" nicht vorhanden!") + crlf
                             + QStringLiteral("Klicken Sie auf OK, wenn Sie ohne eigene INI-Daten arbeiten wollen")
                             + crlf + QStringLiteral("(Bei Beendigung von Kugelkontor  wird ein INI-File erzeugt)")
                             + crlf + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn Sie Kugelkontor  beenden wollen");
        if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Ok | ui::Cancel) == ui::Cancel) {
            par.herkunft = CommonPar::Herkunft::Abgebrochen;
            return par;
        }
        // Without a file the editor is not checked: the user may never need it.
        par.herkunft = CommonPar::Herkunft::OhneDatei;
        par.editor = defaultEditor();
        par.srcfile = rundir + QStringLiteral("tessaro.src");
        par.details = QStringLiteral("6DE");
        return par;
    }

    const ui::IniFile ini(inifile);
    par.herkunft = CommonPar::Herkunft::Datei;
    // A missing editor is reported when the user asks to edit; it must not keep the
    // program from starting.
    par.editor = ini.readString(common, QStringLiteral("editor"), defaultEditor());
    par.archivOn = readBool(ini, common, QStringLiteral("archiv"), start.archivOn);
    par.srcfile = withRundir(rundir, ini.readString(common, QStringLiteral("srcfile"), QStringLiteral("tessaro.src")));
    par.archivfile = withRundir(rundir,
                                ini.readString(common, QStringLiteral("archivfile"), QStringLiteral("tessaro.arch")));
    par.details = ini.readString(show, QStringLiteral("details"), QStringLiteral("6DE"));
    par.sortOn = readBool(ini, show, QStringLiteral("sort"), start.sortOn);
    par.keepPos = readBool(ini, show, QStringLiteral("positions"), start.keepPos);
    if (par.keepPos) {
        Fensterplaetze plaetze;
        forEachPosition(plaetze, [&](const QString &key, int &value) { value = readInteger(ini, intern, key, 0); });
        par.plaetze = plaetze;
    }
    par.geld = geld::preiseLesen(ini);
    par.geldBefunde = geld::einstellungenBefunde(ini);
    return par;
}

std::unique_ptr<ui::IniFile> openCommonPar()
{
    const auto &s = state();
    if (s.iniInEditor) {
        const QString text = QStringLiteral("INI-File ") + s.inifile + QStringLiteral(" im Editor!") + crlf
                             + QStringLiteral("Trotzdem ueberschreiben?");
        if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::No)
            return nullptr;
    }

    auto ini = std::make_unique<ui::IniFile>();
    // A file that is there but cannot be read would lose its other lines.
    if (!ini->load(s.inifile) && QFileInfo::exists(s.inifile))
        throw ui::IoError::cannotWrite(s.inifile);
    return ini;
}

QString detailsSetting(const ui::BArray<bool, 6, 15> &shown)
{
    QString details;
    for (int k = 6; k <= 15; ++k)
        if (shown[k])
            details += kindZiffer(k);
    // Vollsystem 6 aus 14 stays blocked after every save.
    if (!details.contains(QLatin1Char('E')))
        details += QLatin1Char('E');
    return details;
}

void writeCommonPar(ui::IniFile &ini)
{
    const auto &s = state();
    ini.writeString(common, QStringLiteral("editor"), s.editor);
    ini.writeString(common, QStringLiteral("srcfile"), s.srcfile);
    ini.writeString(common, QStringLiteral("archivfile"), s.archivfile);
    writeBool(ini, common, QStringLiteral("archiv"), s.archivOn);

    ini.writeString(show, QStringLiteral("details"), s.details);
    writeBool(ini, show, QStringLiteral("sort"), s.sortOn);
    writeBool(ini, show, QStringLiteral("positions"), s.keepPos);

    if (s.keepPos) {
        forEachPosition(s, [&](const QString &key, const int &value) { writeInteger(ini, intern, key, value); });
        writeInteger(ini, intern, QStringLiteral("scolor"), 0);
        writeInteger(ini, intern, QStringLiteral("ncolor"), 0);
    }
    // Last, in a section of its own, so that older versions pass over it.
    geld::preiseSchreiben(ini, s.geld);

    ini.save();
}

DetailsBoxes readDetails(const QString &details, const ui::BArray<int, 6, 15> &kindCount)
{
    DetailsBoxes boxes;
    for (int k = 10; k <= 15; ++k)
        boxes.blocked[k] = details.contains(QChar(char16_t(u'A' + (k - 10))));
    for (int k = 6; k <= 15; ++k)
        boxes.shown[k] = details.contains(kindZiffer(k)) && !boxes.blocked[k];

    for (int k = 6; k <= 15; ++k) {
        // Boxes of kinds 10..15 are enabled even without rows; they are never checked then.
        boxes.enabled[k] = !boxes.blocked[k] && (k >= 10 || kindCount[k] > 0);
        boxes.checked[k] = boxes.enabled[k] && boxes.shown[k] && kindCount[k] > 0;
    }
    return boxes;
}

bool confirmHeavyDetails(int kind)
{
    const QString text = QStringLiteral("Detaildarstellung für Vollsystem %1 ist eingestellt.").arg(kind) + crlf
                         + QStringLiteral("Ignorieren: Programmabsturz in Kauf nehmen") + crlf
                         + QStringLiteral("OK: Einstellung rueckgaengig machen");
    return ui::messageDlg(text, ui::MsgType::Confirmation, ui::Ok | ui::Ignore) == ui::Ok;
}

QString blockedDetails(QString details, int kind)
{
    // The first lower-case kind digit becomes the block letter, so that a save keeps it.
    const QChar letter = kindZiffer(kind);
    const qsizetype at = details.indexOf(letter);
    if (at >= 0)
        details[at] = letter.toUpper();
    return details;
}

} // namespace tickets
