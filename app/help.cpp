/*
 * Shows the program's help in one lasting window, from a help file on disk or from a built-in HTML
 * page. The built-in page is put together on request: a text from the resources, with its markers
 * replaced by tables generated from the system facts and the prize class names. A help request
 * fetches the window, loads the current text and then brings it to the front. Keys pressed in the
 * browser are offered to the window first, and what it does not take goes on to the browser.
 */
#include "app/help.h"

#include "app/icon.h"
#include "app/lotto.h"
#include "app/placement.h"
#include "app/widgets.h"
#include "tickets/model.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QString systemTable()
{
    QString rows;
    // The kind of a listed system must have its own facts entry, because the looked-up pointer is
    // dereferenced without a check.
    for (const tickets::SystemFacts &f : tickets::systemFacts) {
        // The VEW systems share one window; a Vollsystem is named as its details box.
        const tickets::KindFacts &kind = *tickets::factsOfKind(f.kind);
        const std::string_view window = f.kind == tickets::kindVew ? kind.window : kind.shortName;
        // The first arg call fills %1 and %2 together and each later one takes the lowest marker
        // left, so the calls must stay in column order.
        rows += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td><td align=\"right\">%3</td>"
                               "<td align=\"right\">%4</td><td>%5</td></tr>\n")
                    .arg(tickets::factText(f.key), tickets::factText(f.name))
                    .arg(f.laenge)
                    .arg(f.rows)
                    .arg(tickets::factText(window));
    }
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                          "<tr><th>Systemschlüssel</th><th>System</th><th>Zahlen je Zeile</th>"
                          "<th>Reihen</th><th>Fenster / Kontrollkästchen</th></tr>\n")
           + rows + QStringLiteral("</table>\n");
}

// Lists prize classes 1 to 11. Their texts are plain, so they are escaped before they go into the
// markup.
QString prizeTable()
{
    QString rows;
    for (int c = 1; c <= 11; ++c)
        rows += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td></tr>\n")
                    .arg(lotto::gwklShort(c).trimmed().toHtmlEscaped(), lotto::gwklLong(c).toHtmlEscaped());
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                          "<tr><th>Anzeige</th><th>Bedeutung</th></tr>\n")
           + rows + QStringLiteral("</table>\n");
}

// The text around the two tables, from the resource app/help.html; each table stands in
// for its marker there.
QString helpBody()
{
    QFile file(QStringLiteral(":/help/help.html"));
    // Without the resource the body is empty, and the help page is then just its HTML frame.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString body = QString::fromUtf8(file.readAll());
    body.replace(QLatin1String("<!--SYSTEMTABELLE-->"), systemTable());
    body.replace(QLatin1String("<!--GEWINNKLASSEN-->"), prizeTable());
    return body;
}

} // namespace

THelpWindow::THelpWindow()
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kugelkontor - Hilfe"));
    setWindowIcon(lotto::programIcon());
    // An open help window must not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setReadOnly(true);
    m_browser->document()->setDocumentMargin(10);
    // The browser fills the window and normally has the focus, so the filter is needed to see keys
    // before it does.
    m_browser->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(designSize);
}

void THelpWindow::loadHelp()
{
    const QString file = ui::Application::instance().helpFile();
    QString text;
    bool fromFile = false;
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            text = ui::decodeText(f.readAll());
            fromFile = true;
        }
    }
    const bool html = fromFile ? lotto::looksLikeHtml(text) : true;
    if (!fromFile)
        text = lotto::builtinHelpHtml();
    // The leading letter also makes an empty help file count as new at first: it gives "t", which
    // differs from the initially empty m_shown.
    const QString shown = (html ? QLatin1Char('h') : QLatin1Char('t')) + text;
    // Set before the early return, so that showsHelpFile reports this load even when the text is
    // unchanged.
    m_fromFile = fromFile;
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Images and links of a help file are found next to it.
    m_browser->setSearchPaths(fromFile ? QStringList{QFileInfo(file).absolutePath()} : QStringList{});
    if (html)
        m_browser->setHtml(text);
    else
        m_browser->setPlainText(text);
}

// Returns true when the key is used up. Escape counts only without modifiers; other keys go to the
// application's own handling.
bool THelpWindow::keyDown(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close(); // hides it: it is kept for the next F1
        return true;
    }
    return ui::Application::instance().keyDown(e->key(), ui::shiftOf(e->modifiers()));
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && keyDown(static_cast<QKeyEvent *>(e)))
        return true;
    return QWidget::eventFilter(watched, e);
}

void THelpWindow::keyPressEvent(QKeyEvent *e)
{
    if (!keyDown(e))
        QWidget::keyPressEvent(e);
}

void THelpWindow::bringToFront()
{
    // Restoring makes the window visible, so the placement below is skipped and it keeps its
    // position.
    if (isMinimized())
        showNormal();
    if (!isVisible()) {
        // The first time beside the main window at its design size, as far as the screen
        // allows (the text scrolls); after that where the user left it.
        lotto::placeOpeningWindow(*this, m_placed ? size() : designSize,
                                  m_placed ? std::optional<QPoint>(pos()) : std::nullopt);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

namespace lotto {

QString builtinHelpHtml()
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Kugelkontor - Hilfe</title></head>"
                                  "<body>");
    html += helpBody();
    html += QStringLiteral("</body></html>");
    return html;
}

// The first non-blank character decides if it is "<"; otherwise the whole text is searched. So "
// <p>" and "Hilfe <HTML>" are HTML, while "a < b" and an empty text are not.
bool looksLikeHtml(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('<'))
            return true;
        break;
    }
    return text.contains(QLatin1String("<html"), Qt::CaseInsensitive);
}

THelpWindow *helpWindow()
{
    // The pointer turns null when the window is deleted, so a later call creates a new one instead
    // of using a dead object.
    static QPointer<THelpWindow> window;
    if (!window) {
        window = new THelpWindow;
        // A top-level window of its own, not a child that stays above the main window; it
        // goes when the main window goes.
        if (Tflotto *main = widgets().flotto) {
            THelpWindow *w = window;
            // With the help window as context, the connection ends if that window is deleted
            // first, and it cannot be deleted twice.
            QObject::connect(main, &QObject::destroyed, w, [w] { delete w; });
        }
    }
    return window;
}

void showHelp()
{
    THelpWindow *w = helpWindow();
    // Loading on each request picks up a help file that was added, changed or removed since the
    // last one.
    w->loadHelp();
    w->bringToFront();
}

} // namespace lotto
