// A user's walk through the whole program, from an empty folder to an archived, replayed
// and deleted drawing. Every step checks what the user would see.
//
// With KK_SCREENSHOT_DIR set, the main window, a system window and the archive window are
// saved there as PNG images after the drawing (the README shows them). On a display with
// a window manager (docs/screenshots.sh) each picture holds the window with its frame.

#include "program_fixture.h"

#include "app/help.h"
#include "archive/archivfile.h"
#include "archive/lottdet1.h"
#include "archive/lottosav.h"
#include "systems/lottovx.h"
#include "systems/lottowx.h"
#include "tickets/lottabo.h"
#include "ui/application.h"
#include "ui/inifile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

class ScenarioTest : public ProgramTest {
protected:
    void prepare() override {} // an empty folder

    void restart()
    {
        lotto::destroyWindows();
        startProgram();
    }
    void draw(std::initializer_list<int> numbers)
    {
        for (int v : numbers)
            wd().zahlPanel[v]->click();
        waitIdle();
    }
    bool asked(const QString &part) const
    {
        for (const auto &r : dialogs.log)
            if (r.text.contains(part))
                return true;
        return false;
    }
    std::vector<int> totals() const
    {
        std::vector<int> t;
        for (int c = 1; c <= 11; ++c)
            t.push_back(st().ergebnis.gwklSumme[c]);
        return t;
    }
    void screenshot(ui::Form *form, const QString &name)
    {
        const QString dir = qEnvironmentVariable("KK_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        form->show();
        form->raise();
        form->flush();
        QPixmap shot;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Let the window manager place and frame the window, then take the screen's
            // pixels of the frame.
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 1500)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QRect frame = form->frameGeometry();
            shot = form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        } else {
            shot = form->grab();
        }
        shot.save(dir + QLatin1Char('/') + name);
    }
};

TEST_F(ScenarioTest, FromAnEmptyFolderToAReplayedArchivedDrawing)
{
    // --- first start in an empty folder: the missing configuration was answered with
    // "OK" (queued below before the start would be too late, so start again).
    lotto::destroyWindows();
    dialogs.clear();
    dialogs.answers = {ui::Ok /* no tessaro.ini */, ui::Yes /* write the sample */, ui::Cancel /* no editor */};
    startProgram();
    EXPECT_TRUE(asked(QStringLiteral(" nicht vorhanden!")));
    EXPECT_FALSE(ui::Application::instance().terminated());
    settle();
    EXPECT_TRUE(asked(QStringLiteral("Muster-Quellfile")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("tessaro.src"))));
    EXPECT_EQ(st().scheinAnz, -1);
    EXPECT_EQ(main()->caption(), QStringLiteral(" Kugelkontor  V4.61 -  0  Scheine"));

    // "Exit + Save Config" writes the configuration and ends the program.
    main()->ExitSaveConfig->trigger();
    EXPECT_TRUE(ui::Application::instance().terminated());
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("tessaro.ini"))));

    // The user switches the archive on in the configuration file.
    {
        ui::IniFile ini(path(QStringLiteral("tessaro.ini")));
        ini.writeString(QStringLiteral("common"), QStringLiteral("archiv"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("common"), QStringLiteral("editor"), QStringLiteral("/bin/sh"));
        ini.save();
    }

    // --- restart with the sample: three tickets, every kind of the sample built.
    dialogs.clear();
    restart();
    settle();
    EXPECT_EQ(main()->caption(), QStringLiteral(" Kugelkontor  V4.61 -  3  Scheine"));
    EXPECT_TRUE(main()->Archiv1->visible());
    EXPECT_TRUE(wd().Lottvx[9]->isVisible());
    EXPECT_TRUE(wd().Lottwx->isVisible());
    EXPECT_TRUE(dialogs.log.empty()) << "the sample reads without any message";

    // --- a full drawing: 3 8 15 22 31 49 and the Superzahl 7 (every sample ticket's digit).
    draw({49, 3, 31, 8, 22, 15, 7});
    EXPECT_EQ(st().gzix, 7);
    EXPECT_EQ(wd().gezAnzeige[1]->caption(), QStringLiteral("49"));
    // Normal ticket: two games 1..6 with the hits 3 (3 and... 3 only) -> one hit each.
    EXPECT_EQ(st().ergebnis.gwklCount[1][11][6], 2);
    EXPECT_EQ(wd().gwklCell[1][11]->caption(), QStringLiteral("2"));
    for (int k : {7, 8, 9, 15}) {
        int counted = 0;
        for (int c = 1; c <= 11; ++c)
            counted += st().ergebnis.kindGwkl[c][k];
        EXPECT_GT(counted, 0) << "kind " << k;
    }
    EXPECT_EQ(wd().gwklPanel[10]->caption(), QString::number(st().ergebnis.gwklSumme[10]));
    EXPECT_EQ(wd().szFeld[1]->color(), lotto::color::yellow) << "digit drawn, but no row with two hits";
    const std::vector<int> drawn = totals();

    // Sortieren sorts the six numbers at once.
    main()->Sortieren->trigger();
    EXPECT_TRUE(main()->Sortieren->checked());
    EXPECT_EQ(st().gezogen[1], 3);
    EXPECT_EQ(wd().gezAnzeige[6]->caption(), QStringLiteral("49"));

    // Backward drops the Superzahl, forward takes it again: the same totals.
    main()->backwardbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 6);
    main()->forwardbtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().gzix, 7);
    EXPECT_EQ(totals(), drawn);

    screenshot(main(), QStringLiteral("hauptfenster.png"));
    screenshot(wd().Lottvx[8], QStringLiteral("vollsystem.png"));

    // Details on for Voll9: the cells of its rows show.
    main()->details9->simulateClick();
    waitIdle();
    EXPECT_TRUE(st().detailsShown[9]);
    ASSERT_NE(wd().Lottvx[9]->tippZelle[1], nullptr);
    EXPECT_TRUE(wd().Lottvx[9]->tippZelle[1]->visible());

    // The details pop-up of a Voll7 row (details off there).
    SystemWindow *v7 = wd().Lottvx[7];
    v7->reiheFeld[1]->click();
    EXPECT_GE(wd().Lottdet->top(), 0);
    EXPECT_EQ(wd().Lottdet->detCell[3]->caption(), QStringLiteral("3"));
    EXPECT_EQ(wd().Lottdet->detCell[3]->color(), v7->reiheFeld[1]->color()) << "3 is drawn";
    wd().Lottdet->DetPanelClick();

    // --- the archive: missing file -> "Nein" takes an empty one; take over the drawing.
    dialogs.answers = {ui::No};
    main()->Archivladen1->trigger();
    ASSERT_TRUE(wd().Lottsave->isVisible());
    EXPECT_EQ(wd().Lottsave->SaveBox->count(), 0);
    finishCycle(); // the window's buttons follow the drawing
    EXPECT_TRUE(wd().Lottsave->SaveZiehung->enabled());
    dialogs.answers = {ui::Yes};
    wd().Lottsave->SaveZiehung->simulateClick();
    ASSERT_EQ(wd().Lottsave->SaveBox->count(), 1);
    const QString line = wd().Lottsave->SaveBox->itemText(0);
    EXPECT_EQ(line.size(), 78);
    EXPECT_EQ(line.mid(20, 22), QStringLiteral(" 3  8 15 22 31 49  7  "));
    EXPECT_EQ(st().gzix, 0);
    screenshot(wd().Lottsave, QStringLiteral("archiv.png"));

    // About box and help.
    main()->About1->trigger();
    EXPECT_TRUE(wd().AboutBox->isVisible());
    EXPECT_EQ(wd().AboutBox->caption(), QStringLiteral("Product Info"));
    main()->OnlineHilfe1->trigger();

    // "Exit + Save Config + Save Archiv": the drawing is already archived (gzix 0), the list
    // has a change, so the archive is written.
    main()->ExitSaveAll->trigger();
    EXPECT_TRUE(ui::Application::instance().terminated());
    QFile arch(path(QStringLiteral("tessaro.arch")));
    ASSERT_TRUE(arch.open(QIODevice::ReadOnly));
    const QString archived = QString::fromUtf8(arch.readAll());
    EXPECT_TRUE(archived.startsWith(QStringLiteral("[archiv1]\r\nsave-")));
    arch.close();

    // --- restart, load the archive and replay the drawing: the same totals.
    dialogs.clear();
    restart();
    settle();
    main()->Archivladen1->trigger();
    ASSERT_EQ(wd().Lottsave->SaveBox->count(), 1)
        << st().archivfile.toStdString() << " / " << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(wd().Lottsave->SaveBox->itemText(0), line);
    wd().Lottsave->SaveBox->setSelected(0, true);
    finishCycle(); // the buttons follow the selection
    EXPECT_TRUE(wd().Lottsave->replaybtn->enabled());
    wd().Lottsave->replaybtn->simulateClick();
    for (int i = 0; i < 20 && !wd().Lottsave->replaybtn->caption().startsWith(QStringLiteral("Reihe Nr.")); ++i)
        finishCycle();
    EXPECT_EQ(wd().Lottsave->replaybtn->caption(), QStringLiteral("Reihe Nr. 1 abspielen"));
    wd().Lottsave->replaybtn->simulateClick();
    for (int i = 0; i < 400 && wd().Lottsave->replaybtn->caption() != QStringLiteral("Reihen-Replay beenden!"); ++i)
        finishCycle();
    EXPECT_EQ(wd().Lottsave->replaybtn->caption(), QStringLiteral("Reihen-Replay beenden!"));
    EXPECT_EQ(st().gzix, 7);
    EXPECT_EQ(totals(), drawn);
    wd().Lottsave->replaybtn->simulateClick();
    waitIdle();
    EXPECT_EQ(st().replayState, 0);
    EXPECT_EQ(st().gzix, 0);

    // Delete the line and leave without saving: the file keeps its row.
    wd().Lottsave->SaveBox->setSelected(0, true);
    wd().Lottsave->ClearbtnMouseUp();
    EXPECT_EQ(wd().Lottsave->SaveBox->count(), 0);
    dialogs.clear();
    dialogs.answers = {ui::Discard};
    main()->ExitNoSave->trigger();
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].text,
              QStringLiteral("Das Archiv enthält ungespeicherte Änderungen (1 Ziehung). Vor dem Beenden speichern?"));
    EXPECT_TRUE(ui::Application::instance().terminated());
    ASSERT_TRUE(arch.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(arch.readAll()).contains(QStringLiteral("save-")));
}

} // namespace
