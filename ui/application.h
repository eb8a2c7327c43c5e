#pragma once
// The application object: title, help file, minimise/restore handlers, terminate, the
// message loop and the screen size.

#include <QString>

#include <functional>

class QApplication;

namespace ui {

class Form;

class Application {
public:
    static Application &instance();

    QString title() const;
    void setTitle(const QString &t);
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString &f) { m_helpFile = f; }

    // The main form reports its minimise and restore to these.
    void setMainForm(Form *form);
    Form *mainForm() const { return m_mainForm; }
    std::function<void()> onMinimize;
    std::function<void()> onRestore;

    // The program's own keys (help, exit), asked for every key that a form's own handler
    // leaves; returns whether the key was used.
    std::function<bool(int key, unsigned shift)> onKeyDown;
    bool keyDown(int key, unsigned shift);

    // Ends the program when control returns to the message loop.
    void terminate();
    bool terminated() const;
    // Runs the message loop until terminate; returns at once when terminate came first.
    int run();

    static int screenWidth();
    static int screenHeight();

private:
    Application();
    QString m_helpFile;
    Form *m_mainForm = nullptr;
};

// Installs the Qt message dialogs as the program's dialog service.
void installQtDialogs();

} // namespace ui
