/*
 * Shows messages, runtime errors, a date question and file choices as modal Qt dialogs behind the
 * DialogService interface. Each call builds its dialog on the stack, blocks in exec() until the
 * user is done and turns the outcome into a plain value, so nothing is carried from one call to
 * the next. Buttons arrive as a bit mask and are created in one fixed order, which also decides
 * the default button. installQtDialogs() registers the one service object; a QApplication must
 * exist before a dialog is shown.
 */
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <vector>

namespace ui {
namespace {

QMessageBox::Icon iconOf(MsgType t)
{
    switch (t) {
    case MsgType::Error:
        return QMessageBox::Critical;
    case MsgType::Warning:
        return QMessageBox::Warning;
    case MsgType::Information:
        return QMessageBox::Information;
    case MsgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The role affects how Qt arranges the button, not the answer: message() finds that by comparing
// widgets.
QMessageBox::ButtonRole roleOf(Button b)
{
    switch (b) {
    case Yes:
    case Ok:
        return QMessageBox::AcceptRole;
    case No:
        return QMessageBox::RejectRole;
    case Cancel:
        return QMessageBox::RejectRole;
    case Ignore:
        return QMessageBox::ActionRole;
    case Save:
        return QMessageBox::AcceptRole;
    case Discard:
        return QMessageBox::DestructiveRole;
    }
    return QMessageBox::ActionRole;
}

// Swallows Space on a box's buttons, so that only Return, Escape and the mouse answer it.
class NoSpace : public QObject {
public:
    using QObject::QObject;

protected:
    // Press and release are both swallowed, because a Qt button goes down when Space is pressed
    // and clicks when it is released. Returning true stops the event before the button sees it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// "desc|pattern|desc|pattern" to Qt's "desc (pattern);;desc (pattern)".
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Stepping in pairs drops a last part that has no partner.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        // Qt separates patterns by blanks: "Ini|*.ini;*.txt" becomes "Ini (*.ini *.txt)".
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt takes the patterns from the parentheses, so a list already in the description is
        // replaced by the real one: "Text (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)".
        if (!desc.contains(QLatin1Char('(')))
            desc += QStringLiteral(" (") + pattern + QLatin1Char(')');
        else
            desc = desc.left(desc.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + pattern
                   + QLatin1Char(')');
        out << desc;
    }
    return out.join(QStringLiteral(";;"));
}

class QtDialogs : public DialogService {
public:
    Button message(MsgType type, const QString &text, Buttons buttons) override
    {
        QMessageBox box(iconOf(type), titleOf(type), text, QMessageBox::NoButton, QApplication::activeWindow());
        std::vector<std::pair<QAbstractButton *, Button>> map;
        for (Button b : {Save, Discard, Yes, No, Ok, Cancel, Ignore})
            if (buttons & b)
                map.emplace_back(box.addButton(buttonText(b), roleOf(b)), b);
        // The first offered button in the order of the loop above is the default: for Yes, No and
        // Cancel that is Yes.
        if (!map.empty())
            box.setDefaultButton(qobject_cast<QPushButton *>(map.front().first));
        // Escape and the close button count as Cancel in every box. Without a Cancel
        // button of its own Qt would pick one of the others (the only "Ja", or "Nein"), or
        // refuse to close at all (OK/Ignorieren); a hidden button takes that part instead.
        QAbstractButton *escape = nullptr;
        for (auto &[w, b] : map)
            if (b == Cancel)
                escape = w;
        if (!escape) {
            // This button is not put into map, so when Escape picks it the loop after exec() finds
            // no match and the final return gives Cancel.
            escape = box.addButton(buttonText(Cancel), QMessageBox::RejectRole);
            escape->hide();
        }
        box.setEscapeButton(escape);
        // A box raised by typed numbers: the blanks typed after them are no answer.
        NoSpace noSpace;
        // The filter sits on every button because the key goes to whichever has the focus. noSpace
        // is declared after box and so is destroyed before it; Qt drops a destroyed filter by
        // itself.
        if (keysTyped())
            for (QAbstractButton *b : box.buttons())
                b->installEventFilter(&noSpace);
        box.exec();
        for (auto &[w, b] : map)
            if (box.clickedButton() == w)
                return b;
        return Cancel;
    }

    void runtimeError(const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, QApplication::activeWindow());
        // As the only button, OK is also what Qt uses for Escape and the close button.
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
    }

    std::optional<QString> openFile(const FileDialogSpec &request) override
    {
        QFileDialog dlg(QApplication::activeWindow(), request.title, request.initialDir, qtFilter(request.filter));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (!request.fileName.isEmpty())
            dlg.selectFile(request.fileName);
        // The second test keeps front() from being called on an empty list.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().front();
    }

    // Built from three rows: icon with text, the two choices, and the buttons. Unlike message(),
    // it records the answer in a local variable that the button handlers set.
    DateReply dateQuestion(MsgType type, const DateQuestion &question, Buttons buttons) override
    {
        QDialog box(QApplication::activeWindow());
        box.setWindowTitle(titleOf(type));
        auto *layout = new QVBoxLayout(&box);

        auto *top = new QHBoxLayout;
        auto *icon = new QLabel(&box);
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxQuestion;
        switch (type) {
        case MsgType::Error:
            pixmap = QStyle::SP_MessageBoxCritical;
            break;
        case MsgType::Warning:
            pixmap = QStyle::SP_MessageBoxWarning;
            break;
        case MsgType::Information:
            pixmap = QStyle::SP_MessageBoxInformation;
            break;
        case MsgType::Confirmation:
            // Keeps the question icon set before the switch.
            break;
        }
        icon->setPixmap(box.style()->standardIcon(pixmap, nullptr, &box).pixmap(side, side));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
        auto *text = new QLabel(question.text, &box);
        // Shows the text literally, so a "<" in it is not read as markup.
        text->setTextFormat(Qt::PlainText);
        top->addWidget(text, 1);
        layout->addLayout(top);

        auto *choice = new QGridLayout;
        auto *withDate = new QRadioButton(question.dateLabel, &box);
        withDate->setObjectName(QStringLiteral("withDate"));
        auto *dateEdit = new QDateEdit(question.date, &box);
        dateEdit->setObjectName(QStringLiteral("date"));
        dateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        dateEdit->setCalendarPopup(true);
        auto *other = new QRadioButton(question.otherLabel, &box);
        other->setObjectName(QStringLiteral("other"));
        (question.withDate ? withDate : other)->setChecked(true);
        // The connection below is made after the initial check and toggled fires only on a change,
        // so the starting state has to be set by hand.
        dateEdit->setEnabled(question.withDate);
        // Both radio buttons have box as parent and therefore exclude each other; choosing the
        // other one unchecks withDate and so disables the date field.
        QObject::connect(withDate, &QRadioButton::toggled, dateEdit, &QWidget::setEnabled);
        choice->addWidget(withDate, 0, 0);
        choice->addWidget(dateEdit, 0, 1);
        choice->addWidget(other, 1, 0, 1, 2);
        choice->setColumnStretch(2, 1);
        layout->addLayout(choice);

        auto *row = new QDialogButtonBox(&box);
        // Stands unless a button is clicked: closing a Yes/No box gives No, closing a Yes/Cancel
        // or plain OK box gives Cancel.
        Button answer = (buttons & No) ? No : Cancel; // Escape and the close button
        bool first = true;
        for (Button b : {Save, Discard, Yes, No, Ok, Cancel, Ignore}) {
            if (!(buttons & b))
                continue;
            QPushButton *w = row->addButton(buttonText(b), QDialogButtonBox::ActionRole);
            // Buttons with ActionRole do not close a dialog by themselves, so this handler has to.
            // It takes b by value, since the loop variable is gone by the time of the click; box
            // and answer are still alive, because exec() runs in this function.
            QObject::connect(w, &QPushButton::clicked, &box, [&box, &answer, b] {
                answer = b;
                box.accept();
            });
            if (first)
                w->setDefault(true);
            first = false;
        }
        layout->addWidget(row);
        box.exec();
        // Date and choice are filled in whichever way the box was closed, so the caller must look
        // at the answer first.
        return {answer, dateEdit->date(), withDate->isChecked()};
    }

    std::optional<QString> saveFile(const FileDialogSpec &request) override
    {
        QFileDialog dlg(QApplication::activeWindow(), request.title, request.initialDir, qtFilter(request.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // Allows a name that does not exist yet.
        dlg.setFileMode(QFileDialog::AnyFile);
        // Leaves Qt's question before overwriting an existing file switched on.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (!request.fileName.isEmpty())
            dlg.selectFile(request.fileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().front(); // no extension added
    }
};

} // namespace

void installQtDialogs()
{
    // Static because only its address is handed over, so it has to outlive every later dialog
    // call; calling this function again registers the same object.
    static QtDialogs service;
    setDialogService(&service);
}

} // namespace ui
