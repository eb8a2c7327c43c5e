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

// Keeps the states when no main window is there (tests, the checker).
class StandInControls : public ConfigControls {
public:
    bool keepPositionsChecked() const override { return m_keepPositions; }
    void setKeepPositionsChecked(bool on) override { m_keepPositions = on; }
    void setSortierenChecked(bool) override {}
    bool detailsBoxChecked(int kind) const override { return m_checked[kind]; }
    void setDetailsBoxChecked(int kind, bool on) override { m_checked[kind] = on; }
    void setDetailsBoxEnabled(int, bool) override {}

private:
    bool m_keepPositions = true;
    ui::BArray<bool, 6, 15> m_checked{false};
};

ConfigControls *g_controls = nullptr;

using ui::fileExists;
using ui::hasPathSeparator;

// A bare name of an existing file is taken from the start folder.
QString withRundir(const QString &name)
{
    const QString &rundir = state().rundir;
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
QString windowPrefix(int k)
{
    return factText(factsOfKind(k)->iniPrefix);
}

// The [intern] keys in file order, read or written through one visitor so that both
// directions keep the same order.
template <typename F>
void forEachPosition(F &&visit)
{
    auto &s = state();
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

// A warning about an expensive details display: "OK" switches it off for good.
void confirmHeavyDetails(int kind, QChar letter)
{
    auto &s = state();
    ConfigControls &controls = configControls();
    if (!controls.detailsBoxChecked(kind))
        return;
    const QString text = QStringLiteral("Detaildarstellung für Vollsystem %1 ist eingestellt.").arg(kind) + crlf
                         + QStringLiteral("Ignorieren: Programmabsturz in Kauf nehmen") + crlf
                         + QStringLiteral("OK: Einstellung rueckgaengig machen");
    if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Ok | ui::Ignore) != ui::Ok)
        return;
    s.detailsShown[kind] = false;
    controls.setDetailsBoxChecked(kind, false);
    controls.setDetailsBoxEnabled(kind, false);
    const qsizetype at = s.details.indexOf(letter);
    if (at >= 0)
        s.details[at] = letter.toUpper();
}

} // namespace

void setConfigControls(ConfigControls *controls) { g_controls = controls; }

ConfigControls &configControls()
{
    static StandInControls standIn;
    return g_controls ? *g_controls : standIn;
}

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
    for (const char *name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
                             "featherpad", "geany", "leafpad", "xdg-open"}) {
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

void LoadCommonPar()
{
    auto &s = state();
    ConfigControls &controls = configControls();

    if (!fileExists(s.inifile)) {
        const QString text = QStringLiteral("INI-File ") + s.inifile + QStringLiteral(" nicht vorhanden!") + crlf
                             + QStringLiteral("Klicken Sie auf OK, wenn Sie ohne eigene INI-Daten arbeiten wollen")
                             + crlf + QStringLiteral("(Bei Beendigung von Kugelkontor  wird ein INI-File erzeugt)")
                             + crlf
                             + QStringLiteral("Klicken Sie auf ABBRECHEN, wenn Sie Kugelkontor  beenden wollen");
        if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Ok | ui::Cancel) == ui::Cancel) {
            ui::requestTerminate();
            return;
        }
        // Without a file the editor is not checked: the user may never need it.
        s.editor = defaultEditor();
        s.srcfile = s.rundir + QStringLiteral("tessaro.src");
        s.details = QStringLiteral("6DE");
    } else {
        const ui::IniFile ini(s.inifile);

        // A missing editor is reported when the user asks to edit; it must not keep the
        // program from starting.
        s.editor = ini.readString(common, QStringLiteral("editor"), defaultEditor());
        s.archivOn = readBool(ini, common, QStringLiteral("archiv"), s.archivOn);
        s.srcfile = withRundir(ini.readString(common, QStringLiteral("srcfile"), QStringLiteral("tessaro.src")));
        s.archivfile =
            withRundir(ini.readString(common, QStringLiteral("archivfile"), QStringLiteral("tessaro.arch")));
        s.details = ini.readString(show, QStringLiteral("details"), QStringLiteral("6DE"));

        s.sortOn = readBool(ini, show, QStringLiteral("sort"), s.sortOn);
        controls.setSortierenChecked(s.sortOn);
        s.keepPos = readBool(ini, show, QStringLiteral("positions"), controls.keepPositionsChecked());
        controls.setKeepPositionsChecked(s.keepPos);

        if (s.keepPos)
            forEachPosition([&](const QString &key, int &value) { value = readInteger(ini, intern, key, 0); });
        s.geld = geld::einstellungenLesen(ini);
    }

}

void SaveCommonPar()
{
    auto &s = state();
    if (s.iniInEditor) {
        const QString text = QStringLiteral("INI-File ") + s.inifile + QStringLiteral(" im Editor!") + crlf
                             + QStringLiteral("Trotzdem ueberschreiben?");
        if (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::No)
            return;
    }

    ui::IniFile ini;
    // A file that is there but cannot be read would lose its other lines.
    if (!ini.load(s.inifile) && QFileInfo::exists(s.inifile))
        throw ui::IoError::cannotWrite(s.inifile);

    ini.writeString(common, QStringLiteral("editor"), s.editor);
    ini.writeString(common, QStringLiteral("srcfile"), s.srcfile);
    ini.writeString(common, QStringLiteral("archivfile"), s.archivfile);
    writeBool(ini, common, QStringLiteral("archiv"), s.archivOn);

    QString details;
    for (int k = 6; k <= 15; ++k)
        if (s.detailsShown[k])
            details += kindZiffer(k);
    // Vollsystem 6 aus 14 stays blocked after every save.
    if (!details.contains(QLatin1Char('E')))
        details += QLatin1Char('E');
    s.details = details;
    ini.writeString(show, QStringLiteral("details"), s.details);
    writeBool(ini, show, QStringLiteral("sort"), s.sortOn);
    writeBool(ini, show, QStringLiteral("positions"), s.keepPos);

    if (s.keepPos) {
        forEachPosition([&](const QString &key, int &value) { writeInteger(ini, intern, key, value); });
        writeInteger(ini, intern, QStringLiteral("scolor"), 0);
        writeInteger(ini, intern, QStringLiteral("ncolor"), 0);
    }
    // Last, in a section of its own, so that older versions pass over it.
    geld::einstellungenSchreiben(ini, s.geld);

    ini.save();
}

void applyDetails()
{
    auto &s = state();
    ConfigControls &controls = configControls();

    for (int k = 10; k <= 15; ++k)
        s.detailsBlocked[k] = s.details.contains(QChar(char16_t(u'A' + (k - 10))));
    for (int k = 6; k <= 15; ++k)
        s.detailsShown[k] = s.details.contains(kindZiffer(k)) && !s.detailsBlocked[k];

    ui::BArray<bool, 6, 15> enabled{false};
    for (int k = 6; k <= 15; ++k) {
        // Boxes of kinds 10..15 are enabled even without rows; they are never checked then.
        enabled[k] = !s.detailsBlocked[k] && (k >= 10 || s.kindCount[k] > 0);
        controls.setDetailsBoxEnabled(k, enabled[k]);
    }
    for (int k = 6; k <= 15; ++k)
        controls.setDetailsBoxChecked(k, enabled[k] && s.detailsShown[k] && s.kindCount[k] > 0);

    confirmHeavyDetails(14, QLatin1Char('e'));
    confirmHeavyDetails(13, QLatin1Char('d'));

    s.gzstep = 0;
    s.wxstep = 0;
    s.vxstep = 0;
    s.rebuilding = true;
    s.detstep = 6;
}

} // namespace tickets
