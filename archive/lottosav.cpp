/*
 * Runs the archive window: its list of drawings, the commands that change it, the chart of how
 * often each number 0..49 occurs, and the replay of selected lines. The list box holds the lines
 * while archive::archiv() holds the section index and the change count, so a command that adds or
 * removes lines has to adjust both. refreshStatistik reads the lines again for the chart, sizes
 * its panel and then lays out the window. The replay is a state machine in replayState: the button
 * only requests, and replayRowsStep, called repeatedly, acts. Rows being read pass through the
 * shared archRow.
 */
#include "archive/lottosav.h"

#include "app/host.h"
#include "app/state.h"
#include "archive/archivfile.h"
#include "archive/lottosum.h"
#include "archive/quoteneingabe.h"
#include "archive/ziehungcsv.h"
#include "systems/engine.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <limits>

using lotto::state;
namespace color = lotto::color;

namespace {

const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");

const QString replayCaption = QStringLiteral("Reihe(n) abspielen");
// These captions are state as well as text: replaybtnClick takes a click for the end of the replay
// when the button shows this one, so the caption must be set from the constant.
const QString replayEndCaption = QStringLiteral("Reihen-Replay beenden!");
const QString editCaption = QStringLiteral("Reihe editieren");
const QString editEndCaption = QStringLiteral("Edit-Vorgang beenden");

enum class RowRead { Ok, Rejected, Unreadable };

// Reads the drawing of a list line into archRow, for the replay or the chart. Rejected:
// the row rules have refused it, and their reports are shown here. Unreadable: a token is no
// integer, or a number names no panel of the grid (0..49); why stands in reason, nothing has
// been reported.
RowRead readDrawing(const QString &line, archive::LineUse use, QString &reason)
{
    const archive::ListLineRead r = archive::readListLine(line, use);
    auto &archRow = archive::archiv().archRow;
    // row counts from 0, archRow from 1. After a refused line the places behind rowCount keep the
    // numbers of the row before, so archRow may be used as a row only after Ok.
    for (int i = 1; i <= r.rowCount; ++i)
        archRow[i] = r.row[size_t(i - 1)];
    for (const QString &message : r.messages)
        ui::errorMsg(message, 1000);
    if (r.ok)
        return RowRead::Ok;
    if (!r.messages.isEmpty())
        return RowRead::Rejected;
    reason = r.reason;
    return RowRead::Unreadable;
}

} // namespace

// buildDesign comes first: FormCreate copies its template labels into the chart, and buildSummen
// hands its list box to the totals window.
TLottsave::TLottsave(lotto::Host &host) : ui::Form(QStringLiteral("Lottsave")), m_host(host)
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Tippreihen-Archiv"));
    buildDesign();
    setClientWidth(652);
    setClientHeight(373);
    setConstraints(650, 400, 664, 900);
    FormCreate();
    buildSummen();
}

TLottsave::~TLottsave() = default;

void TLottsave::buildDesign()
{
    const ui::Font buttonFont{sans, 11, true, color::black};
    const ui::Font header{lucida, 12, true, color::white};

    savectrl = addPanel();
    savectrl->setBounds(0, 5, 648, 90);
    savectrl->setColor(color::btnShadow);

    struct Button {
        ui::PushButton **field;
        const char *caption;
        int left, top, width;
    };
    const Button buttons[] = {
        {&EditBtn, "Reihe editieren", 20, 6, 117},         {&Clearbtn, "Reihe(n)  löschen", 152, 6, 121},
        {&SortArchive, "Archiv sortieren", 288, 6, 121},   {&SaveZiehung, "Ziehung ins Archiv übernehmen", 424, 6, 209},
        {&Sortbtn, "Zahlen 1-6 aufsteigend", 20, 38, 173}, {&DeselectBtn, "Markierung(en) wegnehmen", 208, 38, 201},
        {&replaybtn, "Reihe(n) abspielen", 424, 38, 209},
    };
    // field points at the member to fill, so the handlers below can be attached only after this
    // loop.
    for (const Button &b : buttons) {
        auto *button = new ui::PushButton(this, QString::fromUtf8(b.caption), savectrl);
        button->setBounds(b.left, b.top, b.width, 22);
        button->setFont(buttonFont);
        *b.field = button;
    }
    EditBtn->onMouseUp = [this](ui::MouseButton, ui::ShiftState, int, int) { EditBtnMouseUp(); };
    Clearbtn->onMouseUp = [this](ui::MouseButton, ui::ShiftState, int, int) { ClearbtnMouseUp(); };
    SortArchive->onClick = [this] { SortArchiveClick(); };
    SaveZiehung->onClick = [this] { SaveZiehungClick(); };
    Sortbtn->onClick = [this] { SortReiheClick(); };
    DeselectBtn->onClick = [this] { DeselectBtnClick(); };
    replaybtn->onClick = [this] { replaybtnClick(); };

    rowEdit = new ui::Edit(this, savectrl);
    rowEdit->setBounds(2, 64, 647, 20);
    rowEdit->setColors(color::yellow, color::gray);
    rowEdit->setFont({lucida, 12, true, color::gray});

    // The grey band behind the headings, made first so that they lie on top of it; formResize
    // takes its lower edge as the start of the list.
    ZeitLabel = addLabel(1, 100, 648, 30, color::gray, header, QString());
    DatumZeit = addLabel(3, 100, 160, 12, color::gray, header, QStringLiteral("Datum      Zeit     "));
    AnzLabel = addLabel(3, 116, 160, 12, color::gray, {lucida, 12, true, color::silver}, QString());
    ZahlenLabel = addLabel(163, 100, 176, 12, color::fuchsia, header, QStringLiteral(" Gezogene  Zahlen        "));
    ZLabel = addLabel(163, 115, 176, 12, color::fuchsia, header, QStringLiteral(" 1  2  3  4  5  6  S  "));
    GewinnLabel = addLabel(340, 100, 272, 12, color::teal, header,
                           QStringLiteral("  Gewinnklassen  9 .. 1           "));
    GLabel = addLabel(340, 115, 312, 12, color::teal, header,
                      QStringLiteral(" 2+S   3 3+S   4 4+S   5 5+S   6 6+S   "));

    SaveBox = new ui::ListBox(this);
    SaveBox->setBounds(1, 135, 635, 130);
    SaveBox->setFont({lucida, 12, true, color::gray}, 12);

    const ui::Font chartFont{sans, 12, true, color::aqua};
    gezLabel1 = addLabel(2, 288, 335, 16, color::gray, chartFont,
                         QStringLiteral(" Häufigkeiten der gezogenen Zahlen - Ziehungszeitraum: "));
    gezLabel2 = addLabel(340, 288, 309, 16, color::gray, chartFont, QString());
    const auto onLabel = [this](ui::Panel &, ui::MouseButton, ui::ShiftState, int, int) { gezLabel1MouseUp(); };
    gezLabel1->setOnMouseUp(onLabel);
    gezLabel2->setOnMouseUp(onLabel);

    GezStatisticPanel = addPanel();
    GezStatisticPanel->setBounds(2, 310, 650, 50);
    GezStatisticPanel->setColor(color::silver);

    // numLabel and gezcntLabel are templates: FormCreate hides them, buildChart copies them 50
    // times, and refreshStatistik keeps using the place and height of gezcntLabel as the chart's
    // base line.
    numLabel = addLabel(2, 4, 13, 16, color::gray, {QStringLiteral("Arial Narrow"), 11, true, color::white},
                        QStringLiteral("49"), GezStatisticPanel);
    numLabel->setAlignment(ui::Align::Center);
    gezcntLabel = addLabel(2, 24, 13, 13, color::white, {QStringLiteral("MS Serif"), 9, false, color::black},
                           QStringLiteral("1234"), GezStatisticPanel);
    gezcntLabel->setAlignment(ui::Align::Center);
}

void TLottsave::FormCreate()
{
    auto &s = state();
    if (s.svheight > 0 && s.svheight > height())
        setHeight(s.svheight);
    setLeft(s.svposx);
    setTop(s.svposy);
    numLabel->hide();
    gezcntLabel->hide();
    s.replayState = 0;
    replaybtn->setEnabled(false);
    buildChart();
}

void TLottsave::buildChart()
{
    // A pitch of 13 gives 50 columns in the panel's 650 pixels, each label 11 wide with a gap of
    // 2. Column 0 is needed because a Superzahl may be 0.
    const int pitch = numLabel->width();
    for (int x = 0; x <= 49; ++x) {
        gezCount[x] = 0;
        ui::Panel *num = copyOf(*numLabel);
        num->setBounds(pitch * x, numLabel->top(), pitch - 2, numLabel->height());
        num->setCaption(ui::numberText(x));
        num->setColor(x % 2 == 1 ? color::gray : color::teal);
        num->show();
        numLabels[x] = num;

        ui::Panel *cnt = copyOf(*gezcntLabel);
        cnt->setBounds(pitch * x, gezcntLabel->top(), pitch - 2, gezcntLabel->height());
        cnt->setCaption(QStringLiteral("0"));
        cnt->setColor(color::aqua);
        cnt->show();
        cntLabels[x] = cnt;
    }
}

// --- window events ------------------------------------------------------------------

void TLottsave::formResize()
{
    // Setting the width below resizes the window, which calls this again.
    if (m_inResize)
        return;
    m_inResize = true;
    // Clears the flag on every way out, an exception included; left set, it would stop all later
    // layouts.
    const auto done = qScopeGuard([this] { m_inResize = false; });

    AnzLabel->setWidth(DatumZeit->width());
    // By the design widths: 3 + 160 = 163 for the numbers, 163 + 176 = 339 for the classes, 339 +
    // 272 + 50 = 661 for the window.
    const int x1 = DatumZeit->left() + DatumZeit->width();
    const int x2 = x1 + ZahlenLabel->width();
    const int w = x2 + GewinnLabel->width() + 50;
    SaveBox->setWidth(w - 10);
    rowEdit->setWidth(w);
    savectrl->setWidth(w);
    ZeitLabel->setWidth(w);
    ZahlenLabel->setLeft(x1);
    ZLabel->setLeft(x1);
    GewinnLabel->setLeft(x2);
    GLabel->setLeft(x2);
    const int top = ZeitLabel->top() + ZeitLabel->height() + 5;
    SaveBox->setTop(top);
    // The list gets the height the rest leaves, so a taller chart panel shortens it. The 13 are
    // the gaps of 10 and 3 pixels set below.
    const int h = height() - top - GezStatisticPanel->height() - gezLabel2->height() - 40 - 13;
    setMinWidth(w);
    setWidth(w);
    SaveBox->setHeight(h);
    gezLabel1->setTop(top + h + 10);
    gezLabel2->setTop(top + h + 10);
    GezStatisticPanel->setTop(top + h + 10 + gezLabel2->height() + 3);
}

void TLottsave::formClose() { hide(); }

// --- commands -----------------------------------------------------------------------

int TLottsave::firstSelected() const
{
    for (int i = 0; i < SaveBox->count(); ++i)
        if (SaveBox->selected(i))
            return i;
    return -1;
}

archive::ClassCounts TLottsave::drawingCounts() const
{
    // The tickets as they are now, as the import takes them: building costs well under a
    // millisecond even for the largest ticket file, so nothing is kept between take-overs.
    const auto &s = state();
    engine::Pruefer pruefer;
    pruefer.build();
    engine::Ziehung z;
    for (int i = 1; i <= 6; ++i)
        z.zahlen[size_t(i - 1)] = s.gezogen[i];
    z.superzahl = s.gezogen[7];
    const engine::Auswertung a = pruefer.auswerten(z);
    archive::ClassCounts counts{};
    for (int c = 1; c <= systems::gwklPreise; ++c)
        counts[size_t(c)] = a.summe[size_t(c)];
    return counts;
}

void TLottsave::SaveZiehungClick()
{
    auto &s = state();
    auto &a = archive::archiv();
    if (!isVisible() || s.gzix != 7)
        return;
    // The six numbers are put in order only when s.sorted is set; a negative value has been
    // reported by then and ends the take-over.
    const std::optional<archive::RowNumbers> numbers = archive::historyRow(true, s.sorted);
    if (!numbers)
        return;
    const QString row = archive::rowText(*numbers);
    // The question of old, with the stamp to choose below it: the drawing's date (the latest
    // drawing day, as the user mostly checks the last drawing) or the moment of the take-over.
    ui::DateQuestion question;
    question.text = QStringLiteral("Archivieren Tippreihe=\"") + row + QStringLiteral("\" ?");
    question.dateLabel = QStringLiteral("Datum der Ziehung:");
    question.otherLabel = QStringLiteral("Zeitpunkt der Übernahme (jetzt)");
    question.date = archive::latestDrawingDay(QDate::currentDate());
    question.withDate = !m_stampMoment;
    const ui::DateReply reply = ui::dateQuestionDlg(question, ui::MsgType::Confirmation, ui::Yes | ui::No);
    if (reply.button == ui::No)
        return;
    // Kept only when the question was not answered No, so that the next one starts with the kind
    // of stamp last used.
    m_stampMoment = !reply.withDate;
    // An invalid date falls back to the present moment, so the line does not go without a stamp.
    const QString stamp = reply.withDate && reply.date.isValid() ? archive::drawingStamp(reply.date)
                                                                 : archive::stampNow();

    SaveBox->addItem(archive::writeListLine(stamp, *numbers, drawingCounts()));
    SaveBox->setItemIndex(SaveBox->count() - 1);

    // A load always leaves a section; without one the line opens the first.
    if (a.archSections.isEmpty())
        a.archSections = {QStringLiteral("archiv1")};
    // New entries repeat the last total, so the added sections own no lines yet: three sections
    // with {600} become {600, 600, 600}.
    if (a.sectionEnd.size() < size_t(a.archSections.size()))
        a.sectionEnd.resize(size_t(a.archSections.size()), a.sectionEnd.empty() ? 0 : a.sectionEnd.back());
    // The totals are cumulative and the new line stands at the end of the list, so it falls to the
    // last section, even past 600 rows; the next load divides the rows anew.
    a.sectionEnd.back() = SaveBox->count();

    m_host.drawingArchived();
    a.archivChanges = ui::checkedAdd(a.archivChanges, 1);
    refreshStatistik(true);
}

void TLottsave::ClearbtnMouseUp()
{
    auto &a = archive::archiv();
    // Deleting from the last selected line up leaves the indices of the others in place
    // and gives the same section counts as deleting from the first one down.
    QStringList lines = SaveBox->items();
    for (int i = SaveBox->count() - 1; i >= 0; --i) {
        if (!SaveBox->selected(i))
            continue;
        // deleteLine works on the copy and the section totals, removeItem on the box; both must
        // drop the same index, or sectionEnd no longer adds up to the lines shown.
        archive::deleteLine(i, lines, a.sectionEnd);
        SaveBox->removeItem(i);
        a.archivChanges = ui::checkedAdd(a.archivChanges, 1);
    }
    refreshStatistik(true);
    formResize();
}

void TLottsave::EditBtnMouseUp()
{
    auto &a = archive::archiv();
    const int i = firstSelected();
    if (i < 0)
        return;
    // An empty edit field means that no edit is running, so the first press fetches the line and
    // the second asks how to end. A field the user has emptied starts over with the line's text,
    // so an empty line cannot be stored here.
    if (rowEdit->text().isEmpty()) {
        rowEdit->setText(SaveBox->itemText(i));
        EditBtn->setCaption(editEndCaption);
        return;
    }
    const QString question = QStringLiteral("Edit-Vorgang beenden?") + lotto::crlf
                             + QStringLiteral("Ja:           Reihe abspeichern") + lotto::crlf
                             + QStringLiteral("Nein:        Edit-Vorgang noch nicht fertig") + lotto::crlf
                             + QStringLiteral("Abbruch:  Edit-Vorgang abbrechen");
    switch (ui::messageDlg(question, ui::MsgType::Confirmation, ui::Yes | ui::No | ui::Cancel)) {
    case ui::Yes:
        // A text left as it was is not counted, so archivChanges stays.
        if (rowEdit->text() != SaveBox->itemText(i)) {
            SaveBox->setItemText(i, rowEdit->text());
            a.archivChanges = ui::checkedAdd(a.archivChanges, 1);
        }
        rowEdit->setText(QString());
        EditBtn->setCaption(editCaption);
        break;
    case ui::No:
        break;
    default:
        rowEdit->setText(QString());
        EditBtn->setCaption(editCaption);
        break;
    }
}

void TLottsave::SortReiheClick()
{
    auto &a = archive::archiv();
    for (int i = 0; i < SaveBox->count(); ++i) {
        if (!SaveBox->selected(i))
            continue;
        const QString old = SaveBox->itemText(i);
        QString rest;
        // The row starts after 19 characters of stamp and a blank. readRow leaves the numbers in
        // archRow, where RowFromHistory(false, ...) picks them up, so no other read may come
        // between the two.
        if (!archive::readRow(old.mid(20), rest))
            continue; // readRow has reported it
        // rest starts with the two blanks that close the row text. RowFromHistory writes them
        // again, so mid(2) drops them and the counts keep their columns: 19 + 1 + 22 + 36 = 78.
        const QString line = old.left(19) + QLatin1Char(' ') + archive::RowFromHistory(false, true) + rest.mid(2);
        if (line != old) {
            SaveBox->setItemText(i, line);
            a.archivChanges = ui::checkedAdd(a.archivChanges, 1);
        }
    }
}

void TLottsave::SortArchiveClick()
{
    if (SaveBox->count() < 2)
        return;
    QStringList lines = SaveBox->items();
    // sectionEnd stays as it is: sorting only redistributes the lines, so each section keeps its
    // number of rows. A list already in order adds 0 changes.
    const int moved = archive::sortByDate(lines);
    SaveBox->setItems(lines);
    auto &a = archive::archiv();
    a.archivChanges = ui::checkedAdd(a.archivChanges, moved);
}

void TLottsave::DeselectBtnClick()
{
    SaveBox->clearSelection();
    // The replay locks the box in its first state and ends through this method, which opens it
    // again.
    SaveBox->setEnabled(true);
}

void TLottsave::updateArchivControls()
{
    const auto &s = state();
    if (s.busy)
        return;
    const int sel = SaveBox->selCount();
    // A waiting replay puts its line into the same field, so it counts as an edit here too and
    // keeps deleting and sorting disabled meanwhile.
    const bool edit = !rowEdit->text().isEmpty();
    EditBtn->setEnabled(sel == 1);
    rowEdit->setEnabled(sel == 1 && edit);
    Clearbtn->setEnabled(sel > 0 && !edit);
    replaybtn->setEnabled(sel > 0 && s.replayState == 0 && !s.replayPending && s.gzix == 0);
    Sortbtn->setEnabled(sel > 0 && !edit);
    SortArchive->setEnabled(sel == 0 && SaveBox->count() > 0 && !edit);
    DeselectBtn->setEnabled(sel > 0 && !edit);
    SaveZiehung->setEnabled(s.gzix == 7 && sel == 0);
    // 42 lines and 3 changes show as "Anz: 000042    >3<".
    AnzLabel->setCaption(QStringLiteral("Anz: %1    >%2<")
                             .arg(SaveBox->count(), 6, 10, QLatin1Char('0'))
                             .arg(archive::archiv().archivChanges));
}

void TLottsave::showArchiv(const archive::ArchivList &list, const QString &fileName)
{
    SaveBox->setItems(list.lines);
    setCaption(QStringLiteral("Tippreihen-Archiv, File = ") + fileName);
    // Without at least two rows read there is no period, and the label keeps the text it had.
    if (list.periodSet)
        gezLabel2->setCaption(list.periodText);
}

// --- chart --------------------------------------------------------------------------

void TLottsave::refreshStatistik(bool flashIt)
{
    auto &s = state();
    const int n = SaveBox->count();
    for (int x = 0; x <= 49; ++x) {
        gezCount[x] = 0;
        cntLabels[x]->setTop(0);
    }
    int min = std::numeric_limits<int>::max();
    int max = 0;
    int firstBad = -1; // first line that cannot be read at all
    int bad = 0;
    QString badReason;
    for (int i = 0; i < n; ++i) {
        QString reason;
        // Each line goes through the shared archRow, so a refresh overwrites whatever row was read
        // there before. What Ok leaves in it lies in 0..49 and can index gezCount.
        const RowRead read = readDrawing(SaveBox->itemText(i), archive::LineUse::Chart, reason);
        if (read == RowRead::Rejected)
            continue; // readRow has reported it
        if (read == RowRead::Unreadable) {
            // Skipped and named once below, so that one bad line keeps neither the chart
            // nor the window from showing.
            if (bad++ == 0) {
                firstBad = i;
                badReason = reason;
            }
            continue;
        }
        // Place 7 counts in the same columns: a 7 drawn in a row with Superzahl 7 adds 2 to column
        // 7.
        for (int k = 1; k <= 7; ++k) {
            const int x = archive::archiv().archRow[k];
            const int count = ++gezCount[x];
            min = std::min(min, count);
            max = std::max(max, count);
        }
    }
    for (int x = 0; x <= 49; ++x) {
        const int count = gezCount[x];
        ui::Panel *cnt = cntLabels[x];
        cnt->setCaption(count > 99 ? QStringLiteral("x") : ui::numberText(count));
        // A number that no longer occurs keeps no stale count in its hint.
        cnt->setHint(count > 0 ? QString::number(x) + QStringLiteral(": ") + QString::number(count) : QString());
        cnt->setShowHint(count > 0);
    }
    // With no readable line there is nothing to scale: the labels stay at the top.
    if (n > 0 && max > 0) {
        // Doubles the scale until the spread fits into 100 pixels. Running counts start at 1, so
        // min is 1 here; with max 250 the spread of 249 goes to 124 and 62, and scale ends at 4.
        int scale = 1;
        while ((max - min) / scale > 100)
            scale *= 2;
        // The label of the highest count hangs lowest; with a scaled spread of 62 its lower edge
        // is at 24 + 62 + 13 = 99, and 10 pixels stay below it.
        GezStatisticPanel->setHeight((max - min) / scale + gezcntLabel->top() + gezcntLabel->height() + 10);
        for (int x = 0; x <= 49; ++x)
            cntLabels[x]->setTop(gezcntLabel->top() + (gezCount[x] - min) / scale);
        if (flashIt)
            s.statFlash = 5;
    }
    // Has to follow the new panel height, from which the list's height is worked out.
    formResize();
    if (!isVisible()) {
        // It opens beside the main window, off its number grid, unless the configuration
        // gives it a place (0, 0 gives none: the main window stands there).
        std::optional<QPoint> saved;
        if (s.svposx != 0 || s.svposy != 0)
            saved = QPoint(s.svposx, s.svposy);
        m_host.placeOpeningWindow(*this, geometry().size(), saved);
    }
    show();
    // Held back until the window is shown. The message names the first such line, counted from 1,
    // and the total leaves out the lines that readDrawing has reported itself.
    if (bad > 0) {
        QString text = QStringLiteral("Reihe Nr. %1 ist keine gültige Ziehung (").arg(firstBad + 1) + badReason
                       + QStringLiteral(") und wird in den Häufigkeiten nicht gezählt.");
        if (bad > 1)
            text += lotto::crlf + QStringLiteral("Nicht gezählt: %1 Reihen.").arg(bad);
        ui::errorMsg(text, 1000);
    }
}

void TLottsave::statFlashStep()
{
    auto &s = state();
    // From 5, four calls paint the panel white and the fifth brings the usual colours back.
    s.statFlash -= 1;
    if (s.statFlash > 0) {
        GezStatisticPanel->setColor(color::white);
    } else {
        GezStatisticPanel->setColor(color::silver);
        gezLabel1->setColor(color::gray);
    }
}

void TLottsave::gezLabel1MouseUp()
{
    if (SaveBox->count() == 0)
        return;
    state().statFlash = 5;
    gezLabel1->setColor(color::white);
    refreshStatistik(false);
}

// --- period totals ------------------------------------------------------------------

void TLottsave::buildSummen()
{
    Lottsumme = std::make_unique<TLottsumme>(*SaveBox, m_host);
    Quoteneingabe = std::make_unique<TQuotenEingabe>();
    QListWidget *list = SaveBox->list();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &at) {
        QMenu menu(list);
        QAction *markiert = menu.addAction(QStringLiteral("Gewinnsummen der markierten Reihen"));
        markiert->setEnabled(SaveBox->selCount() > 0);
        QAction *zeitraum = menu.addAction(QStringLiteral("Gewinnsummen eines Zeitraums …"));
        menu.addSeparator();
        // The line under the cursor, else the current one.
        const QListWidgetItem *item = list->itemAt(at);
        // Settled before the menu opens, so the command works on the line that was under the
        // cursor at the click, whether it is selected or not.
        const int zeile = item ? list->row(item) : SaveBox->itemIndex();
        QAction *quoten = menu.addAction(QStringLiteral("Quoten und Gewinnzahlen eingeben …"));
        quoten->setEnabled(zeile >= 0 && zeile < SaveBox->count());
        QAction *chosen = menu.exec(list->viewport()->mapToGlobal(at));
        ui::guard([&] {
            if (chosen == markiert)
                SummenMarkiertClick();
            else if (chosen == zeitraum)
                SummenZeitraumClick();
            else if (chosen == quoten)
                QuotenEingebenClick(zeile);
        });
    });
}

void TLottsave::SummenMarkiertClick() { Lottsumme->MarkiertBtnClick(); }

bool TLottsave::QuotenEingebenClick(int index)
{
    if (index < 0 || index >= SaveBox->count())
        return false;
    if (!Quoteneingabe->isVisible())
        m_host.placeOpeningWindow(*Quoteneingabe, Quoteneingabe->geometry().size(), std::nullopt);
    return Quoteneingabe->oeffnen(SaveBox->itemText(index));
}

void TLottsave::SummenZeitraumClick()
{
    Lottsumme->datesFromArchive();
    Lottsumme->ZeitraumBtnClick();
}

// --- replay -------------------------------------------------------------------------

void TLottsave::replaybtnClick()
{
    auto &s = state();
    // 0 is idle and 1 asks for the start. While a replay runs, the sign carries the click: 2
    // becomes -2, which playNextRow takes as leave to play the offered line. replayRowsStep looks
    // at the absolute value to find the state.
    if (s.replayState == 0)
        s.replayState = 1;
    else
        s.replayState = -s.replayState; // tells the next step that the user asked for it
    replaybtn->setEnabled(false);
    // Overrides the sign change above: this caption is set only in state 3, once the list is
    // through.
    if (replaybtn->caption() == replayEndCaption)
        s.replayState = 4;
}

void TLottsave::replayRowsStep()
{
    auto &s = state();
    // 1 prepares, 2 plays line after line, 3 waits for gzstep to be 0 and offers the end, 4 puts
    // everything back to idle. 0 does nothing.
    switch (std::abs(s.replayState)) {
    case 1:
        SaveBox->setEnabled(false); // the selection stays as it is until the end
        s.archivReplay = true;
        s.replayPending = false;
        s.replayIndex = 0;
        s.replayState = 2;
        replaybtn->setCaption(replayCaption);
        replaybtn->setEnabled(SaveBox->selCount() > 0 && !s.replayPending && s.gzix == 0);
        // -1 lies outside 0..49, so a row not yet read would fail the range check in playNextRow
        // and not reach the draw.
        for (int k = 1; k <= 7; ++k)
            archive::archiv().archRow[k] = -1;
        break;
    case 2:
        if (s.archivReplay && s.redo <= 0) {
            s.archivReplayAtRebuild = true;
            if (SaveBox->count() > s.replayIndex)
                playNextRow();
            else
                s.replayState = 3;
        }
        break;
    case 3:
        if (s.gzstep == 0 && s.replayIndex >= SaveBox->count()) {
            if (s.replayState > 0) {
                replaybtn->setEnabled(true);
                replaybtn->setCaption(replayEndCaption);
            } else {
                // Pressed before the end was offered: offer it once more.
                replaybtn->setEnabled(false);
                replaybtn->setCaption(replayCaption);
                // From here -3 goes to 2, then to 3, and the step after that shows the end
                // caption.
                s.replayState = 2;
            }
        }
        break;
    case 4:
        m_host.setBusy(false);
        // Cleared ahead of the reset, so that a rebuild starting from then on is no longer marked
        // as part of a replay (rebuildStarts copies this flag).
        s.archivReplay = false;
        s.archivReplayAtRebuild = false;
        m_host.pressReset();
        replaybtn->setEnabled(false);
        s.replayIndex = 0;
        s.replayState = 0;
        // Text left in the field would count as an edit in updateArchivControls and keep buttons
        // disabled.
        rowEdit->setText(QString());
        DeselectBtnClick();
        replaybtn->setCaption(replayCaption);
        break;
    default:
        break;
    }
}

// While the flag stands, playNextRow does not enable the button for the next line.
void TLottsave::replayedDrawingDone() { state().replayPending = false; }

void TLottsave::rebuildStarts()
{
    auto &s = state();
    s.archivReplayAtRebuild = s.archivReplay;
}

void TLottsave::playNextRow()
{
    auto &s = state();
    auto &a = archive::archiv();
    bool played = false;
    if (s.gzstep == 0) {
        while (s.replayIndex < SaveBox->count()) {
            if (!SaveBox->selected(s.replayIndex)) {
                s.replayIndex += 1;
                continue;
            }
            const QString line = SaveBox->itemText(s.replayIndex);
            // A positive state means no click yet: the line is offered and the index stays, so
            // each step offers the same line until replaybtnClick turns the sign.
            if (s.replayState > 0) {
                // Waiting for the user to ask for this line.
                replaybtn->setEnabled(SaveBox->selCount() > 0 && s.replayState == 2 && !s.replayPending);
                replaybtn->setCaption(QStringLiteral("Reihe Nr. %1 abspielen").arg(s.replayIndex + 1));
                rowEdit->setText(line);
                return;
            }
            // Uses the click up; the following line waits for one of its own.
            s.replayState = 2;
            QString reason;
            const RowRead read = readDrawing(line, archive::LineUse::Replay, reason);
            if (read != RowRead::Ok) {
                // Not a drawing (an edited line): named and passed over, before anything of
                // the drawing shown is reset; the next step offers the next line.
                QString text = QStringLiteral("Reihe Nr. %1 ist keine gültige Ziehung").arg(s.replayIndex + 1);
                if (read == RowRead::Unreadable)
                    text += QStringLiteral(" (") + reason + QLatin1Char(')');
                ui::errorMsg(text + QStringLiteral(" und wird übersprungen."), 1000);
                s.replayIndex += 1;
                return;
            }
            played = true;
            SaveBox->setItemIndex(s.replayIndex);
            // Moved on before anything is started, so the next step deals with the following line
            // whatever becomes of this one.
            s.replayIndex += 1;
            // A drawing taken over has gzix 0 but still holds its marks in every window, so
            // the first line played resets it too; evaluated on top of it, the counts would
            // be wrong.
            const bool drawingShown = s.gzix > 0 || s.gezogen[1] >= 0;
            if (drawingShown && !s.replayPending) {
                s.replayPending = true;
                m_host.pressReset();
            }
            break;
        }
    }
    if (!played && !s.replayPending)
        return;
    // With gzend at 7 only the evaluation is left to start; at 0 the row in archRow is queued
    // first. With other values this step starts nothing.
    if (s.replayPending && s.gzend == 7 && s.gzix == 0) {
        m_host.startEvaluation();
    } else if (s.gzend == 0 && s.gzix == 0) {
        // Checked before anything is queued, so that a bad line leaves the draw empty.
        for (int i = 1; i <= 7; ++i)
            if (!ui::BArray<int, 0, 49>::inRange(a.archRow[i]))
                throw ui::RangeError();
        for (int i = 1; i <= 7; ++i)
            m_host.queueNumber(a.archRow[i]);
        m_host.startEvaluation();
    }
}
