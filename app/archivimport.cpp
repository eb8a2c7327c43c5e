/*
 * Takes the drawings of a CSV file into the archive list in small steps. start() parses the whole
 * file and sets aside what cannot be stored; each later call of step() then does a piece of the
 * current stage, from evaluation through append and chart refresh to the save. evaluate() fills
 * m_lines in the order of m_drawings, and append() relies on these equal indexes. The stamps
 * append() collects are the keys under which saveQuoten() writes, after the archive itself needs
 * no more saving. m_running gates all of this: stop() clears it, and start() refuses while it is
 * set.
 */
#include "app/archivimport.h"

#include "app/state.h"
#include "app/widgets.h"
#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "geld/quoten.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

namespace lotto {

namespace {

// The summary names this many rejected lines at most, so that its box fits the screen.
constexpr int listedFehler = 25;

// 26 entries give 25 numbers followed by " …"; exactly 25 give no ellipsis.
QString zeilenText(const std::vector<int> &zeilen)
{
    QStringList out;
    for (size_t i = 0; i < zeilen.size() && i < size_t(listedFehler); ++i)
        out << QString::number(zeilen[i]);
    QString text = out.join(QStringLiteral(", "));
    if (zeilen.size() > size_t(listedFehler))
        text += QStringLiteral(" …");
    return text;
}

// Zero takes the plural, "0 Ziehungen", which the summary needs when nothing was taken.
QString ziehungen(qsizetype n) { return n == 1 ? QStringLiteral("1 Ziehung") : QStringLiteral("%1 Ziehungen").arg(n); }

// A heading, then the first listedFehler lines with their text.
void fehlerListe(QStringList &out, const QString &kopf, const std::vector<archive::CsvFehler> &fehler)
{
    out << kopf;
    for (size_t i = 0; i < fehler.size() && i < size_t(listedFehler); ++i)
        out << QStringLiteral("Zeile %1: %2").arg(fehler[i].zeile).arg(fehler[i].text);
    // 27 findings give 25 lines and then "… und 2 weitere".
    if (fehler.size() > size_t(listedFehler))
        out << QStringLiteral("… und %1 weitere").arg(fehler.size() - size_t(listedFehler));
}

} // namespace

ArchivImport::ArchivImport() = default;

// The bar is a child of the Lottsave window, which may have deleted it first; the QPointer is then
// null and delete does nothing. A bar still alive has to go here, as its connections call back
// into this object.
ArchivImport::~ArchivImport() { delete m_progress.data(); }

bool ArchivImport::start(const QString &csvFile, const QString &archivFile)
{
    // Tested before any member is touched, so that a second start leaves the running import
    // intact.
    if (m_running)
        return false;
    QFile file(csvFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::messageDlg(QStringLiteral("Die Datei ") + csvFile + QStringLiteral(" kann nicht gelesen werden."),
                       ui::MsgType::Error, ui::Ok);
        return false;
    }
    // The file is read in one go and closed; the steps that follow work on the parsed copy alone.
    const archive::CsvZiehungen read = archive::readZiehungenCsv(file.readAll());
    file.close();

    m_csvFile = csvFile;
    m_archivFile = archivFile;
    m_drawings.clear();
    m_ohneSuperzahl.clear();
    // The findings and the Quoten state are replaced before the first possible summary() below,
    // which reads them from the members and would otherwise tell of an earlier run.
    m_fehler = read.fehler;
    m_zellen = read.zellen;
    m_quoten.clear();
    m_quotenStand = QuotenStand::Keine;
    // The archive's rows carry a Superzahl (its replay and the checker read one); a drawing
    // from before it existed cannot be stored without inventing one.
    for (const archive::CsvZiehung &z : read.ziehungen) {
        // A negative value marks a missing Superzahl; 0 is a valid one and must pass.
        if (z.superzahl < 0)
            m_ohneSuperzahl.push_back(z.zeile);
        else
            m_drawings.push_back(z);
    }
    // Also reached when the file has drawings but none with a Superzahl; the box then lists their
    // lines.
    if (m_drawings.empty()) {
        ui::messageDlg(summary(0, 0), ui::MsgType::Warning, ui::Ok);
        return false;
    }
    // A second Kugelkontor holding the archive says so now, not after the work.
    if (!archive::claimArchiv(archivFile, true))
        return false;

    m_pruefer.build();
    // Held for the whole run, so that a change of the sort setting between two steps cannot mix
    // two kinds of lines.
    m_sortIt = state().sortOn;
    const QStringList list = widgets().Lottsave->SaveBox->items();
    m_known.clear();
    // Room for the file's drawings too, since append() inserts each new one.
    m_known.reserve(list.size() + qsizetype(m_drawings.size()));
    for (const QString &line : list)
        m_known.insert(archive::drawingKey(line), archive::splitListLine(line).stamp);
    // Taken together with m_known: append() compares both values to tell whether the map still
    // matches the list.
    m_knownChanges = archive::archiv().archivChanges;
    m_knownCount = list.size();
    m_stage = Stage::Evaluate;
    m_lines.clear();
    m_lines.reserve(qsizetype(m_drawings.size()));
    m_next = 0;
    m_running = true;
    return true;
}

void ArchivImport::step()
{
    // Calls after a cancel or after the end do nothing.
    if (!m_running)
        return;
    switch (m_stage) {
    case Stage::Evaluate:
        evaluate();
        break;
    case Stage::Append:
        append();
        break;
    case Stage::Refresh:
        widgets().Lottsave->refreshStatistik(true);
        m_stage = Stage::Save;
        break;
    case Stage::Save:
        save();
        break;
    }
}

void ArchivImport::evaluate()
{
    // Catches a cancelled bar before more drawings are evaluated.
    if (m_progress && m_progress->wasCanceled()) {
        cancel();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    engine::Ziehung z;
    const size_t first = m_next;
    while (m_next < m_drawings.size()) {
        const archive::CsvZiehung &d = m_drawings[m_next];
        z.zahlen = d.zahlen;
        z.superzahl = d.superzahl;
        m_pruefer.auswerten(z, m_auswertung);
        m_lines.append(archive::importLine(d, m_auswertung.summe, m_sortIt));
        ++m_next;
        // The clock is read only at every 16th drawing, so a step may run somewhat over its
        // budget. When time never runs out, 1200 drawings take three steps, ending at 512, 1024
        // and 1200.
        if (m_next % 16 == 0 && (clock.elapsed() >= stepBudgetMs || m_next - first >= size_t(stepMaxDrawings)))
            break;
    }
    // A break that falls on the last drawing counts as finished: a file of 16 drawings goes on to
    // Append without ever showing a bar.
    if (m_next < m_drawings.size()) {
        if (!m_progress) {
            auto *bar = new QProgressDialog(QStringLiteral("Ziehungen werden ausgewertet …"),
                                            QStringLiteral("Abbrechen"), 0, total(), widgets().Lottsave);
            bar->setWindowTitle(QStringLiteral("Ziehungen importieren"));
            // QProgressDialog::setValue() processes events when the dialog is modal, which could
            // re-enter the import from within a step; a non-modal one does not.
            bar->setWindowModality(Qt::NonModal);
            bar->setMinimumDuration(0);
            bar->setAutoClose(false);
            bar->setAutoReset(false);
            QObject::connect(bar, &QProgressDialog::canceled, bar, [this] { cancel(); });
            QObject::connect(bar, &QDialog::rejected, bar, [this] { cancel(); }); // Escape
            m_progress = bar;
            bar->show();
        }
        m_progress->setLabelText(QStringLiteral("Ziehungen werden ausgewertet: %1 von %2").arg(m_next).arg(total()));
        m_progress->setValue(int(m_next));
        return;
    }
    m_stage = Stage::Append;
}

// Nothing has to be undone: until append() runs, the results are held in members only.
void ArchivImport::cancel() { stop(); }

void ArchivImport::hideProgress()
{
    if (m_progress) {
        m_progress->hide();
        // Deferred because cancel() can be called from a signal of this very bar, which must
        // outlive its own emission. Clearing the pointer makes a second signal harmless.
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}

// Drawings, lines and stage stay as they are; the next start() sets them anew.
void ArchivImport::stop()
{
    m_running = false;
    hideProgress();
}

void ArchivImport::append()
{
    hideProgress(); // from here on the import is not cancelled any more
    TLottsave *w = widgets().Lottsave;
    archive::ArchivState &a = archive::archiv();

    // Left out: drawings the archive holds already, and repeats within the file.
    const QStringList list = w->SaveBox->items();
    // The length is compared as well as the counter, so a list that changed with the counter back
    // at its old value is still noticed if its size differs.
    if (a.archivChanges != m_knownChanges || list.size() != m_knownCount) {
        m_known.clear();
        for (const QString &line : list)
            m_known.insert(archive::drawingKey(line), archive::splitListLine(line).stamp);
    }
    QStringList added;
    m_duplicates = 0;
    m_quoten.clear();
    m_quotenStand = QuotenStand::Keine;
    const std::vector<int> repeats = archive::repeatOf(m_drawings);
    for (size_t i = 0; i < m_drawings.size(); ++i) {
        const archive::DrawingKey key = archive::drawingKey(m_drawings[i]);
        QString stamp;
        // A drawing held by the archive and standing on two lines of the file comes here twice,
        // but raises m_duplicates once; the second line is the repeat that summary() counts.
        if (const auto known = m_known.constFind(key); known != m_known.cend()) {
            // A repeat within the file is counted by summary(), whether its first was new or not.
            if (repeats[i] < 0)
                ++m_duplicates;
            stamp = *known; // a second import fills in the Quoten of the line archived before
        } else {
            const QString &line = m_lines[qsizetype(i)];
            stamp = archive::splitListLine(line).stamp;
            // Entered at once, so that a later repeat in the file finds this stamp and puts its
            // Quoten under the same line.
            m_known.insert(key, stamp);
            added.append(line);
        }
        if (!m_drawings[i].quoten.leer())
            m_quoten.emplace_back(stamp, m_drawings[i].quoten);
    }
    m_taken = int(added.size());

    // Checked before the list is touched, so refusing needs no undoing. Reaching the limit exactly
    // is allowed.
    if (list.size() + added.size() > archive::maxArchivRows) {
        stop();
        ui::messageDlg(QStringLiteral("Nichts importiert: das Archiv hätte danach %1 Ziehungen, ein Archiv-File "
                                      "mit mehr als %2 Ziehungen kann nicht mehr geladen werden.")
                           .arg(list.size() + added.size())
                           .arg(archive::maxArchivRows),
                       ui::MsgType::Warning, ui::Ok);
        return;
    }
    if (added.isEmpty()) {
        stop();
        saveQuoten(); // the archive is unchanged; only Quoten may be new
        report(0);
        return;
    }

    // `list` is a copy from before addItems(), so its size still gives the row at which the new
    // lines begin.
    const int before = int(list.size());
    w->SaveBox->list()->addItems(added); // keeps the user's selection
    archive::appendToSections(a.archSections, a.sectionEnd, before, int(added.size()));
    // save() takes a counter above zero after saving as the sign that nothing was written.
    a.archivChanges = ui::checkedAdd(a.archivChanges, int(added.size()));
    w->SaveBox->setItemIndex(w->SaveBox->count() - 1);
    // The period of the chart, as the next load will give it.
    a.firstStamp = archive::splitListLine(w->SaveBox->itemText(0)).stamp;
    a.lastStamp = archive::splitListLine(added.back()).stamp;
    // A single drawing spans no period, so the caption is left alone.
    if (w->SaveBox->count() >= 2)
        w->gezLabel2->setCaption(QLatin1Char(' ') + a.firstStamp + QStringLiteral(" - ") + a.lastStamp);
    m_stage = Stage::Refresh;
}

void ArchivImport::save()
{
    // Cleared before a box can open, so that step() does nothing meanwhile and a failed save is
    // not repeated by the scheduler.
    stop();
    const archive::ArchivState &a = archive::archiv();
    // A failure is reported as by every save and leaves the file as it was; the drawings
    // stay in the list, unsaved, for another try.
    if (!ui::guard([&] { archive::saveArchiv(m_archivFile, widgets().Lottsave->SaveBox->items()); }))
        return;
    // The Quoten are held back too, so that their file gets no entries for drawings the archive
    // file lacks.
    if (a.archivChanges > 0)
        return; // not saved: claimArchiv has said why
    saveQuoten();
    report(m_taken);
}

bool ArchivImport::saveQuoten()
{
    // m_quotenStand stays at Keine, and the summary says nothing about Quoten.
    if (m_quoten.empty())
        return true;
    // Fields the file leaves empty keep what the Quoten file knew (typed in by hand, say).
    const bool ok = ui::guard([&] {
        // Opening, merging and saving share one guard, so an error in any of them ends as
        // QuotenStand::Fehler.
        geld::QuotenDatei datei(geld::quotenDateiFuer(m_archivFile));
        for (const auto &[stamp, neu] : m_quoten) {
            geld::ZiehungsQuoten q = datei.lesen(stamp);
            // Index 0 is left out of the merge.
            for (size_t c = 1; c < q.quote.size(); ++c)
                if (neu.quote[c])
                    q.quote[c] = neu.quote[c];
            if (!neu.spiel77.isEmpty())
                q.spiel77 = neu.spiel77;
            if (!neu.super6.isEmpty())
                q.super6 = neu.super6;
            // Can only switch the mark on; a file without it does not clear a stored one.
            if (neu.jackpot77)
                q.jackpot77 = neu.jackpot77;
            datei.schreiben(stamp, q);
        }
        datei.save();
    });
    m_quotenStand = ok ? QuotenStand::Gespeichert : QuotenStand::Fehler;
    return ok;
}

void ArchivImport::report(int taken) const
{
    ui::messageDlg(summary(taken, m_duplicates),
                   m_fehler.empty() && m_zellen.empty() && m_ohneSuperzahl.empty() ? ui::MsgType::Information
                                                                                   : ui::MsgType::Warning,
                   ui::Ok);
}

QString ArchivImport::summary(int taken, int duplicates) const
{
    QStringList out;
    out << QStringLiteral("Ziehungen importieren aus ") + QFileInfo(m_csvFile).fileName() + QLatin1Char(':');
    out << ziehungen(taken) + QStringLiteral(" ins Archiv übernommen");
    if (duplicates > 0)
        out << ziehungen(duplicates) + QStringLiteral(" schon im Archiv, nicht doppelt übernommen");
    // Repeats within the file depend on the file alone: counted from its drawings for every box.
    const std::vector<int> repeats = archive::repeatOf(m_drawings);
    // Counts the repeats, not the drawings concerned: one drawing on three lines gives 2.
    if (const auto n = std::count_if(repeats.begin(), repeats.end(), [](int first) { return first >= 0; }); n > 0)
        out << ziehungen(n) + QStringLiteral(" doppelt in der Datei, nicht doppelt übernommen");
    if (m_quotenStand == QuotenStand::Gespeichert)
        out << QStringLiteral("Quoten für ") + ziehungen(qsizetype(m_quoten.size()))
                   + QStringLiteral(" gespeichert in ") + QFileInfo(geld::quotenDateiFuer(m_archivFile)).fileName();
    else if (m_quotenStand == QuotenStand::Fehler)
        out << QStringLiteral("Die Quoten von ") + ziehungen(qsizetype(m_quoten.size()))
                   + QStringLiteral(" konnten nicht gespeichert werden");
    if (!m_ohneSuperzahl.empty())
        out << ziehungen(qsizetype(m_ohneSuperzahl.size()))
                   + QStringLiteral(" ohne Superzahl nicht übernommen (das Archiv speichert jede Ziehung mit "
                                    "Superzahl), Zeile ")
                   + zeilenText(m_ohneSuperzahl);
    if (!m_fehler.empty())
        fehlerListe(out,
                    m_fehler.size() == 1 ? QStringLiteral("1 fehlerhafte Zeile übergangen:")
                                         : QStringLiteral("%1 fehlerhafte Zeilen übergangen:").arg(m_fehler.size()),
                    m_fehler);
    if (!m_zellen.empty())
        fehlerListe(out,
                    m_zellen.size() == 1
                        ? QStringLiteral("1 Wert nicht gelesen, die Ziehung zählt ohne ihn:")
                        : QStringLiteral("%1 Werte nicht gelesen, die Ziehungen zählen ohne sie:").arg(m_zellen.size()),
                    m_zellen);
    return out.join(crlf);
}

} // namespace lotto
