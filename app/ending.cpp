/*
 * Keeps drawings that are in the archive window's list but not yet in the archive file from being
 * dropped unnoticed. The list is compared with the last load or save, and the outcome decides
 * between asking, saving and writing a recovery file. Endings that may show a dialog go through
 * mayDropUnsavedArchiv; signals and silent session ends go through writeRecoveryNow. Both share
 * the snapshot archiv().settled, so a list already discarded or written out is not dealt with
 * again until it changes. At the next start offerRecovery reads the recovery file and feeds its
 * lines through the same append and save steps.
 */
#include "app/ending.h"

#include "app/lotto.h"
#include "app/state.h"
#include "app/widgets.h"
#include "archive/lottosav.h"
#include "archive/ziehungcsv.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSet>
#include <QSocketNotifier>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lotto {

namespace {

QStringList listLines()
{
    const TLottsave *w = widgets().Lottsave;
    return w ? w->SaveBox->items() : QStringList();
}

// Compares the whole list, order included, with the snapshot. After "Verwerfen" with rows A and B,
// the same A and B pass silently; adding C makes the lists differ and the question comes back.
bool settledAlready(const archive::Unsaved &u)
{
    const std::optional<QStringList> &d = archive::archiv().settled;
    return u.changed && d && *d == listLines();
}

} // namespace

archive::Unsaved unsavedArchiv() { return archive::unsavedOf(listLines()); }

QString ziehungenText(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 Ziehung") : QStringLiteral("%1 Ziehungen").arg(n);
}

void loadArchivIntoWindow(const QString &fileName)
{
    // Used without a null check: the archive window must exist before this is called.
    TLottsave *w = widgets().Lottsave;
    const archive::ArchivList list = archive::loadArchiv(fileName);
    w->showArchiv(list, fileName);
    w->refreshStatistik(true);
}

void loadBeforeTheFirstSave()
{
    const QString &archivfile = state().archivfile;
    if (archive::archiv().loaded || !QFileInfo::exists(archivfile))
        return;
    // Taken before the load, which puts the file's rows in place of the list. With A and B in the
    // file and B and C in the list, the result is A, B, C.
    const QStringList before = listLines();
    loadArchivIntoWindow(archivfile);
    appendToArchivList(before);
}

int appendToArchivList(const QStringList &lines)
{
    TLottsave *w = widgets().Lottsave;
    if (!w || lines.isEmpty())
        return 0;
    const QStringList list = w->SaveBox->items();
    QSet<QString> known(list.cbegin(), list.cend());
    QStringList added;
    for (const QString &line : lines)
        if (!known.contains(line)) {
            // Inserting here also drops repeats within the incoming lines: a list holding A, given
            // B, A, B, gains one B and the result is 1.
            known.insert(line);
            added.append(line);
        }
    if (added.isEmpty())
        return 0;
    archive::ArchivState &a = archive::archiv();
    // The old row count is the index of the first new row. With 10 rows and 3 added,
    // appendToSections gets 10 and 3.
    const int before = int(list.size());
    w->SaveBox->list()->addItems(added);
    archive::appendToSections(a.archSections, a.sectionEnd, before, int(added.size()));
    // Counts the rows really added, not the lines offered, so an append of known rows leaves the
    // archive unchanged.
    a.archivChanges = ui::checkedAdd(a.archivChanges, int(added.size()));
    w->SaveBox->setItemIndex(w->SaveBox->count() - 1);
    w->refreshStatistik(true);
    return int(added.size());
}

bool saveArchivList()
{
    loadBeforeTheFirstSave();
    archive::saveArchiv(state().archivfile, listLines());
    // The answer comes from comparing again after the save, so a save that returned without
    // storing the list gives false.
    return !unsavedArchiv().changed;
}

bool mayDropUnsavedArchiv(const QString &beforeWhat)
{
    const archive::Unsaved u = unsavedArchiv();
    // The question depends on the changed flag, not on the number of drawings, so it can also
    // appear with a count of 0.
    if (!u.changed || settledAlready(u))
        return true;
    const QString text = QStringLiteral("Das Archiv enthält ungespeicherte Änderungen (") + ziehungenText(u.drawings)
                         + QStringLiteral("). Vor dem ") + beforeWhat + QStringLiteral(" speichern?");
    switch (ui::messageDlg(text, ui::MsgType::Confirmation, ui::Save | ui::Discard | ui::Cancel)) {
    case ui::Save:
        return saveArchivList();
    case ui::Discard:
        // Neither the list nor the file is touched; the snapshot alone silences later endings and
        // keeps writeRecoveryNow from saving these rows.
        archive::archiv().settled = listLines();
        return true;
    default:
        return false;
    }
}

bool writeRecoveryNow()
{
    const archive::Unsaved u = unsavedArchiv();
    // A change that leaves no lines to recover counts as success and writes no file, unlike
    // mayDropUnsavedArchiv, which would still ask.
    if (u.lines.isEmpty() || settledAlready(u))
        return true;
    const QString &archivfile = state().archivfile;
    try {
        archive::writeRecovery(archivfile, u.lines);
        // Set after the write, so that a failed one leaves the list unsettled and a later ending
        // tries again.
        archive::archiv().settled = listLines();
        return true;
    } catch (const ui::RuntimeError &e) {
        std::fprintf(stderr, "kugelkontor: %s: %s\n", qUtf8Printable(archive::recoveryFileName(archivfile)),
                     qUtf8Printable(e.text()));
        return false;
    }
}

void offerRecovery()
{
    const auto &s = state();
    if (!s.archivOn || !widgets().Lottsave)
        return;
    const QString name = archive::recoveryFileName(s.archivfile);
    QStringList lines;
    try {
        lines = archive::readRecovery(s.archivfile);
    } catch (const ui::RuntimeError &e) {
        // The unreadable file is left in place, and the program starts without its drawings.
        ui::messageDlg(QStringLiteral("Die nicht gespeicherten Ziehungen in ") + name
                           + QStringLiteral(" können nicht gelesen werden (") + e.text() + QStringLiteral(")."),
                       ui::MsgType::Warning, ui::Ok);
        return;
    }
    if (lines.isEmpty()) {
        if (QFileInfo(name).isFile())
            QFile::remove(name); // nothing in it to offer
        return;
    }
    const QString question = ziehungenText(lines.size())
                             + QStringLiteral(" der letzten Sitzung wurden nicht gespeichert. Ins Archiv übernehmen?");
    switch (ui::messageDlg(question, ui::MsgType::Confirmation, ui::Yes | ui::No)) {
    case ui::Yes: {
        // Into the archive file's drawings; a second Kugelkontor holding it says so, and the
        // drawings stay in the list and in the file for the next try.
        if (QFileInfo::exists(s.archivfile))
            loadArchivIntoWindow(s.archivfile);
        // Lines that the archive already holds are skipped, so a repeated recovery after a failed
        // attempt adds no duplicates.
        appendToArchivList(lines);
        // The recovery file may be the last lasting copy of these drawings, so it goes after the
        // save is confirmed, not before.
        if (saveArchivList())
            QFile::remove(name);
        break;
    }
    case ui::No:
        QFile::remove(name);
        break;
    default:
        break;
    }
}

bool endOfSession(bool interactionAllowed)
{
    if (interactionAllowed)
        return mayDropUnsavedArchiv(QStringLiteral("Beenden"));
    // The result is not used: without a dialog the session's end is not held up, and a failed
    // write shows on stderr.
    writeRecoveryNow();
    return true;
}

void endBySignal()
{
    // Comes first, so the unsaved rows are on disk before the archive lock is given up and the
    // loop is told to stop.
    writeRecoveryNow();
    archive::releaseArchivLock();
    // Leaves every loop, an open dialog's too; an end before the loop runs ends it at once.
    ui::Application::instance().terminate();
}

#ifdef Q_OS_UNIX
namespace {
// The handler writes to the first end and the notifier reads from the second; -1 means that no
// pair exists yet.
int g_signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int)
{
    // The value carries no meaning; the byte's arrival is what wakes the loop.
    const char byte = 1;
    // Only what is safe in a signal handler: the loop takes it from here.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[0], &byte, 1);
}
} // namespace
#endif

void installEndHandlers()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &manager) {
        // Starts as true so that an error which keeps endOfSession from answering does not cancel
        // the logout.
        bool goOn = true;
        ui::guard([&] { goOn = endOfSession(manager.allowsInteraction()); });
        if (!goOn)
            manager.cancel();
        // Tells the session manager that interaction is over, after a cancel as well, so other
        // programs can have their turn.
        manager.release();
    });
#ifdef Q_OS_UNIX
    // A pair that already exists is kept. If none can be made, the signals keep their previous
    // handling.
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char byte = 0;
        // Takes one byte for each activation; left unread, it would make the notifier fire again
        // and again.
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[1], &byte, 1);
        ui::guard(endBySignal);
    });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal resume where possible instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // Comes last, when the sockets and the notifier are ready, so the handler has a valid
    // descriptor to write to.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
#endif
}

} // namespace lotto
