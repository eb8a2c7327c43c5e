// The archive commands of the main menu and the exit command that saves the archive.

#include "app/lotto.h"

#include "app/archivimport.h"
#include "app/configstate.h"
#include "app/ending.h"
#include "app/widgets.h"
#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "archive/lottosum.h"
#include "archive/quoteneingabe.h"
#include "archive/summenlauf.h"
#include "tickets/config.h"
#include "ui/dialogs.h"
#include "ui/inifile.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

using lotto::state;
using lotto::widgets;

namespace {

QString missingText(const QString &fileName)
{
    return QStringLiteral("Archiv-Quellfile ") + fileName + QStringLiteral(" nicht vorhanden!");
}

} // namespace

void Tflotto::File1Click()
{
    auto offered = [] {
        const auto &s = state();
        auto &wd = widgets();
        return s.archivOn && wd.Lottsave && wd.Lottsave->isVisible();
    };
    ExitSaveAll->setVisible(offered());
    // The scheduler shows the item on every cycle while the archive is on, also while this
    // menu is open: as long as it is, the item keeps to the rule.
    QAction *item = ExitSaveAll->action();
    QMenu *menu = mainMenu()->menuOf(File1);
    if (!menu || item->property("kkFileMenuRule").toBool())
        return;
    item->setProperty("kkFileMenuRule", true);
    QObject::connect(item, &QAction::visibleChanged, menu, [item, menu, offered] {
        if (menu->isVisible() && item->isVisible() && !offered())
            item->setVisible(false);
    });
}

void Tflotto::ArchivVerwenden1Click()
{
    auto &s = state();
    auto &wd = widgets();
    const bool on = !s.archivOn;
    // The check mark shows the state, also when the switch is refused below.
    ArchivVerwenden1->setChecked(s.archivOn);
    if (!on) {
        if (s.replayState != 0 || s.archivReplay || s.replayPending || (m_import && m_import->running())) {
            ui::messageDlg(QStringLiteral("Das Archiv ist gerade in Arbeit (Wiedergabe oder Import)."
                                          " Schalten Sie es aus, wenn die Arbeit beendet ist."),
                           ui::MsgType::Information, ui::Ok);
            return;
        }
        // Unsaved drawings are saved or given up by the user's choice, never silently.
        if (!lotto::mayDropUnsavedArchiv(QStringLiteral("Ausschalten")))
            return;
    }
    s.archivOn = on;
    ArchivVerwenden1->setChecked(on);
    // The menu "Archiv" may take a line of the bar of its own or give it back: the window
    // keeps its client area, as at a start with the archive on, so that no row is cut off.
    const int client = clientHeight();
    Archiv1->setVisible(on);
    ExitSaveAll->setVisible(on);
    setClientHeight(client);
    if (!wd.Lottsave)
        return;
    if (on) {
        // As a start with archiv=1: drawings a run could not save are offered.
        if (QFileInfo::exists(archive::recoveryFileName(s.archivfile)))
            lotto::offerRecovery();
    } else {
        wd.Lottsave->hide();
        if (wd.Lottsave->Lottsumme)
            wd.Lottsave->Lottsumme->hide();
        if (wd.Lottsave->Quoteneingabe)
            wd.Lottsave->Quoteneingabe->hide();
    }
}

void Tflotto::ExitSaveAllClick()
{
    auto &s = state();
    auto &wd = widgets();
    wd.Lottsave->SaveZiehungClick();
    if (archive::archiv().archivChanges > 0) {
        archive::saveArchiv(s.archivfile, wd.Lottsave->SaveBox->items());
        // Not saved (another Kugelkontor holds the archive, and said so): the program stays,
        // so that the drawings are not lost without the user's choice.
        if (archive::archiv().archivChanges > 0)
            return;
    }
    lotto::SaveCommonPar();
    close();
}

void Tflotto::ExitSaveConfigClick()
{
    // Asked before the configuration is written, so that "Abbrechen" leaves everything.
    if (!lotto::mayDropUnsavedArchiv(QStringLiteral("Beenden")))
        return;
    lotto::SaveCommonPar();
    m_endAllowed = true;
    close();
}

bool Tflotto::formCloseQuery()
{
    // Every way of closing passes here; it asks once per ending.
    if (!m_endAllowed)
        m_endAllowed = lotto::mayDropUnsavedArchiv(QStringLiteral("Beenden"));
    return m_endAllowed;
}

void Tflotto::Archivaufschalten1Click()
{
    auto &s = state();
    if (!s.archivOn || widgets().Lottsave->isVisible())
        return;
    // The window was only closed: a reload would drop what it holds unsaved.
    if (lotto::unsavedArchiv().changed) {
        widgets().Lottsave->refreshStatistik(true);
        return;
    }
    archive::archiv().archivChanges = 0;
    Archivladen1Click();
}

void Tflotto::Archivladen1Click()
{
    auto &s = state();
    if (!lotto::mayDropUnsavedArchiv(QStringLiteral("Laden")))
        return;
    if (QFileInfo::exists(s.archivfile)) {
        lotto::loadArchivIntoWindow(s.archivfile);
        return;
    }
    const QString text = missingText(s.archivfile) + lotto::crlf + QStringLiteral("JA:    Anderes File suchen")
                         + lotto::crlf + QStringLiteral("NEIN:  Leeres  File ") + s.archivfile
                         + QStringLiteral(" nehmen") + lotto::crlf + QStringLiteral("Abbruch: Aktion beenden");
    switch (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Yes | ui::No | ui::Cancel)) {
    case ui::Yes:
        Archivladenvon1Click();
        break;
    case ui::No:
        if (!archive::claimArchiv(s.archivfile))
            break;
        ui::writeFileAtomically(s.archivfile, QByteArray()); // an I/O failure ends the command
        lotto::loadArchivIntoWindow(s.archivfile);
        break;
    default:
        break;
    }
}

void Tflotto::Archivladenvon1Click()
{
    if (!lotto::mayDropUnsavedArchiv(QStringLiteral("Laden")))
        return;
    const std::optional<QString> file = ui::openFileDlg({QStringLiteral("Tippreihen-Archiv-File von extern laden"),
                                                         QStringLiteral(".arch-Dateien (*.arch)|*.arch"),
                                                         state().rundir, QString()});
    // archivfile stays: later saves still go there.
    if (file)
        lotto::loadArchivIntoWindow(*file);
}

void Tflotto::Archivspeichern1Click()
{
    auto &s = state();
    if (QFileInfo::exists(s.archivfile))
        lotto::saveArchivList();
    else
        ui::messageDlg(missingText(s.archivfile), ui::MsgType::Confirmation, ui::Ok);
}

void Tflotto::Archivspeichernunter1Click()
{
    const std::optional<QString> file = ui::saveFileDlg({QStringLiteral("Tippreihen-Archiv extern speichern"),
                                                         QStringLiteral(".arch-Dateien|*.arch"), state().rundir,
                                                         QString()});
    // The name is taken as typed: no extension is added.
    if (file) {
        lotto::loadBeforeTheFirstSave();
        archive::saveArchiv(*file, widgets().Lottsave->SaveBox->items());
    }
}

void Tflotto::Ziehungenimportieren1Click()
{
    auto &s = state();
    if (!s.archivOn)
        return;
    if (m_import && m_import->running()) {
        ui::messageDlg(QStringLiteral("Es werden schon Ziehungen importiert."), ui::MsgType::Information, ui::Ok);
        return;
    }
    const std::optional<QString> file = ui::openFileDlg({QStringLiteral("Ziehungen importieren"),
                                                         QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*)|*"),
                                                         s.rundir, QString()});
    if (!file)
        return;
    // The drawings join the archive file's drawings, so those are loaded first (without a
    // file the import starts a new one).
    lotto::loadBeforeTheFirstSave();
    if (!m_import)
        m_import = std::make_unique<lotto::ArchivImport>();
    m_import->start(*file, s.archivfile);
}

void Tflotto::GewinnsummenCsv1Click()
{
    auto &wd = widgets();
    if (!state().archivOn || !wd.Lottsave || !wd.Lottsave->Lottsumme)
        return;
    const std::optional<QString> file = ui::openFileDlg({QStringLiteral("Gewinnsummen einer CSV-Datei"),
                                                         QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*)|*"),
                                                         state().rundir, QString()});
    if (!file)
        return;
    QFile f(*file);
    if (!QFileInfo(*file).isFile() || !f.open(QIODevice::ReadOnly)) {
        ui::messageDlg(QStringLiteral("Die Datei ") + *file + QStringLiteral(" kann nicht gelesen werden."),
                       ui::MsgType::Error, ui::Ok);
        return;
    }
    TLottsumme &summe = *wd.Lottsave->Lottsumme;
    const QString name = QFileInfo(*file).fileName();
    summe.summeAus(std::make_unique<archive::Summenlauf>(f.readAll(), name, QStringLiteral("CSV-Datei ") + name,
                                                         summe.SummenBox->list()->font()));
}
