#pragma once
// The whole program with the archive switched on (archiv=1) and a ticket file; the archive's
// values, which outlive a test's windows, are reset before and after each test.

#include "../app/program_fixture.h"

#include "app/archivimport.h"
#include "archive/archivfile.h"
#include "archive/lottosav.h"
#include "geld/geld.h"

#include <QFile>

// One CSV line's fields: ';' between them, a field in double quotes may hold ';' and "".
inline QStringList felder(const QString &line)
{
    QStringList out{QString()};
    bool zitat = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (zitat && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
            out.back() += line[++i];
        else if (c == QLatin1Char('"'))
            zitat = !zitat;
        else if (c == QLatin1Char(';') && !zitat)
            out << QString();
        else
            out.back() += c;
    }
    return out;
}

// An amount as a cell shows it, a least amount's "*" left aside.
inline geld::Cent zellenCent(QString text)
{
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    const std::optional<geld::Cent> c = geld::betragLesen(text);
    EXPECT_TRUE(c.has_value()) << text.toStdString();
    return c.value_or(0);
}

class ArchiveProgramTest : public ProgramTest {
protected:
    // The ticket file's lines; the sample tickets unless a test names its own.
    virtual QStringList ticketLines() const
    {
        QFile f(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    void prepare() override
    {
        archive::resetArchiv();
        writeConfig({QStringLiteral("archiv=1")});
        const QStringList lines = ticketLines();
        ASSERT_FALSE(lines.isEmpty());
        writeFile(QStringLiteral("tessaro.src"), lines);
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        settle();
        dialogs.clear();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        archive::resetArchiv();
    }

    // "Ziehungen importieren …" with the file dialog answered, then the scheduler until the
    // import ends.
    void import(const QString &csvFile)
    {
        dialogs.fileAnswers = {csvFile};
        main()->Ziehungenimportieren1->trigger();
        for (int i = 0; i < 10000 && main()->archivImport() && main()->archivImport()->running(); ++i)
            finishCycle();
        ASSERT_FALSE(main()->archivImport() && main()->archivImport()->running());
    }

    TLottsave *win() const { return wd().Lottsave; }
    ui::ListBox *box() const { return win()->SaveBox; }
    archive::ArchivState &arch() const { return archive::archiv(); }
};
