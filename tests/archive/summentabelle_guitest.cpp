// The totals window's euro table: its cells are the checker's, it is legible (contrast,
// right-aligned amounts, a loss marked), it opens with the current year and within the
// screen, and it prints to PDF and exports as CSV with the same cents.

#include "archive_fixture.h"

#include "app/placement.h"
#include "archive/lottosum.h"
#include "archive/summenchart.h"
#include "archive/summentabelle.h"
#include "geld/quoten.h"
#include "systems/summen.h"
#include "systems/tabellen.h"
#include "ui/fonts.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTextDocument>

#include <cmath>

namespace {

// String literals here are UTF-8, so umlauts and the ellipsis in captions survive. Every expected
// text in these tests goes through this conversion.
QString q(const char *text) { return QString::fromUtf8(text); }
QString row(const char *stamp, const char *value) { return q("save-") + q(stamp) + QLatin1Char('=') + q(value); }

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. The weights add up to 1, so white gives 1 and black 0.
double luminanz(const QColor &c)
{
    auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. Black on white
// gives 1.05 / 0.05 = 21, two equal colours give 1. The 0.05 also keeps the divisor above zero.
double kontrast(const QColor &a, const QColor &b)
{
    const double la = luminanz(a), lb = luminanz(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Three tickets with Losnummern of different lengths: one wins much (a positive balance),
// the others lose; one drawing misses the Quote of a class won (a least amount).
class GeldTabelleTest : public ArchiveProgramTest {
protected:
    // The numbers are chosen to fit the drawings in SetUp. The first row of ticket 1 equals the
    // six numbers of 03.01., its second row shares 3, 5, 14 and 18 with 06.01. None of the names
    // contains a blank, because the comparison with the text table splits its lines at blanks.
    QStringList ticketLines() const override
    {
        return {q("[schein-1]"),
                q("typ=normal"),
                q("name=Hand"),
                q("losnummer=1234564"),
                q("spiel77=ja"),
                q("spiel-1=14 25 28 32 36 49"),
                q("spiel-2=3 5 14 18 1 2"),
                q("[schein-2]"),
                q("typ=normal"),
                q("name=Zwei"),
                q("losnummer=0000321"),
                q("super6=ja"),
                q("spiel-1=1 2 3 4 5 6"),
                q("[schein-3]"),
                q("typ=normal"),
                q("name=Dritte"),
                q("losnummer=9876543"),
                q("spiel-1=7 8 9 10 11 12")};
    }
    // The order matters: the archive is loaded first, then the Quoten are saved under the name
    // derived from the loaded archive file. The tests call the summing only afterwards, so they
    // find both. The drawing of 10.01. gets no Quoten; no row of a ticket shares more than one
    // number with it.
    void SetUp() override
    {
        ArchiveProgramTest::SetUp();
        writeFile(q("tessaro.arch"),
                  {q("[archiv1]"),
                   row("03.01.2024-00:00:00", "14 25 28 32 36 49  4     0   0   0   0   0   0   0   0   1"),
                   row("06.01.2024-00:00:00", " 3  5 14 18 34 47  7     0   0   0   1   0   0   0   0   0"),
                   row("10.01.2024-00:00:00", " 3  7 21 24 37 49  9     0   1   0   0   0   0   0   0   0")});
        main()->Archivladen1->trigger();
        ASSERT_TRUE(win()->isVisible());
        geld::QuotenDatei quoten(geld::quotenDateiFuer(st().archivfile));
        geld::ZiehungsQuoten alle;
        // The index is the class itself, 1 to 9, so class 3 gets 3000 and class 9 gets 9000. Entry
        // 0 is left as it is.
        for (int c = 1; c <= 9; ++c)
            alle.quote[size_t(c)] = 1000 * c;
        // Replaces the 1000 of the loop. This large amount is what lifts ticket 1 into a gain,
        // which the colour test needs beside a loss.
        alle.quote[1] = 987654321;
        // Ends in 64 like the Losnummer 1234564 of ticket 1, which plays spiel77. The super6
        // number below ends in 321 like the Losnummer of ticket 2.
        alle.spiel77 = q("9999964");
        alle.super6 = q("654321");
        quoten.schreiben(q("03.01.2024-00:00:00"), alle);
        geld::ZiehungsQuoten teils = alle;
        // Takes away class 6 alone, the class of the four numbers ticket 1 has right on 06.01. The
        // win stands but its amount is unknown, which produces the footnote the first test looks
        // for.
        teils.quote[6].reset();
        quoten.schreiben(q("06.01.2024-00:00:00"), teils);
        quoten.save();
        // Forgets the dialogs of loading, so that a test can count its own from index 0.
        dialogs.clear();
    }
    // The window stays owned by the archive window; the tests only borrow the pointer.
    TLottsumme *sum() const { return win()->Lottsumme.get(); }
    const archive::GeldModell &model() const { return *sum()->Geld->model(); }
    // Two empty fields set no limit on either side, so all three drawings are summed. The four
    // rows are the three tickets and the sum. The return type has to be void, since the ASSERT
    // macros return without a value.
    void wholeArchive()
    {
        sum()->vonEdit->setText(QString());
        sum()->bisEdit->setText(QString());
        sum()->ZeitraumBtnClick();
        ASSERT_TRUE(sum()->isVisible());
        ASSERT_EQ(model().rowCount(), 4);
    }
    // The same lines summed by the engine, as the checker sums them.
    engine::ZeilenSummen engineSummen(engine::Pruefer &pruefer) const
    {
        // The Pruefer belongs to the caller because geldTabelle needs the same one again after the
        // summing.
        pruefer.build();
        const QStringList lines = box()->items();
        // Selects every line of the list: with n lines the indices are 0 to n - 1.
        std::vector<int> indices(size_t(lines.size()));
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = int(i);
        // Read afresh from the file SetUp saved, so the expected sums do not lean on anything the
        // window holds.
        const geld::QuotenDatei quoten(geld::quotenDateiFuer(st().archivfile));
        return engine::zeilenSummen(lines, indices, pruefer, &quoten, st().geld);
    }
};

// Both tables are brought to the same shape, one string per row with the cells joined by a bar,
// and then compared as lists. That way a missing or additional row fails as well as a wrong cell.
TEST_F(GeldTabelleTest, HoldsTheCellsAndNotesOfTheCheckersTable)
{
    wholeArchive();
    engine::Pruefer pruefer;
    const engine::ZeilenSummen z = engineSummen(pruefer);
    // The checker's text table, each line's fields split at the blanks (the names have none).
    QStringList gedruckt;
    QStringList notes;
    const QStringList lines = engine::geldTabelle(z.geld, pruefer).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are skipped as heading and those starting with a dash as rules. Of what
    // remains, the first four lines are the tickets and the sum, and everything after them is a
    // note.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('-')))
            continue;
        // Splitting at runs of blanks drops the padding of the columns: "a   b" becomes "a|b".
        if (gedruckt.size() < 4)
            gedruckt << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('|'));
        else
            notes << lines[i];
    }
    QStringList gezeigt;
    for (int r = 0; r < model().rowCount(); ++r) {
        QStringList cells;
        // Empty cells are left out because the split text has no trace of them; a bar for an empty
        // cell would make equal rows differ.
        for (int c = 0; c < archive::GeldModell::Spalten; ++c)
            if (!model().zelle(r, c).isEmpty())
                cells << model().zelle(r, c);
        gezeigt << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(gezeigt, gedruckt);
    ASSERT_FALSE(notes.isEmpty()) << "the missing Quote of class 6 is named";
    EXPECT_EQ(model().fussnoten(), notes);
    EXPECT_EQ(sum()->fussnotenText(), notes.join(QLatin1Char('\n')));
    EXPECT_TRUE(sum()->Fussnoten->visible());
    // The sum row adds up the tickets to the cent.
    geld::Cent einsatz = 0;
    // Rows 0 to 2 are the tickets, row 3 is the sum. Adding the displayed texts, turned back into
    // cents, would reveal a sum rounded differently from its parts.
    for (int r = 0; r < 3; ++r)
        einsatz += zellenCent(model().zelle(r, archive::GeldModell::Einsatz));
    EXPECT_EQ(zellenCent(model().zelle(3, archive::GeldModell::Einsatz)), einsatz);
    EXPECT_EQ(model().zelle(3, archive::GeldModell::Name), q("Summe"));
}

TEST_F(GeldTabelleTest, IsBlackOnWhiteAmountsRightAlignedALossInDarkRed)
{
    wholeArchive();
    const archive::GeldModell &m = model();
    bool verlust = false;
    bool gewinn = false;
    for (int r = 0; r < m.rowCount(); ++r) {
        // The sign is taken from the text shown, so the model's negativ() is checked against what
        // the reader sees.
        const bool negativ = m.zelle(r, archive::GeldModell::Bilanz).startsWith(QLatin1Char('-'));
        EXPECT_EQ(m.negativ(r), negativ) << r;
        verlust = verlust || negativ;
        gewinn = gewinn || !negativ;
        for (int c = 0; c < archive::GeldModell::Spalten; ++c) {
            const QModelIndex i = m.index(r, c);
            const QColor fg = m.data(i, Qt::ForegroundRole).value<QColor>();
            const QColor bg = m.data(i, Qt::BackgroundRole).value<QColor>();
            // 4.5 is the least contrast WCAG level AA asks for text of normal size.
            EXPECT_GE(kontrast(fg, bg), 4.5) << r << "," << c;
            const bool minus = c == archive::GeldModell::Bilanz && negativ;
            // Only the balance cell of a losing row may be red; the other cells of that row keep
            // the ordinary text colour.
            EXPECT_EQ(fg, QColor::fromRgb(minus ? archive::GeldModell::minusFarbe : archive::GeldModell::textFarbe))
                << r << "," << c;
            const auto align = Qt::Alignment(m.data(i, Qt::TextAlignmentRole).toInt());
            const bool rechts = c != archive::GeldModell::Losnr && c != archive::GeldModell::Name;
            EXPECT_EQ(bool(align & Qt::AlignRight), rechts) << r << "," << c;
        }
    }
    // Without one row of each kind, half of the colour checks above would pass without having
    // tested anything.
    ASSERT_TRUE(verlust && gewinn) << "the case has a loss and a gain";

    // The other texts of the window: the lines, the notes, the caption and the field labels.
    const QPalette lines = sum()->SummenBox->list()->palette();
    EXPECT_GE(kontrast(lines.color(QPalette::Text), lines.color(QPalette::Base)), 4.5);
    const QPalette notes = sum()->Fussnoten->widget()->palette();
    EXPECT_GE(kontrast(notes.color(QPalette::WindowText), notes.color(QPalette::Window)), 4.5);
    for (ui::Panel *label : {sum()->InfoLabel, sum()->VonLabel, sum()->FormatLabel}) {
        EXPECT_GE(kontrast(ui::toQColor(label->fontColor()), ui::toQColor(label->color())), 4.5)
            << label->caption().toStdString();
    }

    // Painted as the model says: the loss's cell shows dark red pixels, the gain's none.
    QTableView *v = sum()->Geld->view();
    // Grabbing the viewport and not the whole view leaves out headers and frame, so the picture
    // has the same origin as visualRect().
    const QImage bild = v->viewport()->grab().toImage();
    auto rote = [&](int r) {
        // The right() and bottom() of a QRect still belong to it, hence the loops run up to and
        // including them.
        const QRect zelle = v->visualRect(m.index(r, archive::GeldModell::Bilanz));
        int n = 0;
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x <= zelle.right(); ++x) {
                // On a scaled display the picture has more pixels than the widget has units. With
                // a viewport 400 wide and a picture 800 wide, x = 150 is read at pixel 300.
                const QColor c = bild.pixelColor(x * bild.width() / v->viewport()->width(),
                                                 y * bild.height() / v->viewport()->height());
                // The limits leave room for smoothed edges of the letters. Black fails on red,
                // white fails on green and blue, so neither is counted.
                n += c.red() > 100 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        return n;
    };
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_EQ(rote(r) > 0, m.negativ(r)) << r;
}

// Whatever the Losnummer's length, its column holds it whole and the amounts stand in one
// column each, right edges in line.
TEST_F(GeldTabelleTest, ColumnsHoldTheirWidestCell)
{
    wholeArchive();
    QTableView *v = sum()->Geld->view();
    // Measured in the view's own font, as widths in another font would say nothing about whether a
    // cell is cut off.
    const QFontMetrics fm(v->font());
    for (int c = 0; c < archive::GeldModell::Spalten; ++c) {
        int breitest = 0;
        for (int r = 0; r < model().rowCount(); ++r)
            breitest = std::max(breitest, fm.horizontalAdvance(model().zelle(r, c)));
        EXPECT_LE(breitest, v->columnWidth(c)) << c;
        // Row 0 sets the right edge, and the other rows must have the same one.
        const int rechts = v->visualRect(model().index(0, c)).right();
        for (int r = 1; r < model().rowCount(); ++r)
            EXPECT_EQ(v->visualRect(model().index(r, c)).right(), rechts) << r << "," << c;
    }
    // The frame takes its width on both sides, so it is added twice to the length of all columns.
    EXPECT_LE(v->horizontalHeader()->length() + 2 * v->frameWidth(), v->width())
        << "the whole table is in view beside a year's lines";
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from case to case.
struct JahrCase {
    const char *name;
    QDate heute;
    const char *von;
    const char *bis;
};

class DefaultPeriodTest : public GeldTabelleTest, public ::testing::WithParamInterface<JahrCase> {};

TEST_P(DefaultPeriodTest, IsTheYearOfToday)
{
    const JahrCase &c = GetParam();
    // The date is handed in, which keeps these cases independent of the day on which they run.
    sum()->jahrVorgeben(c.heute);
    EXPECT_EQ(sum()->vonEdit->text(), q(c.von));
    EXPECT_EQ(sum()->bisEdit->text(), q(c.bis));
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultPeriodTest,
                         ::testing::Values(JahrCase{"NewYear", {2027, 1, 1}, "01.01.2027", "31.12.2027"},
                                           JahrCase{"LeapDay", {2024, 2, 29}, "01.01.2024", "31.12.2024"},
                                           JahrCase{"NewYearsEve", {2025, 12, 31}, "01.01.2025", "31.12.2025"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The window opens with today's year, and the context menu sums just it.
TEST_F(GeldTabelleTest, TheWindowOpensWithTheCurrentYear)
{
    const int jahr = QDate::currentDate().year();
    EXPECT_EQ(sum()->vonEdit->text(), QDate(jahr, 1, 1).toString(q("dd.MM.yyyy")));
    EXPECT_EQ(sum()->bisEdit->text(), QDate(jahr, 12, 31).toString(q("dd.MM.yyyy")));
    win()->SummenZeitraumClick();
    EXPECT_TRUE(sum()->InfoLabel->caption().contains(q(": 0 Ziehungen"))) << "the drawings of 2024 are not this year's";
    // A period without drawings is answered in the window itself, without a message box.
    EXPECT_TRUE(dialogs.log.empty());
}

// A year of drawings asks for no more than the program's largest window, and placed on a
// small and on a large screen it lies within the screen.
struct ScreenCase {
    const char *name;
    QRect area;
};

class TotalsOnScreen : public GeldTabelleTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TotalsOnScreen, FitsTheScreen)
{
    QStringList rows{q("[archiv1]")};
    // 104 drawings are two a week for 52 weeks. The whole-number division makes the steps 3 and 4
    // days in turn: d = 0, 1, 2, 3 gives 0, 3, 7, 10 days after Wednesday 03.01.2024, so
    // Wednesdays and Saturdays up to 28.12.
    for (int d = 0; d < 104; ++d)
        rows << q("save-") + QDate(2024, 1, 3).addDays(3 * d + d / 2).toString(q("dd.MM.yyyy"))
                    + q("-20:00:00= 1  2  3  4  5  6  7     0   0   0   0   0   0   0   0   0");
    // Replaces the three drawings of SetUp; the archive has to be loaded again for the list to
    // show the new ones.
    writeFile(q("tessaro.arch"), rows);
    main()->Archivladen1->trigger();
    dialogs.clear();
    sum()->vonEdit->setText(QString());
    sum()->bisEdit->setText(QString());
    sum()->ZeitraumBtnClick();
    // The sum of a long archive may go on over several cycles of the program. The limit keeps a
    // sum that does not end from blocking the test run.
    for (int i = 0; i < 10000 && sum()->rechnet(); ++i)
        finishCycle();
    ASSERT_TRUE(sum()->isVisible());

    const QSize asked = sum()->gewuenscht();
    EXPECT_LE(asked.width(), sum()->maxBreite);
    EXPECT_LE(asked.height(), sum()->maxHoehe);
    lotto::placement::Request r;
    r.area = GetParam().area;
    // Left, top, right, bottom: the title bar makes the top the widest margin.
    r.frame = QMargins(1, 24, 1, 1);
    r.main = QRect(0, 0, 451, 420);
    // This area lies inside the main window and has to stay uncovered by the window placed.
    r.keepFree = QRect(10, 130, 430, 180);
    r.size = asked;
    // Half the screen's height, so 384 on the small screen and 600 on the large one.
    r.least = r.area.height() / 2;
    const QRect f = lotto::placement::placeWindow(r);
    EXPECT_TRUE(r.area.contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
    EXPECT_FALSE(f.intersects(r.keepFree));

    // At that size the euro table shows every row, above the lines.
    sum()->resize(lotto::placement::innerSize(f, r.frame));
    // Called directly, so the parts are laid out for the new size before they are measured.
    sum()->formResize();
    EXPECT_GE(sum()->Geld->height(), sum()->Geld->passen());
    EXPECT_LE(sum()->SummenBox->top() + sum()->SummenBox->height(), sum()->clientHeight());
    EXPECT_GT(sum()->SummenBox->height(), 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, TotalsOnScreen,
                         ::testing::Values(ScreenCase{"s1366x768", {0, 0, 1366, 768}},
                                           ScreenCase{"s1920x1200", {0, 0, 1920, 1200}}),
                         [](const auto &info) { return std::string(info.param.name); });

// "Als PDF speichern …" writes a PDF; the document it prints holds the table's cells and
// every drawing's euros.
TEST_F(GeldTabelleTest, SavesAPdfOfTheTableAndTheDrawings)
{
    EXPECT_FALSE(sum()->PdfBtn->enabled()) << "nothing to print yet";
    wholeArchive();
    EXPECT_TRUE(sum()->PdfBtn->enabled());
    const QString file = path(q("summen.pdf"));
    // The scripted dialogs give this path in place of a user choosing a file.
    dialogs.fileAnswers = {file};
    ASSERT_TRUE(sum()->PdfClick());
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 1000);
    // Success is silent: the only dialog is the one asking for the file name.
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].kind, ui::ScriptedDialogs::Record::SaveFile);

    const std::unique_ptr<QTextDocument> doc = sum()->druckDokument();
    ASSERT_TRUE(doc);
    const QString text = doc->toPlainText();
    // An empty cell passes here in any case, since every text contains the empty one.
    for (int r = 0; r < model().rowCount(); ++r)
        for (int c = 0; c < archive::GeldModell::Spalten; ++c)
            EXPECT_TRUE(text.contains(model().zelle(r, c))) << model().zelle(r, c).toStdString();
    for (const QString &note : model().fussnoten())
        EXPECT_TRUE(text.contains(note)) << note.toStdString();
    engine::Pruefer pruefer;
    const engine::ZeilenSummen z = engineSummen(pruefer);
    ASSERT_EQ(z.jeZiehung.size(), 3u);
    for (const engine::ZeilenSummen::Ziehungsgeld &d : z.jeZiehung) {
        const archive::ZiehungZellen zellen = archive::ziehungZellen(d);
        const QString zeile = zellen.tag + zellen.zahlen + zellen.einsatz + zellen.gewinn + zellen.bilanz;
        // In the plain text the cells of a row stand apart by line breaks. simplified() turns
        // these into blanks, and all blanks are then removed on both sides, so only the sequence
        // of the characters counts.
        EXPECT_TRUE(text.simplified().remove(QLatin1Char(' ')).contains(QString(zeile).remove(QLatin1Char(' '))))
            << zeile.toStdString();
    }

    // Cancelled, nothing is written.
    QFile::remove(file);
    // An answer without a value stands for a cancelled dialog.
    dialogs.fileAnswers = {std::nullopt};
    EXPECT_FALSE(sum()->PdfClick());
    EXPECT_FALSE(QFile::exists(file));
}

// "Export CSV …" writes the euros per ticket and, beside them, per drawing; read back, they
// are the window's cents.
TEST_F(GeldTabelleTest, ExportsCsvReadBackEqualToTheWindow)
{
    wholeArchive();
    const QString file = path(q("summen.csv"));
    dialogs.fileAnswers = {file};
    // Answers the message after the export; it is the second entry in the log, behind the file
    // dialog.
    dialogs.answers = {ui::Ok};
    ASSERT_TRUE(sum()->CsvClick());
    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_TRUE(dialogs.log[1].text.contains(path(q("summen-ziehungen.csv")))) << dialogs.log[1].text.toStdString();

    auto lesen = [](const QString &name) {
        // The lambda returns a value, so it can use only EXPECT; an ASSERT would not compile here.
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(f.readAll()).split(q("\r\n"), Qt::SkipEmptyParts);
    };
    const QStringList jeSchein = lesen(file);
    ASSERT_EQ(jeSchein.size(), 1 + model().rowCount());
    const QStringList kopf = felder(jeSchein[0]);
    for (int r = 0; r < model().rowCount(); ++r) {
        SCOPED_TRACE(r);
        const QStringList f = felder(jeSchein[r + 1]);
        ASSERT_EQ(f.size(), kopf.size());
        for (int c : {int(archive::GeldModell::Einsatz), int(archive::GeldModell::Lotto),
                      int(archive::GeldModell::Gewinn), int(archive::GeldModell::Bilanz)}) {
            // The column is looked up by its heading, so the file may order its columns
            // differently from the window.
            const qsizetype k = kopf.indexOf(model().headerData(c, Qt::Horizontal).toString());
            // Has to stop the test, as the next line would otherwise index the fields with -1.
            ASSERT_GE(k, 0) << c;
            // Comparing cents and not texts allows the file to write its amounts in another form
            // than the window.
            EXPECT_EQ(zellenCent(f[k]), zellenCent(model().zelle(r, c))) << c;
        }
    }
    const QStringList jeZiehung = lesen(path(q("summen-ziehungen.csv")));
    EXPECT_EQ(jeZiehung.size(), 1 + 3 + 1) << "the header, three drawings and their sum";
}

// A file that cannot be written is named in an error box, and nothing is left behind.
struct SchreibFehler {
    const char *name;
    bool pdf;
};

class WriteFailureTest : public GeldTabelleTest, public ::testing::WithParamInterface<SchreibFehler> {};

TEST_P(WriteFailureTest, IsNamedInAnErrorBox)
{
    wholeArchive();
    // The test never creates the folder "fehlt", so opening a file in it fails for both formats.
    const QString file = path(q("fehlt/summen.") + (GetParam().pdf ? q("pdf") : q("csv")));
    dialogs.fileAnswers = {file};
    dialogs.answers = {ui::Ok};
    EXPECT_FALSE(GetParam().pdf ? sum()->PdfClick() : sum()->CsvClick());
    // First the file dialog, then the error box, which is why the checks below read entry 1.
    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_EQ(dialogs.log[1].title, q("Fehler"));
    EXPECT_FALSE(dialogs.log[1].text.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFailureTest,
                         ::testing::Values(SchreibFehler{"Pdf", true}, SchreibFehler{"Csv", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The page "Verlauf": the chart of the ticket chosen, ending at that ticket's balance in the
// table; "Alle Scheine" ends at the sum's.
TEST_F(GeldTabelleTest, TheChartPageFollowsTheTicketChosen)
{
    wholeArchive();
    // The list has one entry more than there are tickets, because "Alle Scheine" comes first.
    // Entry k therefore means ticket k - 1, counted from 0.
    ASSERT_EQ(sum()->ScheinWahl->count(), 4);
    EXPECT_EQ(sum()->ScheinWahl->itemText(0), q("Alle Scheine"));
    EXPECT_EQ(sum()->ScheinWahl->itemText(2), q("Schein 2: Zwei"));
    EXPECT_FALSE(sum()->VerlaufSeite->visible());
    // Page 0 holds the table and the lines, page 1 the chart.
    sum()->seiten()->setCurrentIndex(1);
    EXPECT_TRUE(sum()->VerlaufSeite->visible());
    EXPECT_FALSE(sum()->Geld->visible());
    EXPECT_FALSE(sum()->SummenBox->visible());
    EXPECT_GT(sum()->VerlaufSeite->height(), 100);

    for (int k = 0; k < sum()->ScheinWahl->count(); ++k) {
        SCOPED_TRACE(k);
        sum()->ScheinWahl->setCurrentIndex(k);
        // For "Alle Scheine" this is -1, the chart's mark for no single ticket. Entry 2 gives 1,
        // the ticket "Zwei" in row 1 of the table.
        EXPECT_EQ(sum()->Chart->schein(), k - 1);
        const engine::Verlauf &v = sum()->Chart->verlauf();
        // One point for each drawing in the archive; the last one is read below, so an empty
        // course must stop the test here.
        ASSERT_EQ(v.size(), 3u);
        const int r = k == 0 ? 3 : k - 1; // the sum row is the last
        // The course adds up from drawing to drawing, so its last point has to equal the total in
        // the table.
        EXPECT_EQ(v.bilanz(v.size() - 1), zellenCent(model().zelle(r, archive::GeldModell::Bilanz)));
        EXPECT_EQ(v.einsatz.back(), zellenCent(model().zelle(r, archive::GeldModell::Einsatz)));
    }

    // Summed again, the ticket chosen stays.
    sum()->ScheinWahl->setCurrentIndex(2);
    // A new sum must not throw the choice back to "Alle Scheine"; both the list and the chart are
    // checked, as they could drift apart.
    sum()->ZeitraumBtnClick();
    EXPECT_EQ(sum()->ScheinWahl->currentIndex(), 2);
    EXPECT_EQ(sum()->Chart->schein(), 1);
    sum()->seiten()->setCurrentIndex(0);
    EXPECT_TRUE(sum()->Geld->visible());
    EXPECT_FALSE(sum()->VerlaufSeite->visible());
}

} // namespace
