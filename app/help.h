#pragma once
// The help window: a read-only browser with the built-in German help text, or with the
// help file (rundir + "tessaro.hlp", ui::Application::helpFile) when that file exists.

#include <QSize>
#include <QString>
#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    THelpWindow();

    // Takes the help file when it exists and can be read, otherwise the built-in text. The
    // same text as before is not set again, so that the reader keeps his place.
    void loadHelp();
    void bringToFront();

    QTextBrowser *browser() const { return m_browser; }
    // The last loadHelp took the help file.
    bool showsHelpFile() const { return m_fromFile; }

protected:
    // Escape closes the window; the program's keys (F1, Ctrl+Q) work here too.
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool keyDown(const QKeyEvent *e);
    QTextBrowser *m_browser = nullptr;
    QString m_shown; // the text given to the browser, with its kind as first character
    bool m_fromFile = false;
    bool m_placed = false; // shown before in this run
    static constexpr QSize designSize{720, 640};
};

namespace lotto {

// The built-in help text as HTML.
QString builtinHelpHtml();
// A help file's text is taken as HTML when it starts with "<" after blanks or holds "<html".
bool looksLikeHtml(const QString &text);

// The help window, created on first use and kept; it goes with the main window.
THelpWindow *helpWindow();
// The help command: loads the current help and shows the window in front.
void showHelp();

} // namespace lotto
