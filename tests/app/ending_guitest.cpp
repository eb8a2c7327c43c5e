// Ending the program from the running message loop: every exit command and closing the main
// window leave the loop, also while system windows (which only hide when closed) are shown.

#include "program_fixture.h"

#include "archive/lottosav.h"
#include "systems/lottovx.h"
#include "ui/appcore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace {

class EndingTest : public ProgramTest {
protected:
    void prepare() override
    {
        writeConfig({QStringLiteral("archiv=1")});
        QFile::copy(QStringLiteral(KK_TEST_DATA "/tickets/muster.src"), path(QStringLiteral("tessaro.src")));
    }

    // Runs the message loop, chooses the end in it, and tells whether the loop was left by
    // the program (not by the test's safety timer).
    bool loopEndsAfter(const std::function<void()> &choose)
    {
        bool timedOut = false;
        QTimer::singleShot(0, main(), [&] { ui::guard(choose); });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        safety.start(5000);
        const int status = QCoreApplication::exec();
        return !timedOut && status == 0;
    }
};

struct EndCase {
    const char *name;
    std::function<void(Tflotto *)> choose;
    bool savesConfig;
};

void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

class EveryWayOfEnding : public EndingTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EveryWayOfEnding, LeavesTheLoopWithSystemWindowsShown)
{
    settle();
    ASSERT_TRUE(wd().Lottvx[7]->isVisible()) << "a system window is shown";
    wd().Lottsave->show(); // "Exit + Save Config + Save Archiv" is offered with the archive window
    const QString ini = path(QStringLiteral("tessaro.ini"));
    const qint64 before = QFileInfo(ini).size();

    EXPECT_TRUE(loopEndsAfter([&] { GetParam().choose(main()); }));

    EXPECT_TRUE(ui::terminateRequested());
    EXPECT_EQ(QFileInfo(ini).size() != before, GetParam().savesConfig);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EveryWayOfEnding,
    ::testing::Values(EndCase{"Exit", [](Tflotto *m) { m->ExitNoSave->trigger(); }, false},
                      EndCase{"ExitSaveConfig", [](Tflotto *m) { m->ExitSaveConfig->trigger(); }, true},
                      EndCase{"ExitSaveAll", [](Tflotto *m) { m->ExitSaveAll->trigger(); }, true},
                      EndCase{"CloseButton", [](Tflotto *m) { m->close(); }, false},
                      // Ctrl+Q is the plain Exit, in the main window and in any other.
                      EndCase{"CtrlQ", [](Tflotto *m) { m->keyDown(Qt::Key_Q, ui::ssCtrl); }, false},
                      EndCase{"CtrlQInASystemWindow",
                              [](Tflotto *) { lotto::widgets().Lottvx[7]->keyDown(Qt::Key_Q, ui::ssCtrl); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
