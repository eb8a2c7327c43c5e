#pragma once
// Every modal dialog of the program goes through one service: message boxes with German
// titles and buttons, the runtime error box and the file dialogs. The desktop program
// installs the Qt service; tests install ScriptedDialogs, which answers from a queue and
// records what was asked. A modal bracket (set by the program to its `pause` flag) is
// called with true right before and with false right after every dialog.

#include "ui/appcore.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

enum class MsgType { Error, Confirmation, Warning, Information };

// Buttons and results. Closing a dialog without a button yields Cancel.
// Save ("&Speichern") and Discard ("&Verwerfen") are the choices before unsaved work goes;
// Save is then the default button.
enum Button : unsigned { Yes = 1, No = 2, Ok = 4, Cancel = 8, Ignore = 16, Save = 32, Discard = 64 };
using Buttons = unsigned;

QString titleOf(MsgType type);     // "Fehler", "Bestätigung", "Warnung", "Information"
QString buttonText(Button button); // "&Ja", "&Nein", "OK", "Abbrechen", "&Ignorieren", "&Speichern", "&Verwerfen"

struct FileDialogSpec {
    QString title;
    QString filter; // Delphi form: "description|pattern|description|pattern"
    QString initialDir;
    QString fileName;
};

// A question with a date field under its text, and a second choice without a date:
//   (o) dateLabel [date]
//   ( ) otherLabel
struct DateQuestion {
    QString text;
    QString dateLabel;
    QString otherLabel;
    QDate date;           // offered
    bool withDate = true; // the choice offered
};
struct DateReply {
    Button button = Cancel;
    QDate date;           // the date in the field when the box was left
    bool withDate = true; // the date was chosen, not the other choice
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual Button message(MsgType type, const QString &text, Buttons buttons) = 0;
    // The runtime error box: title = the application title, one OK button.
    virtual void runtimeError(const QString &title, const QString &text) = 0;
    virtual std::optional<QString> openFile(const FileDialogSpec &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogSpec &request) = 0;
    // Escape and the close button answer No when No is offered (leaving a box with a field
    // means not doing it), Cancel otherwise. Without a field of its own a service asks the
    // plain question and keeps the choice offered.
    virtual DateReply dateQuestion(MsgType type, const DateQuestion &question, Buttons buttons);
};

// The installed service (never null: a scripted one that cancels everything is the
// default until the program installs its own).
DialogService &dialogs();
void setDialogService(DialogService *service);

void setModalBracket(std::function<void(bool)> bracket);

// The entry points the program uses; they apply the modal bracket.
Button messageDlg(const QString &text, MsgType type, Buttons buttons);
std::optional<QString> openFileDlg(const FileDialogSpec &request);
std::optional<QString> saveFileDlg(const FileDialogSpec &request);
DateReply dateQuestionDlg(const DateQuestion &question, MsgType type, Buttons buttons);
void showRuntimeError(const QString &text); // titled with the application title

// Held while the program handles a key typed into its number grid. A message box opened
// meanwhile takes no Space: the typist's next blank, a separator to them, would press the
// box's button before the box was read. Return and Escape still close it.
class TypedKeys {
public:
    TypedKeys();
    ~TypedKeys();
    TypedKeys(const TypedKeys &) = delete;
    TypedKeys &operator=(const TypedKeys &) = delete;

private:
    bool m_previous;
};
bool keysTyped(); // a TypedKeys is held

// The program's one error report: for level 1000 an error box with the time of day,
// ": " and the text; other levels show nothing.
void errorMsg(const QString &text, int level = 1000);

// Test double: answers from a queue (empty queue = the dialog is closed, i.e. Cancel; a
// file dialog is cancelled) and records every dialog in `log`. A date question is recorded
// as a Message with `question` set; its button comes from `answers`, its field from
// `dateAnswers` (a date: that date chosen; nullopt: the other choice; empty queue: the
// choice offered).
class ScriptedDialogs : public DialogService {
public:
    struct Record {
        enum Kind { Message, RuntimeError, OpenFile, SaveFile } kind = Message;
        MsgType type = MsgType::Information;
        QString title;
        QString text;
        Buttons buttons = 0;
        Button answer = Cancel;
        FileDialogSpec file;
        std::optional<DateQuestion> question;
    };

    std::deque<Button> answers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QDate>> dateAnswers;
    std::vector<Record> log;
    // Called while a dialog is "open" (inside the bracket), e.g. to tick the scheduler.
    std::function<void()> whileOpen;

    Button message(MsgType type, const QString &text, Buttons buttons) override;
    void runtimeError(const QString &title, const QString &text) override;
    std::optional<QString> openFile(const FileDialogSpec &request) override;
    std::optional<QString> saveFile(const FileDialogSpec &request) override;
    DateReply dateQuestion(MsgType type, const DateQuestion &question, Buttons buttons) override;

    QStringList texts() const; // text of every record, in order
    void clear() { log.clear(); }

private:
    std::optional<QString> nextFileAnswer();
};

// Installs a ScriptedDialogs for the lifetime of the object (tests).
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs() override;

private:
    DialogService *m_previous;
};

} // namespace ui
