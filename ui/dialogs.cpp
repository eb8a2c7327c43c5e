/*
 * Routes dialog requests to one replaceable service. The entry functions call the modal bracket,
 * look up the current service and return its reply. The service, bracket, title and flags are
 * file-level state shared by these functions. The scripted service answers from queues and logs
 * what it was asked, so callers can run without a user.
 */
#include "ui/dialogs.h"

#include <QTime>

namespace ui {
namespace {

// Built on first use, with empty queues, so its message boxes answer Cancel and its file dialogs
// are cancelled.
ScriptedDialogs &fallbackService()
{
    static ScriptedDialogs service;
    return service;
}

// Not owned. Null selects the fallback service, so an installed service must be uninstalled before
// it is destroyed.
DialogService *g_service = nullptr;
std::function<void(bool)> g_bracket;
QString g_title;
bool g_terminate = false;
std::function<void()> g_terminateHandler;
bool g_keysTyped = false;

// Runs a dialog inside the modal bracket.
template <typename F>
auto bracketed(F &&f)
{
    if (g_bracket)
        g_bracket(true);
    // The destructor runs after f has produced its result, and also when f throws, so the closing
    // call with false is made on both paths.
    struct After {
        ~After()
        {
            if (g_bracket)
                g_bracket(false);
        }
    } after;
    return f();
}

} // namespace

QString titleOf(MsgType type)
{
    switch (type) {
    case MsgType::Error:
        return QStringLiteral("Fehler");
    case MsgType::Confirmation:
        return QStringLiteral("Bestätigung");
    case MsgType::Warning:
        return QStringLiteral("Warnung");
    case MsgType::Information:
        return QStringLiteral("Information");
    }
    return {};
}

QString buttonText(Button button)
{
    switch (button) {
    case Yes:
        return QStringLiteral("&Ja");
    case No:
        return QStringLiteral("&Nein");
    case Ok:
        return QStringLiteral("OK");
    case Cancel:
        return QStringLiteral("Abbrechen");
    case Ignore:
        return QStringLiteral("&Ignorieren");
    case Save:
        return QStringLiteral("&Speichern");
    case Discard:
        return QStringLiteral("&Verwerfen");
    }
    // Only single flags have a text: Yes | No is 3, matches no case and yields an empty string.
    return {};
}

DialogService &dialogs() { return g_service ? *g_service : fallbackService(); }
void setDialogService(DialogService *service) { g_service = service; }
void setModalBracket(std::function<void(bool)> bracket) { g_bracket = std::move(bracket); }

Button messageDlg(const QString &text, MsgType type, Buttons buttons)
{
    return bracketed([&] { return dialogs().message(type, text, buttons); });
}

std::optional<QString> openFileDlg(const FileDialogSpec &request)
{
    return bracketed([&] { return dialogs().openFile(request); });
}

std::optional<QString> saveFileDlg(const FileDialogSpec &request)
{
    return bracketed([&] { return dialogs().saveFile(request); });
}

DateReply dateQuestionDlg(const DateQuestion &question, MsgType type, Buttons buttons)
{
    return bracketed([&] { return dialogs().dateQuestion(type, question, buttons); });
}

// Default for services without a date field: message dispatches to the service's own box, and the
// offered date and choice come back unchanged.
DateReply DialogService::dateQuestion(MsgType type, const DateQuestion &question, Buttons buttons)
{
    return {message(type, question.text, buttons), question.date, question.withDate};
}

void showRuntimeError(const QString &text)
{
    bracketed([&] { dialogs().runtimeError(applicationTitle(), text); });
}

// Saving the previous value lets holders nest: an inner one restores true on release, and the flag
// drops only when the outermost one ends.
TypedKeys::TypedKeys() : m_previous(g_keysTyped) { g_keysTyped = true; }
TypedKeys::~TypedKeys() { g_keysTyped = m_previous; }
bool keysTyped() { return g_keysTyped; }

void errorMsg(const QString &text, int level)
{
    if (level != 1000)
        return;
    // The locale's long time format on the original platform is hh:mm:ss.
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // At five past two the text starts with "14:05:00: ". The box goes through messageDlg and so
    // runs inside the modal bracket.
    messageDlg(time + QStringLiteral(": ") + text, MsgType::Error, Ok);
}

// --- scripted service -------------------------------------------------------------

Button ScriptedDialogs::message(MsgType type, const QString &text, Buttons buttons)
{
    Record r;
    r.kind = Record::Message;
    r.type = type;
    r.title = titleOf(type);
    r.text = text;
    r.buttons = buttons;
    // The queued answer is not checked against the offered buttons. It is taken before whileOpen
    // runs, so a dialog opened from there gets the next one. With an empty queue the record keeps
    // its default, Cancel.
    if (!answers.empty()) {
        r.answer = answers.front();
        answers.pop_front();
    }
    // Logged before whileOpen, so that the callback already finds this dialog in the log.
    log.push_back(r);
    if (whileOpen)
        whileOpen();
    return r.answer;
}

void ScriptedDialogs::runtimeError(const QString &title, const QString &text)
{
    Record r;
    r.kind = Record::RuntimeError;
    r.type = MsgType::Error;
    r.title = title;
    r.text = text;
    r.buttons = Ok;
    // The box has only one button, so the answers queue is left untouched.
    r.answer = Ok;
    log.push_back(r);
    if (whileOpen)
        whileOpen();
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogSpec &request)
{
    Record r;
    r.kind = Record::OpenFile;
    r.title = request.title;
    r.file = request;
    log.push_back(r);
    return nextFileAnswer();
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogSpec &request)
{
    Record r;
    r.kind = Record::SaveFile;
    r.title = request.title;
    r.file = request;
    log.push_back(r);
    return nextFileAnswer();
}

DateReply ScriptedDialogs::dateQuestion(MsgType type, const DateQuestion &question, Buttons buttons)
{
    // Starts from the offered values. With nullopt queued, withDate becomes false and the offered
    // date stays; with a date queued, that date replaces it and withDate becomes true. The field's
    // answer is used up even if the button turns out to be Cancel.
    DateReply reply{Cancel, question.date, question.withDate};
    if (!dateAnswers.empty()) {
        reply.withDate = dateAnswers.front().has_value();
        if (reply.withDate)
            reply.date = *dateAnswers.front();
        dateAnswers.pop_front();
    }
    // Recorded as the message it asks, with its field.
    reply.button = message(type, question.text, buttons);
    log.back().question = question;
    return reply;
}

std::optional<QString> ScriptedDialogs::nextFileAnswer()
{
    // An empty queue and a queued nullopt both read as a cancelled dialog, but only the latter
    // uses up an entry.
    if (fileAnswers.empty())
        return std::nullopt;
    std::optional<QString> answer;
    answer.swap(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Record &r : log)
        out << r.text;
    return out;
}

// Remembers the raw pointer, possibly null, before replacing it. Nested scopes must end in reverse
// order, or a service that is already gone could be reinstalled.
ScopedScriptedDialogs::ScopedScriptedDialogs() : m_previous(g_service) { setDialogService(this); }
ScopedScriptedDialogs::~ScopedScriptedDialogs() { setDialogService(m_previous); }

// --- application values -----------------------------------------------------------

void setApplicationTitle(const QString &title) { g_title = title; }
QString applicationTitle() { return g_title; }

void requestTerminate()
{
    // Set before the handler runs, so the handler sees terminateRequested() as true. The flag
    // stays set until clearTerminateRequest.
    g_terminate = true;
    if (g_terminateHandler)
        g_terminateHandler();
}
bool terminateRequested() { return g_terminate; }
void setTerminateHandler(std::function<void()> handler) { g_terminateHandler = std::move(handler); }
void clearTerminateRequest() { g_terminate = false; }

} // namespace ui
