/*
 * Sums the winnings of archived drawings and shows them as a euro table with footnotes, as text
 * lines and as a chart on a second tab, with printing, PDF and CSV export. A run is built by one
 * of the two evaluation buttons or handed in through summeAus; starten makes it the current one in
 * m_lauf, and schritt advances it in slices until it reports its end. Then zeigen fills the
 * controls and moves the run to m_ergebnis, which the exports read and which decides whether their
 * buttons are enabled. There is one current run at a time: starten cancels the old one first, and
 * closing the window or editing the dates of a period run cancels it too.
 */
#include "archive/lottosum.h"

#include "app/host.h"
#include "app/state.h"
#include "archive/archivzeile.h"
#include "archive/summenchart.h"
#include "archive/summenlauf.h"
#include "archive/summentabelle.h"
#include "systems/summen.h"
#include "systems/summencsv.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/fonts.h"
#include "ui/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace color = lotto::color;

namespace {

const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");
// Used to fill the date fields as well as for messages; the fields are read back by
// engine::datumLesen, so a change here must stay readable there.
const QString datumFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

// The base class creates the view first, so m_widget is valid when the model takes it as its
// parent; the model then dies with the view.
SummenListe::SummenListe(ui::Form *form, ui::Panel *parent)
    : ui::ControlBase(form, new QListView, parent), m_model(new QStringListModel(m_widget))
{
    list()->setModel(m_model);
    list()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all of them, which keeps long lists quick; it requires
    // rows of equal height, which setFont sets through the style sheet.
    list()->setUniformItemSizes(true);
}

// The cast holds because the constructor hands a QListView to the base class.
QListView *SummenListe::list() const { return static_cast<QListView *>(m_widget); }

// The row height comes from the style sheet and not from the font, so both have to be given
// together; the text colour goes through the palette, on a white base.
void SummenListe::setFont(const ui::Font &f, int itemHeight)
{
    m_widget->setFont(ui::qtFont(f));
    list()->setStyleSheet(QStringLiteral("QListView::item { height: %1px; padding: 0px; }").arg(itemHeight));
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Base, ui::toQColor(0xFFFFFF));
    pal.setColor(QPalette::Text, ui::toQColor(f.color));
    m_widget->setPalette(pal);
}

// As with the list, the base class creates the view before the model is parented to it. The
// colours are set explicitly so that the figures stay black on white whatever palette the desktop
// has.
GeldTabelle::GeldTabelle(ui::Form *form, ui::Panel *parent)
    : ui::ControlBase(form, new QTableView, parent), m_model(new archive::GeldModell(m_widget))
{
    QTableView *v = view();
    v->setModel(m_model);
    v->verticalHeader()->hide();
    v->setSelectionMode(QAbstractItemView::ContiguousSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    v->setPalette(pal);
    v->horizontalHeader()->setPalette(pal);
}

QTableView *GeldTabelle::view() const { return static_cast<QTableView *>(m_widget); }

// Fits columns and rows to their contents and returns the height that shows the table without
// vertical scrolling: header, both frame edges and the rows. A header of 24, a frame of 1 and
// three rows of 20 give 24 + 2 + 60 = 86. The result is only right for the data at the time of the
// call, so callers store it in m_tabelleHoehe after each change of the model.
int GeldTabelle::passen()
{
    QTableView *v = view();
    v->resizeColumnsToContents();
    v->resizeRowsToContents();
    int h = v->horizontalHeader()->height() + 2 * v->frameWidth();
    for (int r = 0; r < m_model->rowCount(); ++r)
        h += v->rowHeight(r);
    return h;
}

TLottsumme::TLottsumme(const ui::ListBox &archiv, lotto::Host &host)
    : ui::Form(QStringLiteral("Lottsumme")), m_archiv(archiv), m_host(host)
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Gewinnsummen aus dem Archiv"));
    const ui::Font buttonFont{sans, 11, true, color::black};
    // Black on the light panel and on white: the figures are read, not glanced at.
    const ui::Font textFont{sans, 11, true, color::black};

    summctrl = addPanel();
    summctrl->setBounds(0, 5, 920, 62);
    summctrl->setColor(color::silver);
    VonLabel = addLabel(10, 11, 90, 16, color::silver, textFont, QStringLiteral("Zeitraum von"), summctrl);
    vonEdit = new ui::Edit(this, summctrl);
    vonEdit->setBounds(100, 8, 100, 22);
    vonEdit->setFont({lucida, 12, true, color::black});
    BisLabel = addLabel(210, 11, 30, 16, color::silver, textFont, QStringLiteral("bis"), summctrl);
    bisEdit = new ui::Edit(this, summctrl);
    bisEdit->setBounds(240, 8, 100, 22);
    bisEdit->setFont({lucida, 12, true, color::black});
    FormatLabel = addLabel(10, 38, 340, 16, color::silver, {sans, 11, false, color::black},
                           QStringLiteral("Datum als TT.MM.JJJJ; ein leeres Feld setzt keine Grenze"), summctrl);
    ZeitraumBtn = new ui::PushButton(this, QStringLiteral("Zeitraum auswerten"), summctrl);
    ZeitraumBtn->setBounds(360, 8, 209, 22);
    ZeitraumBtn->setFont(buttonFont);
    ZeitraumBtn->onClick = [this] { ZeitraumBtnClick(); };
    MarkiertBtn = new ui::PushButton(this, QStringLiteral("Markierte Reihen auswerten"), summctrl);
    MarkiertBtn->setBounds(360, 36, 209, 22);
    MarkiertBtn->setFont(buttonFont);
    MarkiertBtn->onClick = [this] { MarkiertBtnClick(); };
    DruckenBtn = new ui::PushButton(this, QStringLiteral("Drucken …"), summctrl);
    DruckenBtn->setBounds(580, 8, 160, 22);
    DruckenBtn->setFont(buttonFont);
    DruckenBtn->onClick = [this] { DruckenClick(); };
    PdfBtn = new ui::PushButton(this, QStringLiteral("Als PDF speichern …"), summctrl);
    PdfBtn->setBounds(580, 36, 160, 22);
    PdfBtn->setFont(buttonFont);
    PdfBtn->onClick = [this] { PdfClick(); };
    CsvBtn = new ui::PushButton(this, QStringLiteral("Export CSV …"), summctrl);
    CsvBtn->setBounds(750, 8, 160, 22);
    CsvBtn->setFont(buttonFont);
    CsvBtn->onClick = [this] { CsvClick(); };

    InfoLabel = addLabel(1, 72, 920, 16, color::silver, {sans, 12, true, color::black}, QString());
    auto *tabs = new QTabBar;
    tabs->addTab(QStringLiteral("Summen"));
    tabs->addTab(QStringLiteral("Verlauf"));
    tabs->setDrawBase(false);
    tabs->setFont(ui::qtFont(buttonFont));
    Seiten = new ui::ControlBase(this, tabs, nullptr);
    Seiten->setBounds(1, 90, 300, 26);
    // Connected after the tabs are added: the first addTab already changes the current index, and
    // seiteZeigen would then reach for controls that are not created yet.
    QObject::connect(tabs, &QTabBar::currentChanged, this, [this](int i) { seiteZeigen(i); });

    auto *verlauf = new QWidget;
    auto *spalte = new QVBoxLayout(verlauf);
    spalte->setContentsMargins(0, 0, 0, 0);
    ScheinWahl = new QComboBox;
    ScheinWahl->setFont(ui::qtFont({sans, 11, false, color::black}));
    ScheinWahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Chart = new archive::SummenChart;
    spalte->addWidget(ScheinWahl, 0, Qt::AlignLeft);
    spalte->addWidget(Chart, 1);
    VerlaufSeite = new ui::ControlBase(this, verlauf, nullptr);
    VerlaufSeite->setBounds(1, 118, 916, 280);
    VerlaufSeite->setVisible(false);
    QObject::connect(ScheinWahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Entry 0 stands for all tickets, so the chart gets -1 for it and 0 for the first ticket.
        // An emptied box reports -1 and is ignored, as is any change while there is no result.
        if (i >= 0 && m_ergebnis)
            Chart->setSchein(i - 1);
    });

    Geld = new GeldTabelle(this);
    Geld->setBounds(1, 118, 916, 60);
    Geld->view()->setFont(ui::qtFont({sans, 12, false, color::black}));
    auto *fuss = new QLabel;
    fuss->setTextFormat(Qt::PlainText);
    fuss->setWordWrap(true);
    fuss->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fuss->setFont(ui::qtFont({sans, 11, false, color::black}));
    fuss->setAutoFillBackground(true);
    QPalette fussPal = fuss->palette();
    fussPal.setColor(QPalette::Window, Qt::white);
    fussPal.setColor(QPalette::WindowText, Qt::black);
    fuss->setPalette(fussPal);
    Fussnoten = new ui::ControlBase(this, fuss, nullptr);
    Fussnoten->setBounds(1, 152, 916, 0);
    Fussnoten->setVisible(false);
    SummenBox = new SummenListe(this);
    SummenBox->setBounds(1, 152, 916, 240);
    SummenBox->setFont({lucida, 12, true, color::black}, 12);
    SummenBox->list()->setTextElideMode(Qt::ElideNone);
    SummenBox->list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No result exists yet, so this disables printing and both exports from the start.
    knoepfe();

    setClientWidth(920);
    setClientHeight(400);
    setConstraints(400, 200, 0, 0);

    // The fields name the period of a running evaluation: changed, it is no longer theirs.
    for (ui::Edit *edit : {vonEdit, bisEdit})
        QObject::connect(edit->edit(), &QLineEdit::textChanged, this, [this] {
            // Only a period run depends on the fields; a run over selected lines goes on when they
            // are edited.
            if (m_lauf && m_lauf->istZeitraum())
                abbrechen();
        });
    jahrVorgeben(QDate::currentDate());
}

// The progress dialog goes first, while the members its signals lead to still exist. Without a
// dialog the pointer is null and the delete does nothing.
TLottsumme::~TLottsumme() { delete m_progress.data(); }

// Lays out both pages below the tab bar from the client size. It relies on m_tabelleHoehe being
// current, and so has to run again after each GeldTabelle::passen.
void TLottsumme::formResize()
{
    const int w = std::max(clientWidth(), 200);
    summctrl->setWidth(w);
    InfoLabel->setWidth(w);
    // The euro table as tall as its rows, up to half of the window; the lines take the rest.
    const int frei = std::max(clientHeight() - Geld->top() - 4, 120);
    // The chart page gets its bounds even while hidden, so it already has the right size when its
    // tab is chosen.
    VerlaufSeite->setBounds(1, Geld->top(), w - 4, frei);
    // On the chart page the controls of the first page keep their old bounds; seiteZeigen calls
    // this method again on the way back.
    if (seiten()->currentIndex() != 0)
        return;
    // With a client height of 400 and the table at 118, frei is 278: a table needing 86 gets 86,
    // one needing 300 is cut to 139 and scrolls.
    const int tabelle = std::min(m_tabelleHoehe, frei / 2);
    Geld->setBounds(1, Geld->top(), w - 4, tabelle);
    int top = Geld->top() + tabelle + 4;
    auto *fuss = static_cast<QLabel *>(Fussnoten->widget());
    if (Fussnoten->visible()) {
        // The label wraps, so its height depends on the new width; a quarter of the free height is
        // the limit.
        const int h = std::min(fuss->heightForWidth(w - 4), frei / 4);
        Fussnoten->setBounds(1, top, w - 4, h);
        top += h + 4;
    }
    // At least 40 pixels remain for the lines, even if they then reach below the edge of a very
    // low window.
    SummenBox->setBounds(1, top, w - 4, std::max(clientHeight() - top - 4, 40));
}

// Works for a click on a tab and for a call from code. In the second case setCurrentIndex triggers
// a nested call that does the whole switch, and the outer call repeats it with the same values,
// which changes nothing.
void TLottsumme::seiteZeigen(int i)
{
    if (seiten()->currentIndex() != i)
        seiten()->setCurrentIndex(i); // comes back here through currentChanged
    const bool summen = i == 0;
    Geld->setVisible(summen);
    // The footnotes need both conditions: the first page and a table that has notes. An empty
    // label would otherwise take up room in formResize.
    Fussnoten->setVisible(summen && !Geld->model()->fussnoten().isEmpty());
    SummenBox->setVisible(summen);
    VerlaufSeite->setVisible(!summen);
    formResize();
}

// Closing ends a running evaluation, so that it cannot bring the hidden window up again when it
// finishes. A finished result is kept.
void TLottsumme::formClose()
{
    abbrechen();
    hide();
}

// Finds the earliest and latest date in one pass, so the order of the lines does not matter; lines
// without a valid date are skipped. Only empty fields are filled, so a period already entered
// stays, and an archive without dates changes nothing.
void TLottsumme::datesFromArchive()
{
    QDate erste;
    QDate letzte;
    for (const QString &line : m_archiv.items()) {
        const QDate tag = archive::listLineDate(line);
        if (!tag.isValid())
            continue;
        if (erste.isNull() || tag < erste)
            erste = tag;
        if (letzte.isNull() || tag > letzte)
            letzte = tag;
    }
    if (vonEdit->text().isEmpty() && erste.isValid())
        vonEdit->setText(erste.toString(datumFormat));
    if (bisEdit->text().isEmpty() && letzte.isValid())
        bisEdit->setText(letzte.toString(datumFormat));
}

// Replaces whatever the fields hold, unlike datesFromArchive: any day of 2026 gives 01.01.2026 to
// 31.12.2026. As the text changes, a running period evaluation is cancelled.
void TLottsumme::jahrVorgeben(const QDate &heute)
{
    vonEdit->setText(QDate(heute.year(), 1, 1).toString(datumFormat));
    bisEdit->setText(QDate(heute.year(), 12, 31).toString(datumFormat));
}

// Collects the 0-based list positions in ascending order. With nothing selected a run with an
// empty index list is started all the same.
void TLottsumme::MarkiertBtnClick()
{
    std::vector<int> indices;
    for (int i = 0; i < m_archiv.count(); ++i)
        if (m_archiv.selected(i))
            indices.push_back(i);
    starten(std::make_unique<archive::Summenlauf>(m_archiv.items(), std::move(indices),
                                                  QStringLiteral("Markierte Reihen"), SummenBox->list()->font()));
}

// Checks both fields before anything is started: an invalid date or a reversed period returns
// ahead of starten, so the result on display stays as it is.
void TLottsumme::ZeitraumBtnClick()
{
    engine::Zeitraum zeitraum;
    // Pairs each field with a pointer to its bound, so the loop writes straight into zeitraum.
    for (auto [edit, tag] : {std::pair{vonEdit, &zeitraum.von}, std::pair{bisEdit, &zeitraum.bis}}) {
        const QString text = edit->text().trimmed();
        // The bound stays null, which means no limit on that side; two empty fields cover the
        // whole archive.
        if (text.isEmpty())
            continue;
        *tag = engine::datumLesen(text);
        if (tag->isNull()) {
            ui::messageDlg(QStringLiteral("\"%1\" ist kein gültiges Datum. Bitte als TT.MM.JJJJ eingeben, zum Beispiel "
                                          "03.01.2026.")
                               .arg(text),
                           ui::MsgType::Error, ui::Ok);
            return;
        }
    }
    // An order can only be wrong when both bounds are set. Equal dates pass and select a single
    // day.
    if (!zeitraum.von.isNull() && !zeitraum.bis.isNull() && zeitraum.von > zeitraum.bis) {
        ui::messageDlg(QStringLiteral("Der Zeitraum ist leer: %1 liegt nach %2.")
                           .arg(zeitraum.von.toString(datumFormat), zeitraum.bis.toString(datumFormat)),
                       ui::MsgType::Error, ui::Ok);
        return;
    }
    const QString was = zeitraum.offen() ? QStringLiteral("Ganzes Archiv")
                                         : QStringLiteral("Zeitraum") + zeitraum.text();
    starten(std::make_unique<archive::Summenlauf>(m_archiv.items(), zeitraum, was, SummenBox->list()->font()));
}

void TLottsumme::summeAus(std::unique_ptr<archive::Summenlauf> lauf) { starten(std::move(lauf)); }

// The run must not be null, since it is used at once. Cancelling comes first because abbrechen
// works on m_lauf and would otherwise end the new run.
void TLottsumme::starten(std::unique_ptr<archive::Summenlauf> lauf)
{
    abbrechen();
    m_lauf = std::move(lauf);
    setCaption(m_lauf->ausCsv() ? QStringLiteral("Gewinnsummen einer CSV-Datei")
                                : QStringLiteral("Gewinnsummen aus dem Archiv"));
    m_wartet = false;
    m_seit.start();
    // A small archive shows with the click whatever the clock says (a slow machine, a debug
    // build); a larger one is summed in the scheduler's steps from the click on.
    const bool klein = schrittMax == 0 && m_lauf->kandidaten() <= kleinesArchiv;
    // The huge minimum asks the run to finish within this call, so a small archive gets its totals
    // without a waiting text or progress dialog. With 0 only the time and step limits of schritt
    // apply.
    schritt(klein ? std::numeric_limits<int>::max() : 0);
}

void TLottsumme::schritt() { schritt(0); }

// Advances the run by one slice; without a run it does nothing, so the scheduler may call it at
// any time. While the run lasts, two thresholds measured from starten apply in turn to the
// display: one for the window with its waiting text, one for the progress dialog.
void TLottsumme::schritt(int minSchritte)
{
    if (!m_lauf)
        return;
    // True means that the run is complete. The dialog has to go before zeigen, which takes the run
    // out of m_lauf.
    if (m_lauf->schritt(schrittMs, schrittMax, minSchritte)) {
        hideProgress();
        zeigen();
        return;
    }
    if (!m_wartet && m_seit.elapsed() >= fensterAbMs) {
        // The window before its totals, so that the user sees what is being summed.
        m_wartet = true;
        InfoLabel->setCaption(QLatin1Char(' ') + m_lauf->was() + QStringLiteral(": wird ausgewertet …"));
        // Old figures must not stand under the name of the new run; clearing them also disables
        // the exports until zeigen.
        ergebnisLeeren();
        show();
        bringToFront();
    }
    if (!m_progress && m_seit.elapsed() >= fortschrittAbMs) {
        // The range of 1000 matches promille: a value of 250 shows as 25 percent.
        auto *bar = new QProgressDialog(QStringLiteral("Gewinnsummen werden ausgewertet …"),
                                        QStringLiteral("Abbrechen"), 0, 1000, this);
        bar->setWindowTitle(caption());
        // For a modal dialog, setValue processes events, and a click on cancel could then remove
        // the run in the middle of a step.
        bar->setWindowModality(Qt::NonModal);
        // The delay has already passed through fortschrittAbMs, so the dialog adds none of its
        // own.
        bar->setMinimumDuration(0);
        // Without automatic closing and resetting, reaching 1000 does not hide the dialog;
        // hideProgress alone ends it.
        bar->setAutoClose(false);
        bar->setAutoReset(false);
        // Both signals may arrive for one cancellation; the second call of abbrechen finds no run
        // and returns.
        QObject::connect(bar, &QProgressDialog::canceled, this, [this] { abbrechen(); });
        QObject::connect(bar, &QDialog::rejected, this, [this] { abbrechen(); }); // Escape
        m_progress = bar;
        bar->show();
    }
    if (m_progress)
        m_progress->setValue(m_lauf->promille());
}

// Harmless without a run, so callers need not check. An earlier result that is still displayed is
// left alone.
void TLottsumme::abbrechen()
{
    if (!m_lauf)
        return;
    // Copied before the reset, which destroys the run that holds the name.
    const QString was = m_lauf->was();
    // The run goes before the dialog is hidden: a signal from the dialog that leads back here then
    // finds nothing to do.
    m_lauf.reset();
    hideProgress();
    // The info line is rewritten only if schritt had announced this run there; otherwise it still
    // describes the previous result.
    if (m_wartet)
        InfoLabel->setCaption(QLatin1Char(' ') + was + QStringLiteral(": abgebrochen"));
    m_wartet = false;
}

void TLottsumme::hideProgress()
{
    if (m_progress) {
        QProgressDialog *bar = m_progress;
        // Cleared before hiding, so that a nested call sees no dialog any more.
        m_progress = nullptr;
        bar->hide();
        // This can run inside a signal of the dialog itself, so it must not be deleted on the
        // spot.
        bar->deleteLater();
    }
}

// Empties everything that shows a result, together with m_ergebnis, so that display and exports
// never disagree. The table is measured again before formResize, which uses its height.
void TLottsumme::ergebnisLeeren()
{
    m_ergebnis.reset();
    SummenBox->setItems({});
    Geld->model()->leeren();
    m_tabelleHoehe = Geld->passen();
    Fussnoten->setVisible(false);
    ScheinWahl->clear();
    // Static, so the empty object outlives this call.
    static const engine::Pruefer keiner;
    Chart->setDaten(engine::ZeilenSummen{}, keiner);
    knoepfe();
    formResize();
}

// To be called after each change of m_ergebnis, as the buttons do not follow it by themselves.
void TLottsumme::knoepfe()
{
    for (ui::PushButton *b : {DruckenBtn, PdfBtn, CsvBtn})
        b->setEnabled(m_ergebnis != nullptr);
}

// Reads the text from the label, so it gives the notes even while the label is hidden on the chart
// page.
QString TLottsumme::fussnotenText() const { return static_cast<QLabel *>(Fussnoten->widget())->text(); }

// Takes the finished run over: the controls are filled from it first, then it becomes m_ergebnis
// and the window is sized and shown.
void TLottsumme::zeigen()
{
    // From here on m_lauf is empty, so a further schritt or abbrechen cannot touch the run being
    // displayed.
    std::unique_ptr<archive::Summenlauf> lauf = std::move(m_lauf);
    InfoLabel->setCaption(QLatin1Char(' ') + lauf->info());
    const QStringList &lines = lauf->zeilen();

    SummenBox->setItems(lines);
    Geld->model()->setDaten(lauf->summen().geld, lauf->pruefer());
    m_tabelleHoehe = Geld->passen();
    const QStringList fussnoten = Geld->model()->fussnoten();
    static_cast<QLabel *>(Fussnoten->widget())->setText(fussnoten.join(QLatin1Char('\n')));
    Fussnoten->setVisible(!fussnoten.isEmpty() && seiten()->currentIndex() == 0);
    // The chart keeps the ticket chosen before while it is still there.
    const int gewaehlt = ScheinWahl->currentIndex();
    {
        // Refilling the box changes its index several times; the chart must not follow these, as
        // it gets its data and ticket just below.
        const QSignalBlocker still(ScheinWahl);
        ScheinWahl->clear();
        ScheinWahl->addItem(QStringLiteral("Alle Scheine"));
        for (const engine::ScheinInfo &s : lauf->pruefer().scheine())
            ScheinWahl->addItem(QStringLiteral("Schein %1: %2").arg(s.nummer).arg(s.name));
        // The choice is kept by position, not by name. With two tickets the box has three entries:
        // index 2 is kept, index 3 falls back to 0, all tickets.
        ScheinWahl->setCurrentIndex(gewaehlt > 0 && gewaehlt < ScheinWahl->count() ? gewaehlt : 0);
    }
    Chart->setDaten(*lauf);
    // Set explicitly because the blocked signals have not told the chart; the data has to be in
    // place first.
    Chart->setSchein(ScheinWahl->currentIndex() - 1);

    // Wide enough for the euro table and the longest line (more tickets' names make them
    // wider), tall enough for every line, as far as a window of the program's size goes:
    // beyond it the table and the lines scroll. The placement fits it into the screen.
    QTableView *v = Geld->view();
    const int tabelleBreite = v->horizontalHeader()->length() + 2 * v->frameWidth() + 24;
    // A table of 700 and lines of 1000 give 1040; anything narrower than 920 becomes 920.
    // std::clamp requires maxBreite to be at least 920.
    const int w = std::clamp(std::max(tabelleBreite, lauf->breite() + 40), 920, maxBreite);
    // An empty list reports -1 as its row height, hence the lower limit.
    const int zeile = std::max(12, SummenBox->list()->sizeHintForRow(0));
    // An estimate of 16 pixels per note plus a margin, so three notes count 56; formResize later
    // measures the real height.
    const int fussHoehe = fussnoten.isEmpty() ? 0 : int(fussnoten.size()) * 16 + 8;
    const int h = std::min(Geld->top() + m_tabelleHoehe + fussHoehe + int(lines.size()) * zeile + 40, maxHoehe);
    // The previous result is released only now, after table, lines and chart have the new data.
    m_ergebnis = std::move(lauf);
    knoepfe();
    const QSize now = geometry().size();
    // The window grows but never shrinks here: at a width of 1100, a wish for 920 leaves 1100.
    m_gewuenscht = QSize(std::max(w, now.width()), std::max(h, now.height()));
    // A window that shows stays where the user has it.
    m_host.placeOpeningWindow(*this, m_gewuenscht, isVisible() ? std::optional<QPoint>(pos()) : std::nullopt);
    // Needed even if the window keeps its size, because the table height and the footnotes may
    // have changed.
    formResize();
    show();
    bringToFront();
}

// Shared by printing and PDF. Returns null without a result; otherwise it combines the table's
// model with the totals in m_ergebnis, which zeigen and ergebnisLeeren change together.
std::unique_ptr<QTextDocument> TLottsumme::druckDokument() const
{
    if (!m_ergebnis)
        return nullptr;
    auto doc = std::make_unique<QTextDocument>();
    // In points: the program's fonts are sized in pixels, which a printer of 1200 dpi makes tiny.
    QFont font(ui::qtFont({sans, 9, false, color::black}).family());
    font.setPointSize(9);
    doc->setDefaultFont(font);
    doc->setHtml(archive::summenHtml(caption(), m_ergebnis->info(), *Geld->model(), m_ergebnis->summen()));
    return doc;
}

void TLottsumme::DruckenClick()
{
    // Built before the dialog opens, so the printout holds the result of the click even if another
    // one arrives while the dialog is up.
    const std::unique_ptr<QTextDocument> doc = druckDokument();
    if (!doc)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Gewinnsummen drucken"));
    if (dialog.exec() == QDialog::Accepted)
        doc->print(&printer);
}

// Returns true only when the file has been written; no result, a cancelled dialog and a failed
// write all give false.
bool TLottsumme::PdfClick()
{
    if (!m_ergebnis)
        return false;
    const std::optional<QString> file = ui::saveFileDlg({QStringLiteral("Gewinnsummen als PDF speichern"),
                                                         QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"),
                                                         lotto::state().rundir, QStringLiteral("gewinnsummen.pdf")});
    return file && pdfSchreiben(*file);
}

bool TLottsumme::pdfSchreiben(const QString &fileName)
{
    // Comes before the removal below: without a result an existing file is left untouched.
    const std::unique_ptr<QTextDocument> doc = druckDokument();
    if (!doc)
        return false;
    // print reports no error, so the size is checked afterwards; a file left from an earlier
    // export would pass that check.
    QFile::remove(fileName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(caption());
    doc->print(&printer);
    // A file that does not exist has size 0 too, so one test covers both a missing and an empty
    // file.
    if (QFileInfo(fileName).size() > 0)
        return true;
    ui::messageDlg(
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(fileName)),
        ui::MsgType::Error, ui::Ok);
    return false;
}

bool TLottsumme::CsvClick()
{
    if (!m_ergebnis)
        return false;
    const std::optional<QString> file = ui::saveFileDlg({QStringLiteral("Gewinnsummen als CSV exportieren"),
                                                         QStringLiteral("CSV-Dateien (*.csv)|*.csv"),
                                                         lotto::state().rundir, QStringLiteral("gewinnsummen.csv")});
    if (!file)
        return false;
    // The two tables have different columns: the one per drawing goes into a file beside it.
    const QFileInfo info(*file);
    // For summen.csv the second file is summen-ziehungen.csv. completeBaseName drops only the last
    // suffix, so a.b.csv gives a.b-ziehungen.csv, and a name without a suffix gets csv.
    const QString jeZiehung = info.dir().filePath(info.completeBaseName() + QStringLiteral("-ziehungen.")
                                                  + (info.suffix().isEmpty() ? QStringLiteral("csv") : info.suffix()));
    try {
        ui::writeFileAtomically(*file, engine::summenCsvJeSchein(m_ergebnis->summen(), m_ergebnis->pruefer()));
        // Written second, so an error here is reported as a failure although the file per ticket
        // already exists.
        ui::writeFileAtomically(jeZiehung, engine::summenCsvJeZiehung(m_ergebnis->summen()));
    } catch (const ui::RuntimeError &e) {
        ui::messageDlg(QStringLiteral("Die Gewinnsummen können nicht gespeichert werden: ") + e.text(),
                       ui::MsgType::Error, ui::Ok);
        return false;
    }
    ui::messageDlg(QStringLiteral("Gespeichert: je Schein in %1, je Ziehung in %2.")
                       .arg(QDir::toNativeSeparators(*file), QDir::toNativeSeparators(jeZiehung)),
                   ui::MsgType::Information, ui::Ok);
    return true;
}
