// The help command: the built-in help text, or the help file tessaro.hlp when there is one.

#include "program_fixture.h"

#include "app/help.h"
#include "geld/geld.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QTextBrowser>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class HelpTest : public ProgramTest {
protected:
    THelpWindow *openHelp()
    {
        main()->OnlineHilfe1->trigger();
        return lotto::helpWindow();
    }
    QString shownText() const { return lotto::helpWindow()->browser()->toPlainText(); }
    void writeHelpFile(const QByteArray &bytes)
    {
        QFile f(path(s("tessaro.hlp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(HelpTest, BuiltInTextWithoutHelpFile)
{
    THelpWindow *w = openHelp();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->showsHelpFile());
    EXPECT_TRUE(w->browser()->isReadOnly());
    const QString text = shownText();
    for (const char *part : {"spiel-1-vollsystem-6aus7", "[schein-1]", "losnummer", "tessaro.ini", "archiv=1",
                             "Reihe(n) abspielen", "kugelkontor-pruefen", "--archiv", "6 Richtige + Superzahl"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(text.contains(s(part)));
    }
}

// Every system key with the numbers a line needs and the rows it gives.
TEST_F(HelpTest, SystemTableListsEveryKey)
{
    const struct {
        const char *key;
        int numbers, rows;
    } systems[] = {
        {"vollsystem-6aus7", 7, 7},      {"vollsystem-6aus8", 8, 28},     {"vollsystem-6aus9", 9, 84},
        {"vollsystem-6aus10", 10, 210},  {"vollsystem-6aus11", 11, 462},  {"vollsystem-6aus12", 12, 924},
        {"vollsystem-6aus13", 13, 1716}, {"vollsystem-6aus14", 14, 3003}, {"vew-system-12", 9, 12},
        {"vew-system-15", 10, 15},       {"vew-system-22", 12, 22},       {"vew-system-30", 10, 30},
        {"vew-system-66", 11, 66},       {"vew-system-77", 22, 77},       {"vew-system-112", 16, 112},
        {"vew-system-132", 12, 132},
    };
    openHelp();
    const QStringList lines = shownText().split(QLatin1Char('\n'));
    for (const auto &sys : systems) {
        SCOPED_TRACE(sys.key);
        // A table row reads key, system name, numbers per line, rows: one cell per line.
        const qsizetype at = lines.indexOf(s(sys.key));
        ASSERT_GE(at, 0);
        ASSERT_LT(at + 3, lines.size());
        EXPECT_EQ(lines[at + 2], QString::number(sys.numbers));
        EXPECT_EQ(lines[at + 3], QString::number(sys.rows));
    }
}

// The prize table of Spiel 77 and Super 6 in the help is the one the program pays by: one
// row per number of matching end digits, each cell as the amounts are shown elsewhere.
TEST_F(HelpTest, EndDigitTableIsTheOneThePrizesComeFrom)
{
    openHelp();
    const QStringList lines = shownText().split(QLatin1Char('\n'));
    const qsizetype head = lines.indexOf(s("richtige Endziffern"));
    ASSERT_GE(head, 0);
    ASSERT_LT(head + 3 + 7 * 3, lines.size());
    for (int row = 0; row < 7; ++row) {
        const int n = 7 - row;
        SCOPED_TRACE(n);
        const qsizetype at = head + 3 + row * 3;
        EXPECT_EQ(lines[at], QString::number(n));
        const QString spiel77 = geld::betragText(geld::spiel77Gewinne[size_t(n)]);
        if (n == 7)
            EXPECT_EQ(lines[at + 1], s("Jackpot, mindestens ") + spiel77);
        else
            EXPECT_EQ(lines[at + 1], spiel77);
        EXPECT_EQ(lines[at + 2], n == 7 ? s("\u2013") : geld::betragText(geld::super6Gewinne[size_t(n)]));
    }
}

// The built-in text, byte for byte: its HTML and what the window shows of it, as their
// lengths and the first 128 bits of their SHA-256. A change of the help text changes these
// figures on purpose; anything else that changes them (the resource, its loading, a table)
// is a fault.
TEST_F(HelpTest, BuiltInTextIsUnchanged)
{
    const auto digest = [](const QByteArray &bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32).toStdString();
    };
    const QByteArray html = lotto::builtinHelpHtml().toUtf8();
    EXPECT_EQ(html.size(), 52116);
    EXPECT_EQ(digest(html), "c4a19be4813eff017f0da6f95291395b");
    openHelp();
    const QByteArray shown = shownText().toUtf8();
    EXPECT_EQ(shown.size(), 42062);
    EXPECT_EQ(digest(shown), "6949f6cbee99563dd9058423a6a07f11");
}

// A help file is shown in place of the built-in text, as HTML or as plain text.
struct HelpFileCase {
    const char *name;
    QByteArray bytes;
    const char *shows;
    const char *hides;
};

void PrintTo(const HelpFileCase &c, std::ostream *os) { *os << c.name; }

class HelpFileTest : public HelpTest, public ::testing::WithParamInterface<HelpFileCase> {};

TEST_P(HelpFileTest, ShownInsteadOfTheBuiltInText)
{
    const HelpFileCase &c = GetParam();
    writeHelpFile(c.bytes);
    THelpWindow *w = openHelp();
    EXPECT_TRUE(w->showsHelpFile());
    const QString text = shownText();
    EXPECT_TRUE(text.contains(s(c.shows))) << text.toStdString();
    EXPECT_FALSE(text.contains(s(c.hides))) << text.toStdString();
    EXPECT_FALSE(text.contains(s("spiel-1-vollsystem-6aus7")));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, HelpFileTest,
    ::testing::Values(
        HelpFileCase{"plain", "Meine Hilfe\r\nZeile <b>zwei</b> & mehr\r\n", "Zeile <b>zwei</b> & mehr", "Zeile zwei"},
        HelpFileCase{"htmlAfterBlanks", "  \n<h1>Hilfe</h1><p>Text &amp; mehr</p>", "Text & mehr", "<h1>"},
        HelpFileCase{"htmlTagInside", "Vorwort\n<HTML><body><p>a &lt; b</p></body></HTML>", "a < b", "<body>"},
        HelpFileCase{"windows1252",
                     "Gr\xfc\xdf"
                     "e aus K\xf6ln",
                     "Grüße aus Köln", "\xef\xbf\xbd"},
        HelpFileCase{"utf8",
                     "Gr\xc3\xbc\xc3\x9f"
                     "e",
                     "Grüße", "Ã"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HelpTest, WindowIsKeptAndFollowsTheHelpFile)
{
    THelpWindow *first = openHelp();
    first->close();
    ASSERT_FALSE(first->isVisible());

    writeHelpFile("Eigene Hilfe");
    EXPECT_EQ(openHelp(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(shownText(), s("Eigene Hilfe"));

    ASSERT_TRUE(QFile::remove(path(s("tessaro.hlp"))));
    openHelp();
    EXPECT_FALSE(first->showsHelpFile());
    EXPECT_TRUE(shownText().contains(s("spiel-1-vollsystem-6aus7")));
}

TEST_F(HelpTest, WindowGoesWithTheMainWindow)
{
    QPointer<THelpWindow> w = openHelp();
    lotto::destroyWindows();
    EXPECT_TRUE(w.isNull());
}

TEST(HelpFormat, HtmlIsRecognisedByItsStartOrItsHtmlTag)
{
    const struct {
        const char *text;
        bool html;
    } cases[] = {
        {"<p>x</p>", true}, {" \r\n\t<h1>", true},       {"Text <html>", true}, {"Text <HTML>", true},
        {"a < b", false},   {"Text <b>fett</b>", false}, {"", false},           {"   ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lotto::looksLikeHtml(s(c.text)), c.html);
    }
}

} // namespace
