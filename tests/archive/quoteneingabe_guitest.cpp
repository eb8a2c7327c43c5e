// "Quoten und Gewinnzahlen eingeben …" of the archive list: the window that keeps the
// Quoten, the Spiel 77 and Super 6 numbers and the jackpot of one drawing in the Quoten file
// beside the archive.

#include "../test_files.h"
#include "archive_fixture.h"

#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "archive/quoteneingabe.h"
#include "geld/quoten.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QTimer>

namespace {

// Drives the input window against a real archive of two drawings and checks what ends up on disk.
// A test loads the archive, may put Quoten into the file beside it, opens the window for a list
// line, types into the fields and then saves or cancels. Results are read back through a new
// QuotenDatei or as raw bytes, so the window's own state is not taken as proof. A save that is
// refused or fails has to leave the file as it was and the window open with the typed text. The
// dialog log is emptied after loading, so what it holds later comes from the steps under test.
QString q(const char *text) { return QString::fromUtf8(text); }

const QString stamp1 = q("03.01.2024-00:00:00");
const QString stamp2 = q("06.01.2024-21:14:07");

class QuotenWindowTest : public ArchiveProgramTest {
protected:
    TQuotenEingabe *qw() const { return win()->Quoteneingabe.get(); }
    // Derived from the archive's path at each call, so it is only meaningful once that path is set
    // in the state.
    QString quotenFile() const { return geld::quotenDateiFuer(st().archivfile); }

    void loadArchive()
    {
        writeFile(q("tessaro.arch"),
                  {q("[archiv1]"),
                   q("save-") + stamp1 + q("=14 25 28 32 36 49  4     0   0   0   0   0   0   0   0   0"),
                   q("save-") + stamp2 + q("= 3  5 14 18 34 47  7     0   0   0   0   0   0   0   0   0")});
        main()->Archivladen1->trigger();
        ASSERT_EQ(box()->count(), 2);
        dialogs.clear();
    }
    // Opens the file anew on each call, so the answer comes from what was saved and not from an
    // object that a test still holds.
    geld::ZiehungsQuoten stored(const QString &stamp) const { return geld::QuotenDatei(quotenFile()).lesen(stamp); }
    // schreiben alone is not enough here: save has to follow before the local object goes away.
    // Sections of other stamps stay, which lets a test call this once per drawing.
    void store(const QString &stamp, const geld::ZiehungsQuoten &quoten)
    {
        geld::QuotenDatei datei(quotenFile());
        datei.schreiben(stamp, quoten);
        datei.save();
    }
    // Puts the twelve texts in a fixed order: classes 1 to 9, Spiel 77, Super 6, jackpot. The
    // expected lists rely on it; class c is at position c - 1, since quoteEdit is indexed by class
    // and its entry 0 is left out.
    QStringList fields() const
    {
        QStringList out;
        for (int c = 1; c <= 9; ++c)
            out << qw()->quoteEdit[size_t(c)]->text();
        return out << qw()->spiel77Edit->text() << qw()->super6Edit->text() << qw()->jackpotEdit->text();
    }
};

TEST_F(QuotenWindowTest, ShowsTheDrawingAndTheQuotenOfTheFileAndSavesWhatIsTyped)
{
    loadArchive();
    geld::ZiehungsQuoten before;
    // Amounts are in cents: 123456780 shows as 1234567,80 and 1230 as 12,30, with a decimal comma
    // and no dots between thousands.
    before.quote[2] = 123456780;
    before.quote[8] = 1230;
    before.spiel77 = q("1234567");
    store(stamp1, before);
    geld::ZiehungsQuoten other;
    other.quote[1] = 99;
    store(stamp2, other);

    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    ASSERT_TRUE(qw()->isVisible());
    EXPECT_EQ(qw()->caption(), q("Quoten der Ziehung vom 03.01.2024"));
    EXPECT_EQ(qw()->ZahlenLabel->caption(), q(" Gezogene Zahlen: 14 25 28 32 36 49   Superzahl: 4"));
    EXPECT_EQ(qw()->quoteLabel[1]->caption(), q("Gwkl 1:  6 Richtige + Superzahl"));
    EXPECT_EQ(fields(), (QStringList{q(""), q("1234567,80"), q(""), q(""), q(""), q(""), q(""), q("12,30"), q(""),
                                     q("1234567"), q(""), q("")}));
    // The fixed amount is only a placeholder. The field's text stays empty, as the list above
    // checks, so an amount from the settings is not mistaken for one kept in the file.
    EXPECT_EQ(qw()->quoteEdit[9]->edit()->placeholderText(), q("fest: 6,00 €")) << "the Quote of the settings";

    // Each line is a different way of typing: an emptied field, dots between thousands, whole
    // euros without cents, a space within the number, and a euro sign at the end. They are to
    // arrive as no value, 123456, 600, "123456" and 200000000.
    qw()->quoteEdit[2]->setText(q(""));
    qw()->quoteEdit[3]->setText(q("1.234,56"));
    qw()->quoteEdit[9]->setText(q("6"));
    qw()->super6Edit->setText(q("123 456"));
    qw()->jackpotEdit->setText(q("2.000.000,00 €"));
    EXPECT_TRUE(qw()->SpeichernClick());

    EXPECT_TRUE(dialogs.log.empty()) << messages().join(q(" | ")).toStdString();
    EXPECT_FALSE(qw()->isVisible());
    // Class 2 is left at its default because its field was emptied; class 8 and Spiel 77 were not
    // touched and have to be written back unchanged.
    geld::ZiehungsQuoten after;
    after.quote[3] = 123456;
    after.quote[8] = 1230;
    after.quote[9] = 600;
    after.spiel77 = q("1234567");
    after.super6 = q("123456");
    after.jackpot77 = 200000000;
    EXPECT_EQ(stored(stamp1), after) << "an emptied field is not known any more";
    EXPECT_EQ(stored(stamp2), other) << "the other drawing's section stays";

    // The other line opens with its own values, and the first again with what was saved.
    ASSERT_TRUE(win()->QuotenEingebenClick(1));
    EXPECT_EQ(qw()->caption(), q("Quoten der Ziehung vom 06.01.2024"));
    EXPECT_EQ(qw()->quoteEdit[1]->text(), q("0,99"));
    EXPECT_EQ(qw()->super6Edit->text(), q(""));
    qw()->AbbrechenClick();
    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    // The texts come back in the window's own form, not as typed: 1.234,56 has lost its dot, 6 has
    // become 6,00, and the jackpot has lost dots and euro sign.
    EXPECT_EQ(fields(), (QStringList{q(""), q(""), q("1234,56"), q(""), q(""), q(""), q(""), q("12,30"), q("6,00"),
                                     q("1234567"), q("123456"), q("2000000,00")}));
}

TEST_F(QuotenWindowTest, ANewQuotenFileOutlivesTheLoadAndSaveOfTheArchive)
{
    loadArchive();
    // Makes sure that the save below creates the file, and does not merely change one that was
    // there.
    ASSERT_FALSE(QFileInfo::exists(quotenFile()));
    ASSERT_TRUE(win()->QuotenEingebenClick(1));
    EXPECT_EQ(fields(), QStringList(12, QString())) << "nothing known yet";
    qw()->quoteEdit[6]->setText(q("45,60"));
    qw()->spiel77Edit->setText(q("0012345"));
    ASSERT_TRUE(qw()->SpeichernClick());
    EXPECT_EQ(QFileInfo(quotenFile()).fileName(), q("tessaro.quoten"));
    EXPECT_EQ(QFileInfo(quotenFile()).absolutePath(), QFileInfo(st().archivfile).absolutePath());

    // Saving writes the archive out again. The Quoten are in a file of their own, so they have to
    // come through this and the second load unchanged.
    main()->Archivladen1->trigger();
    main()->Archivspeichern1->trigger();
    main()->Archivladen1->trigger();
    ASSERT_EQ(box()->count(), 2);

    ASSERT_TRUE(win()->QuotenEingebenClick(1));
    EXPECT_EQ(qw()->quoteEdit[6]->text(), q("45,60"));
    EXPECT_EQ(qw()->spiel77Edit->text(), q("0012345")) << "leading zeros are digits of the number";
    EXPECT_TRUE(dialogs.log.empty()) << messages().join(q(" | ")).toStdString();
}

// One row of the table: the field to fill, the bad text, and the message without its closing line,
// which the test adds. The name becomes part of the test's name, so it may hold only letters and
// digits.
struct BadInput {
    const char *name;
    int field; // 1..9 a class, 10 Spiel 77, 11 Super 6, 12 the jackpot
    const char *text;
    const char *message;
};

class QuotenBadInputTest : public QuotenWindowTest, public ::testing::WithParamInterface<BadInput> {
protected:
    // Turns the table's number into the edit field. The last branch takes whatever is above 11, so
    // a new number needs a branch of its own before it.
    ui::Edit *field(int i) const
    {
        return i <= 9    ? qw()->quoteEdit[size_t(i)]
               : i == 10 ? qw()->spiel77Edit
               : i == 11 ? qw()->super6Edit
                         : qw()->jackpotEdit;
    }
};

TEST_P(QuotenBadInputTest, IsNamedAndNothingIsWritten)
{
    const BadInput &c = GetParam();
    loadArchive();
    geld::ZiehungsQuoten before;
    before.quote[4] = 500000;
    store(stamp1, before);
    // Kept as raw bytes, so that even a rewrite with equal values but another layout would be
    // noticed.
    const QByteArray file = testfiles::readBytes(quotenFile());
    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    qw()->quoteEdit[1]->setText(q("1.000.000")); // a good value beside the bad one
    field(c.field)->setText(q(c.text));

    EXPECT_FALSE(qw()->SpeichernClick());

    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Error);
    EXPECT_EQ(dialogs.log[0].text, q(c.message) + q("\r\nEs wurde nichts gespeichert."));
    EXPECT_EQ(testfiles::readBytes(quotenFile()), file);
    EXPECT_TRUE(qw()->isVisible());
    EXPECT_EQ(field(c.field)->text(), q(c.text)) << "left for the user to correct";
}

// A dot is accepted before groups of three digits, as in the 1.000.000 typed beside each bad
// value. Before two digits, as in 4711.50, it could be meant as a decimal point and is refused
// with a message of its own. The two lottery numbers need their exact length, so one digit too
// few, one too many and a letter are each tried.
INSTANTIATE_TEST_SUITE_P(
    Table, QuotenBadInputTest,
    ::testing::Values(
        BadInput{"Word", 2, "viel",
                 "Gewinnklasse 2: „viel“ ist kein Betrag in Euro. Bitte zum Beispiel 1.234,56 eingeben oder das Feld "
                 "leer lassen."},
        BadInput{"ThreeDecimals", 5, "12,345",
                 "Gewinnklasse 5: „12,345“ ist kein Betrag in Euro. Bitte zum Beispiel 1.234,56 eingeben oder das "
                 "Feld leer lassen."},
        BadInput{"AmbiguousDot", 4, "4711.50",
                 "Gewinnklasse 4: „4711.50“ ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: 4711,50). Bitte "
                 "zum Beispiel 1.234,56 eingeben oder das Feld leer lassen."},
        BadInput{"Negative", 9, "-6,00",
                 "Gewinnklasse 9: „-6,00“ ist kein Betrag in Euro. Bitte zum Beispiel 1.234,56 eingeben oder das "
                 "Feld leer lassen."},
        BadInput{"Spiel77SixDigits", 10, "123456", "Spiel 77: „123456“ ist keine Gewinnzahl. Sie hat genau 7 Ziffern."},
        BadInput{"Super6SevenDigits", 11, "1234567",
                 "Super 6: „1234567“ ist keine Gewinnzahl. Sie hat genau 6 Ziffern."},
        BadInput{"Super6Letters", 11, "12345a", "Super 6: „12345a“ ist keine Gewinnzahl. Sie hat genau 6 Ziffern."},
        BadInput{"Jackpot", 12, "1,2,3",
                 "Spiel-77-Jackpot: „1,2,3“ ist kein Betrag in Euro. Bitte zum Beispiel 1.234,56 eingeben oder das "
                 "Feld leer lassen."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QuotenWindowTest, AFailedWriteKeepsTheOldFileAndWhatWasTyped)
{
    loadArchive();
    geld::ZiehungsQuoten before;
    before.quote[4] = 500000;
    store(stamp1, before);
    const QByteArray file = testfiles::readBytes(quotenFile());
    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    qw()->quoteEdit[4]->setText(q("7.000,00"));

    {
        // The fault lasts only as long as this block, so the save at the end of the test runs
        // without it. One failure counted shows that the write was really tried, and not repeated.
        testfiles::ScopedWriteFault fault(ui::WriteStep::Flush, quotenFile());
        EXPECT_FALSE(qw()->SpeichernClick());
        EXPECT_EQ(fault.failures(), 1);
    }

    EXPECT_EQ(testfiles::readBytes(quotenFile()), file);
    EXPECT_EQ(runtimeErrors(),
              QStringList{q("E/A-Fehler 101\r\nDie Datei ") + QFileInfo(quotenFile()).absoluteFilePath()
                          + q(" konnte nicht geschrieben werden; die bisherige Datei bleibt unverändert.")});
    EXPECT_TRUE(qw()->isVisible());
    EXPECT_EQ(qw()->quoteEdit[4]->text(), q("7.000,00"));

    // The next try, with room on the disk again, writes it.
    EXPECT_TRUE(qw()->SpeichernClick());
    // Nothing is typed again before this save: the 7.000,00 left in the window is what arrives as
    // 700000 cents.
    EXPECT_EQ(stored(stamp1).quote[4], 700000);
}

TEST_F(QuotenWindowTest, AnArchiveHeldByAnotherKugelkontorGetsNoQuoten)
{
    // Taken before the archive is loaded and held to the end of the test, as the destructor of
    // QLockFile releases it. With a timeout of 0, tryLock does not wait.
    QLockFile other(path(q("tessaro.arch.lock")));
    ASSERT_TRUE(other.tryLock(0));
    loadArchive();
    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    qw()->quoteEdit[1]->setText(q("1.000.000"));

    EXPECT_FALSE(qw()->SpeichernClick());

    EXPECT_FALSE(QFileInfo::exists(quotenFile()));
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Warning);
    EXPECT_TRUE(dialogs.log[0].text.startsWith(q("Archiv-File ") + st().archivfile
                                               + q(" wird von einem anderen Kugelkontor benutzt!")))
        << dialogs.log[0].text.toStdString();
    EXPECT_TRUE(qw()->isVisible());
}

TEST_F(QuotenWindowTest, ALineThatIsNoDrawingGetsAMessageInsteadOfTheWindow)
{
    loadArchive();
    // Changes only the text in the list, not the archive file. Three numbers are left where six
    // and the Superzahl are needed.
    box()->setItemText(1, stamp2 + q(" 3 5 14"));

    EXPECT_FALSE(win()->QuotenEingebenClick(1));

    EXPECT_FALSE(qw()->isVisible());
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text, q("Für diese Reihe können keine Quoten eingegeben werden: sie ist keine gültige "
                                     "Ziehung (3 statt 7 Zahlen)."));
    EXPECT_FALSE(QFileInfo::exists(quotenFile()));
}

TEST_F(QuotenWindowTest, EscapeClosesWithoutWritingAndReturnSaves)
{
    loadArchive();
    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    qw()->quoteEdit[1]->setText(q("1.000.000"));
    EXPECT_TRUE(qw()->keyDown(Qt::Key_Escape, 0));
    EXPECT_FALSE(qw()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(quotenFile()));

    // Opening the window again shows whether Escape really dropped the input: the field is empty,
    // because the file never got the amount.
    ASSERT_TRUE(win()->QuotenEingebenClick(0));
    EXPECT_EQ(qw()->quoteEdit[1]->text(), q("")) << "filled from the file again";
    qw()->quoteEdit[1]->setText(q("1.000.000"));
    EXPECT_TRUE(qw()->keyDown(Qt::Key_Return, 0));
    EXPECT_FALSE(qw()->isVisible());
    EXPECT_EQ(stored(stamp1).quote[1], 100000000);
}

// The list's context menu offers the window for the line under the cursor, not the current one.
TEST_F(QuotenWindowTest, TheContextMenuOpensTheWindowForTheLineUnderTheCursor)
{
    loadArchive();
    // The current line is the first and the click goes to the second, so a window opened for the
    // current line would show the wrong stamp at the end.
    box()->setItemIndex(0);
    QListWidget *list = box()->list();
    win()->show();
    list->resize(600, 200);
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QStringList offered;
    // Queued before the signal is sent, because the menu keeps control in its own event loop until
    // it closes. The lambda runs inside that loop, so the locals it captures by reference are
    // still alive.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            if (!a->isSeparator()) {
                offered << a->text();
                // The Return key sent below triggers whichever action is active, so the wanted one
                // has to be made active first.
                if (a->text() == q("Quoten und Gewinnzahlen eingeben …"))
                    menu->setActiveAction(a);
            }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); // as a user picks it
        QApplication::sendEvent(menu, &enter);
    });
    emit list->customContextMenuRequested(at);

    // Filled by the lambda while the menu was open; an empty list here would mean that it never
    // ran. Separators are left out.
    EXPECT_EQ(offered, (QStringList{q("Gewinnsummen der markierten Reihen"), q("Gewinnsummen eines Zeitraums …"),
                                    q("Quoten und Gewinnzahlen eingeben …")}));
    EXPECT_TRUE(qw()->isVisible());
    EXPECT_EQ(qw()->stempel(), stamp2);
}

} // namespace
