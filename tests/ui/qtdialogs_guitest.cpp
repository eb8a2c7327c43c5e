// The real message boxes: Escape and the close button cancel every box, whatever its buttons;
// a box raised by typed numbers takes no blank.

#include "ui/application.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

enum class Action { Escape, Close, Enter };

// Runs one Qt message box and acts on it as a user would once it is up.
class QtBox {
public:
    // The member initialiser runs before the body, so it still sees the service that was active
    // before Qt's is installed.
    QtBox() : m_previous(&ui::dialogs()) { ui::installQtDialogs(); }
    ~QtBox() { ui::setDialogService(m_previous); }

    // Shows a box and hands it to act once it is up.
    ui::Button show(ui::MsgType type, const QString &text, ui::Buttons buttons,
                    const std::function<void(QMessageBox *)> &act)
    {
        // message() returns only when the box is closed, so the test cannot act after calling it.
        // This timer is started first and fires inside the box's own event loop.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // There is no active modal widget until the box is up; until then each tick just tries
            // again 5 ms later.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before act runs, since act may handle events itself and another tick would
            // then act on the same box twice.
            poll.stop();
            act(box);
        });
        poll.start();
        return ui::dialogs().message(type, text, buttons);
    }

    // Opens a question, notes the visible captions, carries out the action and returns the box's
    // answer. Captions add up over calls on one object, so each run that checks them needs a fresh
    // QtBox.
    ui::Button run(ui::Buttons buttons, Action action)
    {
        return show(ui::MsgType::Confirmation, QStringLiteral("Frage"), buttons, [&](QMessageBox *box) {
            // Read before the action, while the box is still up; afterwards no button would count
            // as visible.
            for (QAbstractButton *b : box->buttons())
                if (b->isVisible())
                    visibleCaptions << b->text();
            switch (action) {
            // The key goes to the box itself and not to the button with the focus, so the box's
            // own key handling is what gets tested.
            case Action::Escape: {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &key);
                break;
            }
            // close() goes through the same close event as the window's close button.
            case Action::Close:
                box->close();
                break;
            case Action::Enter: {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &key);
                break;
            }
            }
            // A box that refused to go is closed by force, so the test ends either way.
            QTimer::singleShot(200, box, [this, box] {
                // The box is the timer's context object, so if it is deleted within the 200 ms,
                // the call is dropped. If it is still visible, done(0) ends the modal loop and
                // lets message() return.
                if (box->isVisible()) {
                    refused = true;
                    box->done(0);
                }
            });
        });
    }

    QStringList visibleCaptions;
    bool refused = false; // the box stayed open after the action

private:
    // Not owned; it must outlive this object, which puts it back on destruction.
    ui::DialogService *m_previous;
};

struct BoxCase {
    // Also becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest allows there.
    const char *name;
    ui::Buttons buttons;
    QStringList captions;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class EveryBoxCancels : public ::testing::TestWithParam<BoxCase> {};

TEST_P(EveryBoxCancels, EscapeAndTheCloseButtonAnswerCancel)
{
    const BoxCase &c = GetParam();
    for (Action a : {Action::Escape, Action::Close}) {
        QtBox box;
        const char *how = a == Action::Escape ? "Escape" : "close button";
        // Cancel is expected even where the case offers no such button, as with Yes alone.
        EXPECT_EQ(box.run(c.buttons, a), ui::Cancel) << how;
        // A box shut by force returns an answer as well, so the answer alone does not show that
        // the action closed it.
        EXPECT_FALSE(box.refused) << how;
        // The stand-in for Cancel is never seen.
        QStringList seen = box.visibleCaptions, expected = c.captions;
        // Sorting both lists leaves the order of the buttons out of the comparison.
        seen.sort();
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
}

// The button sets the program's boxes use.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EveryBoxCancels,
    ::testing::Values(
        BoxCase{"Ja", ui::Yes, {QStringLiteral("&Ja")}},
        BoxCase{"JaNein", ui::Yes | ui::No, {QStringLiteral("&Ja"), QStringLiteral("&Nein")}},
        BoxCase{"OkIgnorieren", ui::Ok | ui::Ignore, {QStringLiteral("OK"), QStringLiteral("&Ignorieren")}},
        BoxCase{"OkAbbrechen", ui::Ok | ui::Cancel, {QStringLiteral("OK"), QStringLiteral("Abbrechen")}},
        BoxCase{"JaAbbrechen", ui::Yes | ui::Cancel, {QStringLiteral("&Ja"), QStringLiteral("Abbrechen")}},
        BoxCase{"Abbrechen", ui::Cancel, {QStringLiteral("Abbrechen")}}, BoxCase{"Ok", ui::Ok, {QStringLiteral("OK")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QtMessageBox, EnterStillTakesTheFirstButton)
{
    QtBox box;
    EXPECT_EQ(box.run(ui::Yes, Action::Enter), ui::Yes);
    // Built while the first is alive. Destruction runs in reverse, so this one puts back what the
    // first had installed, and the first then restores the original service.
    QtBox box2;
    EXPECT_EQ(box2.run(ui::Ok | ui::Ignore, Action::Enter), ui::Ok);
}

// --- boxes raised by typed numbers ---------------------------------------------------

struct TypedCase {
    const char *name;
    bool typed; // the box opens while a TypedKeys is held
    ui::Buttons buttons;
    std::vector<Qt::Key> keys; // sent one by one to the box's focus widget
    ui::Button answer;
    // 0 means that it stayed open through all of them; the answer is not compared then.
    int closedBy; // the number of keys sent until the box was gone
};

void PrintTo(const TypedCase &c, std::ostream *os) { *os << c.name; }

class TypedBox : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedBox, TheBlankAfterATypedNumberIsNoAnswer)
{
    const TypedCase &c = GetParam();
    int closedBy = 0;
    // Optional because only some cases hold a TypedKeys. It has to exist before the box opens, as
    // the box is to be raised while keys are being typed.
    std::optional<ui::TypedKeys> typing;
    if (c.typed)
        typing.emplace();
    QtBox qtBox;
    const ui::Button answer = qtBox.show(
        ui::MsgType::Warning, QStringLiteral("Zahl"), c.buttons, [&](QMessageBox *box) {
            // Stops as soon as the box is gone, so no later key is sent to a closed box.
            for (std::size_t i = 0; i < c.keys.size() && box->isVisible(); ++i) {
                // The focus widget is asked for again at each key, because Tab moves it; without
                // one the box itself gets the key.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.keys[i]);
                if (!box->isVisible())
                    closedBy = int(i) + 1;
            }
            if (box->isVisible())
                box->done(0); // stayed through every key
        });
    // Let go by hand, so that the last check can show that no typing state is left behind.
    typing.reset();
    EXPECT_EQ(closedBy, c.closedBy);
    // After a forced close the answer comes from done(0) and says nothing about the keys.
    if (c.closedBy > 0) {
        EXPECT_EQ(answer, c.answer);
    }
    EXPECT_FALSE(ui::keysTyped());
}

// In the first case the two blanks at i = 0 and 1 leave the box open and Return at i = 2 closes
// it, giving 3. In the Tab case the focus moves from Yes to No, the blank is ignored and Return
// presses No.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedBox,
    ::testing::Values(
        TypedCase{"BlanksDoNotCloseIt", true, ui::Ok, {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return}, ui::Ok, 3},
        TypedCase{"EscapeClosesIt", true, ui::Ok, {Qt::Key_Space, Qt::Key_Escape}, ui::Cancel, 2},
        // The keyboard still reaches every button: Tab, then Return.
        TypedCase{"TabAndReturnPressTheNextButton",
                  true,
                  ui::Yes | ui::No,
                  {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return},
                  ui::No,
                  3},
        TypedCase{"BlanksAloneLeaveItOpen", true, ui::Yes | ui::No, {Qt::Key_Space, Qt::Key_Space}, ui::Cancel, 0},
        // Any other box keeps the platform's Space.
        TypedCase{"OtherBoxesTakeTheBlank", false, ui::Ok, {Qt::Key_Space}, ui::Ok, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// The question with a date field, acted on once it is up.
ui::DateReply runDateQuestion(const std::function<void(QDialog &)> &act)
{
    // Kept by hand here, without QtBox, and put back before the reply is returned.
    ui::DialogService *previous = &ui::dialogs();
    ui::installQtDialogs();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Looks for any QDialog, so it does not depend on the question being a QMessageBox.
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        act(*box);
        // Ends the question if act left it open; otherwise dateQuestion would never return and the
        // test would hang.
        QTimer::singleShot(200, box, [box] {
            if (box->isVisible())
                box->done(0);
        });
    });
    poll.start();
    // The date field starts at 21 December 2024, the value the tests expect back when nobody
    // touches it.
    ui::DateQuestion q{QStringLiteral("Archivieren?"), QStringLiteral("Datum der Ziehung:"), QStringLiteral("jetzt"),
                       QDate(2024, 12, 21), true};
    const ui::DateReply reply = ui::dialogs().dateQuestion(ui::MsgType::Confirmation, q, ui::Yes | ui::No);
    ui::setDialogService(previous);
    return reply;
}

// Sends just the press, with no release, and to the given widget whatever has the focus.
void key(QWidget &w, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

TEST(QtDateQuestion, EscapeAndTheCloseButtonAnswerNo)
{
    // The question offers only Yes and No, so leaving it counts as No.
    EXPECT_EQ(runDateQuestion([](QDialog &box) { key(box, Qt::Key_Escape); }).button, ui::No);
    EXPECT_EQ(runDateQuestion([](QDialog &box) { box.close(); }).button, ui::No);
}

TEST(QtDateQuestion, EnterTakesYesWithTheFieldAsLeft)
{
    ui::DateReply reply = runDateQuestion([](QDialog &box) { key(box, Qt::Key_Return); });
    EXPECT_EQ(reply.button, ui::Yes);
    EXPECT_TRUE(reply.withDate);
    EXPECT_EQ(reply.date, QDate(2024, 12, 21));

    reply = runDateQuestion([](QDialog &box) {
        auto *date = box.findChild<QDateEdit *>(QStringLiteral("date"));
        // A failed ASSERT leaves only this lambda, not the test. The box is then still open, and
        // the 200 ms timer closes it.
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text(), QStringLiteral("21.12.2024"));
        date->setDate(QDate(2024, 12, 18));
        key(box, Qt::Key_Return);
    });
    EXPECT_EQ(reply.date, QDate(2024, 12, 18));
    EXPECT_TRUE(reply.withDate);

    reply = runDateQuestion([](QDialog &box) {
        auto *other = box.findChild<QRadioButton *>(QStringLiteral("other"));
        ASSERT_NE(other, nullptr);
        other->click();
        // Checked in here because the field can only be looked up while the dialog is open.
        EXPECT_FALSE(box.findChild<QDateEdit *>(QStringLiteral("date"))->isEnabled());
        key(box, Qt::Key_Return);
    });
    EXPECT_EQ(reply.button, ui::Yes);
    // With the other choice taken the reply is still Yes but carries no date, so its date is not
    // looked at.
    EXPECT_FALSE(reply.withDate);
}

} // namespace
