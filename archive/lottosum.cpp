#include "archive/lottosum.h"

#include "app/host.h"
#include "app/state.h"
#include "archive/archivzeile.h"
#include "archive/summenlauf.h"
#include "systems/summen.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace color = lotto::color;

namespace {

const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");
const QString datumFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

SummenListe::SummenListe(ui::Form *form, ui::Panel *parent)
    : ui::ControlBase(form, new QListView, parent), m_model(new QStringListModel(m_widget))
{
    list()->setModel(m_model);
    list()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list()->setUniformItemSizes(true);
}

QListView *SummenListe::list() const { return static_cast<QListView *>(m_widget); }

void SummenListe::setFont(const ui::Font &f, int itemHeight)
{
    m_widget->setFont(ui::qtFont(f));
    list()->setStyleSheet(QStringLiteral("QListView::item { height: %1px; padding: 0px; }").arg(itemHeight));
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Base, ui::toQColor(0xFFFFFF));
    pal.setColor(QPalette::Text, ui::toQColor(f.color));
    m_widget->setPalette(pal);
}

TLottsumme::TLottsumme(const ui::ListBox &archiv, lotto::Host &host)
    : ui::Form(QStringLiteral("Lottsumme")), m_archiv(archiv), m_host(host)
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Gewinnsummen aus dem Archiv"));
    const ui::Font buttonFont{sans, 11, true, color::black};
    const ui::Font textFont{sans, 11, true, color::white};

    summctrl = addPanel();
    summctrl->setBounds(0, 5, 780, 62);
    summctrl->setColor(color::btnShadow);
    VonLabel = addLabel(10, 11, 90, 16, color::btnShadow, textFont, QStringLiteral("Zeitraum von"), summctrl);
    vonEdit = new ui::Edit(this, summctrl);
    vonEdit->setBounds(100, 8, 100, 22);
    vonEdit->setFont({lucida, 12, true, color::gray});
    BisLabel = addLabel(210, 11, 30, 16, color::btnShadow, textFont, QStringLiteral("bis"), summctrl);
    bisEdit = new ui::Edit(this, summctrl);
    bisEdit->setBounds(240, 8, 100, 22);
    bisEdit->setFont({lucida, 12, true, color::gray});
    FormatLabel = addLabel(10, 38, 340, 16, color::btnShadow, {sans, 11, false, color::white},
                           QStringLiteral("Datum als TT.MM.JJJJ; ein leeres Feld setzt keine Grenze"), summctrl);
    ZeitraumBtn = new ui::PushButton(this, QStringLiteral("Zeitraum auswerten"), summctrl);
    ZeitraumBtn->setBounds(360, 8, 209, 22);
    ZeitraumBtn->setFont(buttonFont);
    ZeitraumBtn->onClick = [this] { ZeitraumBtnClick(); };
    MarkiertBtn = new ui::PushButton(this, QStringLiteral("Markierte Reihen auswerten"), summctrl);
    MarkiertBtn->setBounds(360, 36, 209, 22);
    MarkiertBtn->setFont(buttonFont);
    MarkiertBtn->onClick = [this] { MarkiertBtnClick(); };

    InfoLabel = addLabel(1, 72, 780, 16, color::gray, {sans, 12, true, color::aqua}, QString());
    SummenBox = new SummenListe(this);
    SummenBox->setBounds(1, 92, 776, 300);
    SummenBox->setFont({lucida, 12, true, color::gray}, 12);
    SummenBox->list()->setTextElideMode(Qt::ElideNone);
    SummenBox->list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    setClientWidth(780);
    setClientHeight(400);
    setConstraints(400, 200, 0, 0);

    // The fields name the period of a running evaluation: changed, it is no longer theirs.
    for (ui::Edit *edit : {vonEdit, bisEdit})
        QObject::connect(edit->edit(), &QLineEdit::textChanged, this, [this] {
            if (m_lauf && m_lauf->istZeitraum())
                abbrechen();
        });
}

TLottsumme::~TLottsumme() { delete m_progress.data(); }

void TLottsumme::formResize()
{
    const int w = std::max(clientWidth(), 200);
    summctrl->setWidth(w);
    InfoLabel->setWidth(w);
    SummenBox->setWidth(w - 4);
    SummenBox->setHeight(std::max(clientHeight() - SummenBox->top() - 4, 40));
}

void TLottsumme::formClose()
{
    abbrechen();
    hide();
}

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

void TLottsumme::MarkiertBtnClick()
{
    std::vector<int> indices;
    for (int i = 0; i < m_archiv.count(); ++i)
        if (m_archiv.selected(i))
            indices.push_back(i);
    starten(std::make_unique<archive::Summenlauf>(m_archiv.items(), std::move(indices),
                                                  QStringLiteral("Markierte Reihen"), SummenBox->list()->font()));
}

void TLottsumme::ZeitraumBtnClick()
{
    engine::Zeitraum zeitraum;
    for (auto [edit, tag] : {std::pair{vonEdit, &zeitraum.von}, std::pair{bisEdit, &zeitraum.bis}}) {
        const QString text = edit->text().trimmed();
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

void TLottsumme::starten(std::unique_ptr<archive::Summenlauf> lauf)
{
    abbrechen();
    m_lauf = std::move(lauf);
    m_wartet = false;
    m_seit.start();
    // A small archive shows with the click whatever the clock says (a slow machine, a debug
    // build); a larger one is summed in the scheduler's steps from the click on.
    const bool klein = schrittMax == 0 && m_lauf->kandidaten() <= kleinesArchiv;
    schritt(klein ? std::numeric_limits<int>::max() : 0);
}

void TLottsumme::schritt() { schritt(0); }

void TLottsumme::schritt(int minSchritte)
{
    if (!m_lauf)
        return;
    if (m_lauf->schritt(schrittMs, schrittMax, minSchritte)) {
        hideProgress();
        zeigen();
        return;
    }
    if (!m_wartet && m_seit.elapsed() >= fensterAbMs) {
        // The window before its totals, so that the user sees what is being summed.
        m_wartet = true;
        InfoLabel->setCaption(QLatin1Char(' ') + m_lauf->was() + QStringLiteral(": wird ausgewertet …"));
        SummenBox->setItems({});
        show();
        bringToFront();
    }
    if (!m_progress && m_seit.elapsed() >= fortschrittAbMs) {
        auto *bar = new QProgressDialog(QStringLiteral("Gewinnsummen werden ausgewertet …"),
                                        QStringLiteral("Abbrechen"), 0, 1000, this);
        bar->setWindowTitle(caption());
        bar->setWindowModality(Qt::NonModal);
        bar->setMinimumDuration(0);
        bar->setAutoClose(false);
        bar->setAutoReset(false);
        QObject::connect(bar, &QProgressDialog::canceled, this, [this] { abbrechen(); });
        QObject::connect(bar, &QDialog::rejected, this, [this] { abbrechen(); }); // Escape
        m_progress = bar;
        bar->show();
    }
    if (m_progress)
        m_progress->setValue(m_lauf->promille());
}

void TLottsumme::abbrechen()
{
    if (!m_lauf)
        return;
    const QString was = m_lauf->was();
    m_lauf.reset();
    hideProgress();
    if (m_wartet)
        InfoLabel->setCaption(QLatin1Char(' ') + was + QStringLiteral(": abgebrochen"));
    m_wartet = false;
}

void TLottsumme::hideProgress()
{
    if (m_progress) {
        QProgressDialog *bar = m_progress;
        m_progress = nullptr;
        bar->hide();
        bar->deleteLater();
    }
}

void TLottsumme::zeigen()
{
    const std::unique_ptr<archive::Summenlauf> lauf = std::move(m_lauf);
    InfoLabel->setCaption(QLatin1Char(' ') + lauf->info());
    const QStringList &lines = lauf->zeilen();

    SummenBox->setItems(lines);
    // Wide enough for the longest line of the tables (more tickets' names make them wider;
    // measured with the list's font during the run) and tall enough for every line (a year
    // of drawings), as far as the screen allows: beyond it the list scrolls.
    const int w = std::max(600, lauf->breite() + 40);
    const int zeile = std::max(12, SummenBox->list()->sizeHintForRow(0));
    const int h = SummenBox->top() + int(lines.size()) * zeile + 30;
    const QSize now = geometry().size();
    // A window that shows stays where the user has it.
    m_host.placeOpeningWindow(*this, QSize(std::max(w, now.width()), std::max(h, now.height())),
                              isVisible() ? std::optional<QPoint>(pos()) : std::nullopt);
    formResize();
    show();
    bringToFront();
}
