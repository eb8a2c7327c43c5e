// "Scheine bearbeiten …": tickets entered in the form and saved into the ticket file, read
// back by the program's own reader, and taken into the main window at once.

#include "program_fixture.h"

#include "../test_files.h"

#include "tickets/reader.h"
#include "tickets/scheinliste.h"
#include "ui/inifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <unistd.h>

namespace {

using tickets::Entwurf;
using tickets::EntwurfFehler;
using tickets::TScheinFormular;
using tickets::TScheinListe;
using tickets::ZahlenFeld;

QString q(const char *text) { return QString::fromUtf8(text); }

// The ticket file before: a comment, a ticket and a key the program does not know.
const QStringList vorher{q("# meine Scheine"),      q("[schein-1]"),         q("typ=normal"), q("name=alt"),
                         q("spiel-1= 1 2 3 4 5 6"), q("losnummer= 1234567"), q("farbe=blau"), QString()};

// Stands in for the user while the test reads the file: each diagnostic is noted and answered with
// Cancel. gelesen() then demands an empty list, so a file the reader has something to say about
// fails the test.
class Answers : public tickets::ReaderAnswers {
public:
    ui::Button answer(const tickets::Diagnostic &d) override
    {
        findings << d.text;
        return ui::Cancel;
    }
    QStringList findings;
};

// A ticket as the reader gives it: what the form must have written.
struct Gelesen {
    QString name;
    // 1 for a normal ticket, 2 for a system ticket, the values erwartet() derives from the form's
    // flag.
    int typ = 0;
    // A number, not text, so leading zeros drop out on both sides of a comparison: "0000009" is 9.
    // It stays 0 when the reader gives no sum row for the ticket.
    int losnummer = 0;
    bool spiel77 = false, super6 = false;
    int ziehungstage = 0;
    QDate ab, bis;
    QStringList spiele; // "code: numbers"
    // Compares member by member, and spiele as an ordered list. Both erwartet() and gelesen() must
    // therefore sort their games before a comparison.
    bool operator==(const Gelesen &) const = default;
};

// GoogleTest picks this operator up to print both tickets when an EXPECT_EQ on them fails.
std::ostream &operator<<(std::ostream &os, const Gelesen &g)
{
    return os << g.name.toStdString() << " typ " << g.typ << " los " << g.losnummer << " 77/S6 " << g.spiel77
              << g.super6 << " tage " << g.ziehungstage << " " << g.ab.toString().toStdString() << ".."
              << g.bis.toString().toStdString() << " [" << g.spiele.join(q("; ")).toStdString() << "]";
}

// Takes a copy, so the sort leaves the caller's numbers alone. Sorting makes the order of ticking
// irrelevant: 49, 3, 11 gives "3 11 49".
QString zahlenText(std::vector<int> z)
{
    std::sort(z.begin(), z.end());
    QStringList t;
    for (int v : z)
        t << QString::number(v);
    return t.join(QLatin1Char(' '));
}

// The form's ticket in the reader's terms.
Gelesen erwartet(const Entwurf &e)
{
    // Aggregate initialisation in the declaration order of Gelesen. A member added or moved there
    // has to be added or moved here and in gelesen() too.
    Gelesen g{e.name,         e.system ? 2 : 1, e.losnummer.toInt(), e.spiel77, e.super6,
              e.ziehungstage, e.gueltigAb,      e.gueltigBis,        {}};
    // System 0 is a plain game and gets code 6, its count of numbers; the others take the code the
    // reader uses for that system.
    for (const tickets::EntwurfSpiel &s : e.spiele)
        g.spiele << QString::number(s.system == 0 ? 6 : tickets::systemCode(s.system)) + q(": ") + zahlenText(s.zahlen);
    // A sort of strings, so "15: ..." would come before "6: ...". That does no harm, because
    // gelesen() sorts the same strings the same way.
    g.spiele.sort();
    return g;
}

// Each test starts from a running program that has read the ticket "alt". The helpers then look at
// a saved ticket from two sides: gelesen() reads the file afresh, while scheinNamen() asks the
// running program what it has loaded.
class ScheineBearbeiten : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig();
        writeFile(q("tessaro.src"), vorher);
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The start has to be finished before the dialog log is emptied. Only then do the tests
        // that expect exactly one entry in the log, or none, count just the boxes they caused
        // themselves.
        settle();
        waitIdle();
        dialogs.clear();
    }

    // Opens the list through the menu when it does not exist yet or is hidden, so a test may call
    // this at any point, also after a save, without opening the window first.
    TScheinListe *liste()
    {
        if (!main()->scheinListe() || !main()->scheinListe()->isVisible())
            main()->ScheineBearbeiten1->trigger();
        return main()->scheinListe();
    }
    // The form belongs to the list window. After a save, Escape or reject() the list no longer
    // hands it out, so a test calls this again for the next ticket.
    TScheinFormular *neu()
    {
        liste()->neuBtn->click();
        return liste()->formular();
    }
    // The index counts from 0, while the errors of the form number the games from 1. An index past
    // the last field throws from at() instead of reading beyond the end.
    static ZahlenFeld *feld(TScheinFormular *f, size_t i) { return f->spielFelder().at(i).feld; }
    // Each number is toggled, not set: one that is already ticked gets unticked. Tests that call
    // this twice on a field need distinct numbers.
    static void ankreuzen(TScheinFormular *f, size_t i, std::initializer_list<int> zahlen)
    {
        for (int z : zahlen)
            feld(f, i)->umschalten(z);
    }
    // Selects by the item's data, the system number j, not by its place in the box. With a j that
    // is not offered, findData() gives -1 and the box ends up with no selection.
    static void system(TScheinFormular *f, size_t i, int j)
    {
        QComboBox *box = f->spielFelder().at(i).system;
        box->setCurrentIndex(box->findData(j));
    }
    // A valid normal ticket.
    static void ausfuellen(TScheinFormular *f)
    {
        f->nameEdit->setText(q("Mein Schein"));
        // The last digit is the Superzahl, so this ticket shows "Superzahl: 1".
        f->losnummerEdit->setText(q("7654321"));
        ankreuzen(f, 0, {3, 11, 17, 25, 38, 49});
    }

    // Raw bytes, so a comparison also notices changed line ends.
    QByteArray datei() const { return testfiles::readBytes(path(q("tessaro.src"))); }
    // The tickets of the file as the program's reader reads them.
    std::vector<Gelesen> gelesen() const
    {
        Answers answers;
        const auto read = tickets::readScheinFile(answers, path(q("tessaro.src")), nullptr, tickets::ScheinTable{});
        EXPECT_TRUE(answers.findings.isEmpty()) << answers.findings.join(q(" | ")).toStdString();
        std::vector<Gelesen> out;
        // The table has fixed places counted from 1. Empty ones have the number 0 and are passed
        // over, so the result is dense: the first ticket of the file is at index 0.
        for (int t = 1; t <= tickets::maxScheine; ++t) {
            const tickets::TScheindata &s = read->Scheine[t];
            if (s.nummer == 0 || s.typ < 0)
                continue;
            Gelesen g{s.name, s.typ, 0, s.spiel77, s.super6, s.ziehungstage, s.gueltigAb, s.gueltigBis, {}};
            // The rows of all tickets share one table, so it is searched once per ticket for the
            // rows that belong to it.
            for (int r = 1; r <= read->spielAnz; ++r) {
                const tickets::TReihe &row = read->Spiele[r];
                // A sum row carries the ticket's index in column 3 and the Losnummer in column 4.
                // Game rows give their ticket through scheinIndex() instead.
                if (row.isSumme() && row[3] == t)
                    g.losnummer = row[4];
                if (!row.isSpiel() || row.scheinIndex() != t)
                    continue;
                // How many numbers a row holds follows from its code: a plain game has 6, the
                // VEW-System 12 has 9.
                const int n = tickets::factsOfCode(row.code())->laenge;
                std::vector<int> z;
                for (int i = 1; i <= n; ++i)
                    z.push_back(row.zahl(i));
                g.spiele << QString::number(row.code()) + q(": ") + zahlenText(z);
            }
            g.spiele.sort();
            out.push_back(g);
        }
        return out;
    }
    // The names of the tickets the main window shows now.
    QStringList scheinNamen() const
    {
        // Taken from the program's state and not from the file, so a ticket that is saved but not
        // yet read in is missing here.
        QStringList out;
        for (int t = 1; t <= tickets::maxScheine; ++t)
            if (st().Scheine[t].nummer != 0 && st().Scheine[t].typ > 0)
                out << st().Scheine[t].name;
        return out;
    }
    // The form is gone after a successful save, so callers take entwurf() beforehand and do not
    // touch f afterwards. A failed ASSERT in here leaves only this helper; the calling test goes
    // on.
    void speichern(TScheinFormular *f)
    {
        ASSERT_TRUE(f->speichernBtn->isEnabled()) << f->fehler().size();
        f->speichernBtn->click();
        // The save makes the program read the file again and rebuild its windows. Without waiting
        // for that, the checks on the state and the list would see the old tickets.
        settle();
        waitIdle();
    }
};

TEST_F(ScheineBearbeiten, TheListShowsTheTicketsOfTheFile)
{
    TScheinListe *l = liste();
    ASSERT_TRUE(l->isVisible());
    ASSERT_EQ(l->tabelle->rowCount(), 1);
    EXPECT_EQ(l->tabelle->item(0, 0)->text(), q("1"));
    EXPECT_EQ(l->tabelle->item(0, 1)->text(), q("alt"));
    EXPECT_EQ(l->tabelle->item(0, 3)->text(), q("1234567"));
    // The file names no drawing days for this ticket, and the reader then takes both.
    EXPECT_EQ(l->tabelle->item(0, 5)->text(), q("Mi + Sa"));
    EXPECT_TRUE(l->aendernBtn->isEnabled());
}

TEST_F(ScheineBearbeiten, ANormalTicketIsSavedAsTheReaderReadsItAndTakenIntoTheMainWindow)
{
    TScheinFormular *f = neu();
    ASSERT_NE(f, nullptr);
    ausfuellen(f);
    ankreuzen(f, 1, {1, 2, 3, 4, 5, 6});
    f->spiel77Box->setChecked(true);
    f->super6Box->setChecked(true);
    f->mittwochBox->setChecked(false);
    f->bisBox->setChecked(true);
    f->bisEdit->setDate(QDate(2027, 12, 31));
    EXPECT_EQ(f->superzahlLabel->text(), q("Superzahl: 1"));
    // Two rows at 120 each, plus 250 and 125 for the two extra games: 615 in all.
    EXPECT_EQ(f->reihenLabel->text(), q("2 Reihen, Einsatz je Ziehung: ") + geld::betragText(2 * 120 + 250 + 125));
    // Kept now, because saving closes the form.
    const Entwurf e = f->entwurf();
    speichern(f);

    EXPECT_FALSE(liste()->formular());
    const std::vector<Gelesen> tickets = gelesen();
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[1], erwartet(e));
    // The rest of the file stays as it was, line for line.
    EXPECT_TRUE(datei().startsWith(vorher.join(q("\r\n")).toUtf8())) << datei().toStdString();
    // Read again: the main window has the new ticket, and so has the list.
    EXPECT_EQ(scheinNamen(), (QStringList{q("alt"), q("Mein Schein")}));
    EXPECT_EQ(liste()->tabelle->rowCount(), 2);
}

TEST_F(ScheineBearbeiten, ASystemTicketIsSavedWithTheSystemOfEachGame)
{
    TScheinFormular *f = neu();
    f->nameEdit->setText(q("System"));
    f->losnummerEdit->setText(q("0000009"));
    f->systemKnopf->setChecked(true);
    ASSERT_EQ(f->spielFelder().size(), 4u);
    system(f, 0, 9); // VEW-System 12: 9 numbers
    ankreuzen(f, 0, {1, 5, 9, 13, 17, 21, 25, 29, 33});
    system(f, 1, 2); // Vollsystem 6 aus 8
    ankreuzen(f, 1, {2, 4, 6, 8, 10, 12, 14, 16});
    f->abBox->setChecked(true);
    f->abEdit->setDate(QDate(2027, 1, 6));
    // 28 rows of the Vollsystem and 12 of the VEW-System make 40, at 120 each 4800.
    EXPECT_EQ(f->reihenLabel->text(), q("40 Reihen, Einsatz je Ziehung: ") + geld::betragText(40 * 120));
    const Entwurf e = f->entwurf();
    speichern(f);

    const std::vector<Gelesen> tickets = gelesen();
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[1], erwartet(e));
    EXPECT_EQ(scheinNamen(), (QStringList{q("alt"), q("System")}));
    // Choosing 6 of 8 numbers gives 28 rows. They are counted under kind 8, the VEW rows under
    // kind 15.
    EXPECT_EQ(st().kindCount[8], 28);
    EXPECT_EQ(st().kindCount[15], 12);
}

// Twelve fields as on paper, up to 20 with "Weiteres Spiel", as many as the file allows.
TEST_F(ScheineBearbeiten, MoreThanTwelveGamesTakeFurtherFields)
{
    TScheinFormular *f = neu();
    ausfuellen(f);
    ASSERT_EQ(f->spielFelder().size(), 12u);
    // Games 2 to 12 get the first numbers 1 to 11, which keeps clear of the fixed 20 to 49. A
    // repeated number would be toggled off again and leave the game invalid.
    for (size_t i = 1; i < 12; ++i)
        ankreuzen(f, i, {int(i), 20, 30, 40, 45, 49});
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(f->weiteresSpielBtn->isEnabled());
        f->weiteresSpielBtn->click();
    }
    ASSERT_EQ(f->spielFelder().size(), 20u);
    EXPECT_FALSE(f->weiteresSpielBtn->isEnabled());
    // Ticks the last of the 20 fields and leaves the seven before it empty. The draft skips empty
    // fields, so 12 + 1 = 13 games remain.
    ankreuzen(f, 19, {1, 2, 3, 4, 5, 7});
    const Entwurf e = f->entwurf();
    ASSERT_EQ(e.spiele.size(), 13u);
    speichern(f);
    EXPECT_EQ(gelesen().at(1), erwartet(e));

    liste()->waehlen(1);
    liste()->aendernBtn->click();
    // The gap is not stored: the 13 games are shown one after the other, and 13 fields are enough
    // because that is more than the usual 12.
    EXPECT_EQ(liste()->formular()->spielFelder().size(), 13u);
}

TEST_F(ScheineBearbeiten, AChangedTicketReplacesItsOwnLines)
{
    TScheinListe *l = liste();
    l->waehlen(0);
    l->aendernBtn->click();
    TScheinFormular *f = l->formular();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->nameEdit->text(), q("alt"));
    EXPECT_EQ(feld(f, 0)->zahlen(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Unticks 6, and the next line ticks 40, so the game becomes 1 2 3 4 5 40 and is valid again.
    feld(f, 0)->umschalten(6);
    feld(f, 0)->umschalten(40);
    const Entwurf e = f->entwurf();
    speichern(f);

    const std::vector<Gelesen> tickets = gelesen();
    // Still one ticket: the changed one takes the place of the old one and is not added behind it.
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0], erwartet(e));
    EXPECT_TRUE(datei().startsWith("# meine Scheine\r\n")) << datei().toStdString();
    EXPECT_TRUE(datei().contains("farbe=blau\r\n")) << datei().toStdString();
}

// A ticket shown in the form and not touched is the ticket of the file: saving it changes
// nothing, and each game keeps its key.
TEST_F(ScheineBearbeiten, EveryTicketOfTheSampleShowsInTheFormAsItIs)
{
    const std::vector<Entwurf> muster = tickets::Scheindatei::laden(q(KK_TEST_DATA "/tickets/muster.src")).scheine();
    ASSERT_EQ(muster.size(), 3u);
    for (const Entwurf &e : muster) {
        SCOPED_TRACE(e.nummer);
        // The form is made directly, without the list and without the program's own ticket file,
        // since only the way from draft to form and back is tested.
        TScheinFormular f(st().geld.am({}));
        f.setEntwurf(e);
        EXPECT_TRUE(f.entwurf() == e);
        EXPECT_EQ(f.systemKnopf->isChecked(), e.system);
        // At least the fields of the paper form, 4 for a system ticket and 12 for a normal one,
        // and more if the ticket has more games.
        EXPECT_EQ(f.spielFelder().size(), std::max<size_t>(e.system ? 4 : 12, e.spiele.size()));
    }
}

TEST_F(ScheineBearbeiten, ADeletedTicketIsAskedForFirst)
{
    TScheinFormular *f = neu();
    ausfuellen(f);
    speichern(f);
    ASSERT_EQ(liste()->tabelle->rowCount(), 2);
    const QByteArray mitZwei = datei();

    liste()->waehlen(1);
    // The first round answers No: the question must name the ticket, and the file must stay the
    // same byte for byte.
    dialogs.answers = {ui::No};
    liste()->loeschenBtn->click();
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Confirmation);
    EXPECT_TRUE(dialogs.log[0].text.contains(q("Mein Schein"))) << dialogs.log[0].text.toStdString();
    EXPECT_EQ(datei(), mitZwei);

    dialogs.answers = {ui::Yes};
    liste()->loeschenBtn->click();
    settle();
    waitIdle();
    EXPECT_EQ(gelesen().size(), 1u);
    EXPECT_EQ(scheinNamen(), QStringList{q("alt")});
    EXPECT_EQ(liste()->tabelle->rowCount(), 1);
}

// Each mistake keeps "Speichern" off and is named at its own field, and at no other.
TEST_F(ScheineBearbeiten, EveryMistakeIsNamedAtItsField)
{
    using Feld = EntwurfFehler::Feld;
    struct Fall {
        const char *was;
        // Puts exactly one mistake into a form that was valid before, so whatever the form then
        // reports comes from this change.
        std::function<void(TScheinFormular *)> aendern;
        Feld feld;
        // The game the error belongs to, counted from 1; 0 when the error is not about a single
        // game. Field index 1 is therefore game 2.
        int spiel;
    };
    const std::vector<Fall> faelle{
        {"Losnummer of 6 digits", [](auto *f) { f->losnummerEdit->setText(q("123456")); }, Feld::Losnummer, 0},
        {"Losnummer with a letter", [](auto *f) { f->losnummerEdit->setText(q("12a4567")); }, Feld::Losnummer, 0},
        {"Losnummer of 8 digits", [](auto *f) { f->losnummerEdit->setText(q("12345678")); }, Feld::Losnummer, 0},
        {"no name", [](auto *f) { f->nameEdit->clear(); }, Feld::Name, 0},
        {"no game", [](auto *f) { feld(f, 0)->setZahlen({}); }, Feld::Spiel, 0},
        {"game of 5 numbers", [](auto *f) { feld(f, 0)->umschalten(49); }, Feld::Spiel, 1},
        {"second game of 7 numbers",
         [](auto *f) {
             ankreuzen(f, 1, {1, 2, 3, 4, 5, 6, 7});
         },
         Feld::Spiel, 2},
        {"no drawing day",
         [](auto *f) {
             f->mittwochBox->setChecked(false);
             f->samstagBox->setChecked(false);
         },
         Feld::Ziehungstage, 0},
        {"valid until before valid from",
         [](auto *f) {
             f->abBox->setChecked(true);
             f->abEdit->setDate(QDate(2027, 3, 1));
             f->bisBox->setChecked(true);
             f->bisEdit->setDate(QDate(2027, 2, 1));
         },
         Feld::Gueltigkeit, 0},
        {"VEW-System 12 with 8 numbers",
         [](auto *f) {
             f->systemKnopf->setChecked(true);
             system(f, 0, 9);
             ankreuzen(f, 0, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         Feld::Spiel, 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        TScheinFormular *f = neu();
        ausfuellen(f);
        // Proves the form was valid before the change; otherwise the disabled button below would
        // say nothing about this case.
        ASSERT_TRUE(f->speichernBtn->isEnabled());
        fall.aendern(f);
        EXPECT_FALSE(f->speichernBtn->isEnabled());
        QLabel *an = f->fehlerLabel(fall.feld, fall.spiel);
        EXPECT_FALSE(an->text().isEmpty());
        for (const EntwurfFehler &e : f->fehler()) {
            EXPECT_EQ(e.feld, fall.feld) << e.text.toStdString();
            EXPECT_TRUE(an->text().contains(e.text)) << an->text().toStdString();
        }
        for (QLabel *l : {f->nameFehler, f->losnummerFehler, f->zusatzFehler, f->ziehungstageFehler, f->gueltigFehler,
                          f->spieleFehler}) {
            if (l != an) {
                EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
            }
        }
        // Closes the form without saving, and the events let it go, so the next case starts with a
        // fresh one from neu().
        f->reject();
        QApplication::processEvents();
    }
}

// Typed digits tick numbers: 5..9 at once, 0..4 with a second digit, Space, Enter or a pause.
TEST_F(ScheineBearbeiten, DigitsTypedIntoAFieldTickTheirNumbers)
{
    struct Fall {
        const char *keys; // "p" stands for the pause, "<" Backspace, "r" Right, "d" Down
        std::vector<int> zahlen;
        // The digit typed but not yet taken as a number. A lone "2" ticks nothing and waits here,
        // since 20 to 29 are still possible.
        QString wartend;
    };
    // "17 17" ticks 17 and unticks it again. In "6 9 <" Backspace takes back the 9, in "4<" only
    // the waiting digit. After a typed number Space merely separates; after the arrow keys it
    // ticks the number under the cursor: right and down lead from 1 over 2 to 9, as a line has
    // seven numbers.
    const std::vector<Fall> faelle{
        {"17", {17}, {}},  {"8", {8}, {}},     {"1 ", {1}, {}}, {"4\n", {4}, {}},
        {"3p", {3}, {}},   {"2", {}, q("2")},  {"05", {5}, {}}, {"00", {}, {}},
        {"17 17", {}, {}}, {"6 9 <", {6}, {}}, {"4<", {}, {}},  {"1 2 3 44 45 49", {1, 2, 3, 44, 45, 49}, {}},
        {"rd ", {9}, {}},
    };
    TScheinFormular *f = neu();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.keys);
        ZahlenFeld *z = feld(f, 0);
        // All cases share one field, so it is emptied before each of them.
        z->setZahlen({});
        for (const char *k = fall.keys; *k; ++k) {
            switch (*k) {
            case ' ':
                QTest::keyClick(z, Qt::Key_Space);
                break;
            case '\n':
                QTest::keyClick(z, Qt::Key_Return);
                break;
            case 'p':
                // Calls directly what the pause would trigger, so the test needs no real waiting
                // time.
                z->wartendNehmen();
                break;
            case '<':
                QTest::keyClick(z, Qt::Key_Backspace);
                break;
            case 'r':
                QTest::keyClick(z, Qt::Key_Right);
                break;
            case 'd':
                QTest::keyClick(z, Qt::Key_Down);
                break;
            default:
                // The key codes of the digits are consecutive in Qt, so '7' becomes Qt::Key_7.
                QTest::keyClick(z, Qt::Key(Qt::Key_0 + (*k - '0')));
            }
        }
        EXPECT_EQ(z->zahlen(), fall.zahlen);
        EXPECT_EQ(z->wartend(), fall.wartend);
        z->setZahlen({});
    }
}

// A click ticks the number under it, and the ticked number shows its cross.
TEST_F(ScheineBearbeiten, AClickTicksTheNumberAndItsCellShowsTheCross)
{
    ZahlenFeld z;
    // No layout gives this lone widget a size, and the cells are measured and drawn within it.
    z.resize(z.sizeHint());
    // The near-black pixels of a number's cell: its cross (the digits are red).
    auto schwarz = [&](int zahl) {
        // grab() renders the widget without showing it on the screen.
        const QImage bild = z.grab().toImage();
        int n = 0;
        const QRect r = z.zelle(zahl);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += bild.pixelColor(x, y).lightness() < 60;
        return n;
    };
    // The baseline: an unticked cell has no pixel this dark, so those found after the click belong
    // to the cross.
    EXPECT_EQ(schwarz(23), 0);
    QTest::mouseClick(&z, Qt::LeftButton, {}, z.zelle(23).center());
    QTest::mouseClick(&z, Qt::LeftButton, {}, z.zelle(49).center());
    // The second click on 49 takes the tick back, and its cross has to disappear with it.
    QTest::mouseClick(&z, Qt::LeftButton, {}, z.zelle(49).center());
    EXPECT_EQ(z.zahlen(), std::vector<int>{23});
    EXPECT_GT(schwarz(23), 20);
    EXPECT_EQ(schwarz(49), 0);
    EXPECT_EQ(schwarz(22), 0);
}

TEST_F(ScheineBearbeiten, TheWholeTicketIsEnteredByKeyboard)
{
    TScheinFormular *f = neu();
    // The keys below go to QApplication::focusWidget(), which is null as long as no window of the
    // program is active.
    QApplication::setActiveWindow(f);
    f->nameEdit->setFocus();
    QApplication::processEvents();
    // Types into whatever has the focus and not into a named widget, so the test also covers the
    // tab order.
    auto tippen = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tippen(q("Tastatur"));
    tab();
    tippen(q("2222228"));
    ASSERT_EQ(QApplication::focusWidget(), f->losnummerEdit);
    // To the first field: past the check boxes, the dates and the kind.
    for (int i = 0; i < 20 && QApplication::focusWidget() != feld(f, 0); ++i)
        tab();
    // The loop above gives up after 20 tabs; this catches a first field that was not reached.
    ASSERT_EQ(QApplication::focusWidget(), feld(f, 0));
    tippen(q("1 7 23 30 42 49"));
    tab();
    ASSERT_EQ(QApplication::focusWidget(), feld(f, 1));
    tippen(q("5 6 7 8 9 1")); // the last digit counts when Tab leaves the field
    tab();
    EXPECT_EQ(feld(f, 0)->zahlen(), (std::vector<int>{1, 7, 23, 30, 42, 49}));
    EXPECT_EQ(feld(f, 1)->zahlen(), (std::vector<int>{1, 5, 6, 7, 8, 9}));
    EXPECT_EQ(f->nameEdit->text(), q("Tastatur"));
    // The last digit of 2222228.
    EXPECT_EQ(f->superzahlLabel->text(), q("Superzahl: 8"));
    ASSERT_TRUE(f->speichernBtn->isEnabled());
    // Enter in a field of numbers saves nothing; in the name it does ("Speichern" is the default).
    QTest::keyClick(feld(f, 0), Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->nameEdit, Qt::Key_Return);
    settle();
    waitIdle();
    EXPECT_EQ(scheinNamen(), (QStringList{q("alt"), q("Tastatur")}));
}

TEST_F(ScheineBearbeiten, EscapeLeavesTheFormWithoutWriting)
{
    const QByteArray alt = datei();
    TScheinFormular *f = neu();
    ausfuellen(f);
    // The key goes to the field of numbers, not to the form itself, so the field must let Escape
    // through.
    QTest::keyClick(feld(f, 0), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(liste()->formular());
    EXPECT_EQ(datei(), alt);
    EXPECT_TRUE(dialogs.log.empty());
}

// A first start without a ticket file: three tickets of the three kinds entered in the form,
// and a drawing counted over them.
class OhneScheindatei : public ScheineBearbeiten {
protected:
    // Writes the configuration alone. Boxes raised by the start without tickets are dropped by the
    // SetUp() of the base class.
    void prepare() override { writeConfig(); }
};

TEST_F(OhneScheindatei, ThreeTicketsOfEachKindAreEnteredAndADrawingCountsThem)
{
    ASSERT_FALSE(QFile::exists(path(q("tessaro.src"))));
    EXPECT_EQ(liste()->tabelle->rowCount(), 0);

    TScheinFormular *f = neu();
    f->nameEdit->setText(q("Normal"));
    f->losnummerEdit->setText(q("1111111"));
    ankreuzen(f, 0, {3, 11, 17, 25, 38, 49});
    speichern(f);

    f = neu();
    f->nameEdit->setText(q("Voll"));
    f->losnummerEdit->setText(q("2222220"));
    f->systemKnopf->setChecked(true);
    // Seven numbers give seven rows of six. The one without the 2 has all six hits; each of the
    // other six holds the 2 and lacks one drawn number, so it has five.
    ankreuzen(f, 0, {3, 11, 17, 25, 38, 49, 2}); // Vollsystem 6 aus 7, the first offered
    speichern(f);

    f = neu();
    f->nameEdit->setText(q("VEW"));
    f->losnummerEdit->setText(q("3333331"));
    f->systemKnopf->setChecked(true);
    system(f, 0, 10); // VEW-System 15: 10 numbers, none of them drawn
    ankreuzen(f, 0, {1, 2, 4, 5, 6, 7, 8, 9, 10, 12});
    speichern(f);

    EXPECT_EQ(scheinNamen(), (QStringList{q("Normal"), q("Voll"), q("VEW")}));
    EXPECT_EQ(liste()->tabelle->rowCount(), 3);
    // The seventh click is the Superzahl 1. It matches the last digit of the VEW ticket, but the 1
    // ticked in its field is no hit, so that ticket adds nothing to the totals.
    for (int z : {3, 11, 17, 25, 38, 49, 1}) {
        wd().zahlPanel[z]->click();
        waitIdle();
    }
    ASSERT_EQ(st().gzix, 7);
    // 6 + Superzahl (class 1) of the normal game; of the Vollsystem's 7 rows one with 6 (class 2)
    // and six with 5 (class 4), its Losnummer ending in 0.
    QStringList summe;
    for (int c = 1; c <= 11; ++c)
        summe << QString::number(st().ergebnis.gwklSumme[c]);
    EXPECT_EQ(summe.join(QLatin1Char(' ')), q("1 1 0 6 0 0 0 0 0 0 0"));
}

class ScheineNichtGespeichert : public ScheineBearbeiten {
protected:
    // Saves a new ticket that cannot be written: a box says so, the file and the tickets
    // stay, and the form keeps what was typed.
    void pruefen()
    {
        const QByteArray alt = datei();
        TScheinFormular *f = neu();
        ausfuellen(f);
        // Clicks directly instead of using speichern(), which expects a save that works and then
        // waits for the reload.
        f->speichernBtn->click();
        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].type, ui::MsgType::Error);
        EXPECT_TRUE(dialogs.log[0].text.startsWith(q("Der Schein konnte nicht gespeichert werden")))
            << dialogs.log[0].text.toStdString();
        EXPECT_EQ(datei(), alt);
        // The very same form must still be open, not a new one, so that nothing typed is lost.
        ASSERT_EQ(liste()->formular(), f);
        EXPECT_EQ(f->nameEdit->text(), q("Mein Schein"));
        EXPECT_EQ(feld(f, 0)->zahlen().size(), 6u);
        EXPECT_EQ(scheinNamen(), QStringList{q("alt")});
    }
};

TEST_F(ScheineNichtGespeichert, InAReadOnlyFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    const QString folder = QFileInfo(path(q("tessaro.src"))).absolutePath();
    // Without the write permission no file can be created or replaced in the folder, while the
    // existing ones can still be read for the comparison.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    pruefen();
    // Also runs when an ASSERT in pruefen() fails, since that leaves only the helper. The folder
    // must be writable again before it can be cleaned up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ScheineNichtGespeichert, WhenTheWriteFails)
{
    // Lets only the step that writes the data fail. The hook applies to the whole process, so the
    // previous one is kept and set again below; otherwise later tests could not write their files.
    const ui::WriteFaultHook alt = ui::setWriteFaultHook(
        [](const QString &, ui::WriteStep s) { return s == ui::WriteStep::Write; });
    pruefen();
    ui::setWriteFaultHook(alt);
}

TEST_F(ScheineBearbeiten, WhileADrawingIsEvaluatedTheSavedTicketWaits)
{
    TScheinFormular *f = neu();
    ausfuellen(f);
    // Set by hand in place of a real drawing. speichern() would not do here, because it lets the
    // scheduler run on while this step is set.
    st().gzstep = 1; // an evaluation under way
    f->speichernBtn->click();
    st().gzstep = 0;
    // Saved, but not read: the reload's own box says why, the list says what to do.
    EXPECT_EQ(gelesen().size(), 2u);
    // The file already has two tickets, the program still has the one it read at the start.
    EXPECT_EQ(scheinNamen(), QStringList{q("alt")});
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_TRUE(dialogs.log[0].text.startsWith(q("Die Scheine können nicht neu eingelesen werden")));
    EXPECT_TRUE(liste()->hinweisLabel->text().contains(q("Scheine neu einlesen")));
}

} // namespace
