/*
 * Shows the tickets of one file as a table and lets the user add, change and delete them. Row r of
 * the table stands for m_scheine[r], the result of the last read, and the selected row decides
 * which ticket is changed or deleted. Adding and changing go through a TScheinFormular, which
 * hands the ticket back through onSpeichern. Each write loads the file afresh, changes one ticket
 * in it and stores it; only when that succeeds is the table refilled and the m_einlesen callback
 * run. The constructor does not read the file, so the table stays empty until aktualisieren is
 * called.
 */
#include "tickets/scheinliste.h"

#include "tickets/model.h"
#include "tickets/scheinform.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/errors.h"
#include "ui/form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tickets {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString ziehungstageText(int tage)
{
    switch (tage) {
    case TScheindata::ziehungMi:
        return QStringLiteral("Mi");
    case TScheindata::ziehungSa:
        return QStringLiteral("Sa");
    case TScheindata::ziehungMiSa:
        return QStringLiteral("Mi + Sa");
    default:
        return QStringLiteral("–");
    }
}

QString lotterienText(const Entwurf &e)
{
    QStringList l;
    if (e.spiel77)
        l << QStringLiteral("Spiel 77");
    if (e.super6)
        l << QStringLiteral("Super 6");
    return l.isEmpty() ? QStringLiteral("–") : l.join(QStringLiteral(", "));
}

QString tagText(const QDate &d) { return d.isNull() ? QStringLiteral("–") : d.toString(QStringLiteral("dd.MM.yyyy")); }

// The name goes in last, so a "%1" or "%2" typed into it is not taken for a placeholder.
QString scheinName(const Entwurf &e) { return QStringLiteral("Schein %1 \u201E%2\u201C").arg(e.nummer).arg(e.name); }

} // namespace

TScheinListe::TScheinListe(const QString &file, const geld::Einstellungen &preise, std::function<bool()> einlesen,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_file(file), m_preise(preise), m_einlesen(std::move(einlesen))
{
    setObjectName(QStringLiteral("ScheinListe"));
    setWindowTitle(QStringLiteral("Scheine bearbeiten"));
    // This window does not count when Qt decides whether the last window was closed, so closing it
    // cannot end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *haupt = new QVBoxLayout(this);
    auto *datei = new QLabel(QStringLiteral("Tippreihen-Quellfile: ") + m_file, this);
    datei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    haupt->addWidget(datei);

    tabelle = new QTableWidget(0, 8, this);
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Name"), QStringLiteral("Art"),
                                        QStringLiteral("Losnummer"), QStringLiteral("Spiel 77 / Super 6"),
                                        QStringLiteral("Ziehungstage"), QStringLiteral("gültig ab"),
                                        QStringLiteral("gültig bis")});
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->verticalHeader()->hide();
    tabelle->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table for the buttons instead of stepping from cell to cell.
    tabelle->setTabKeyNavigation(false);
    haupt->addWidget(tabelle, 1);

    hinweisLabel = new QLabel(this);
    hinweisLabel->setWordWrap(true);
    haupt->addWidget(hinweisLabel);

    auto *knopfZeile = new QHBoxLayout;
    neuBtn = new QPushButton(QStringLiteral("&Neu"), this);
    aendernBtn = new QPushButton(QStringLiteral("Än&dern"), this);
    loeschenBtn = new QPushButton(QStringLiteral("&Löschen"), this);
    schliessenBtn = new QPushButton(QStringLiteral("S&chließen"), this);
    for (QPushButton *b : {neuBtn, aendernBtn, loeschenBtn, schliessenBtn}) {
        b->setAutoDefault(false);
        knopfZeile->addWidget(b);
    }
    // Index 3 lies between the third and fourth button, which pushes "Schließen" alone to the
    // right edge.
    knopfZeile->insertStretch(3, 1);
    haupt->addLayout(knopfZeile);

    connect(neuBtn, &QPushButton::clicked, this, [this] { NeuClick(); });
    connect(aendernBtn, &QPushButton::clicked, this, [this] { AendernClick(); });
    connect(loeschenBtn, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    connect(schliessenBtn, &QPushButton::clicked, this, [this] { SchliessenClick(); });
    connect(tabelle, &QTableWidget::cellDoubleClicked, this, [this] { AendernClick(); });
    connect(tabelle, &QTableWidget::itemSelectionChanged, this, [this] { knoepfe(); });

    resize(820, 420);
    knoepfe();
}

void TScheinListe::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    tabelle->setFocus();
}

// Reads the file again and refills the table, keeping the selection by ticket number rather than
// by row. If the read fails, the message appears and the list stays empty, since m_scheine was
// cleared before.
void TScheinListe::aktualisieren()
{
    // Taken before the clear, because gewaehlt() points into m_scheine.
    const int alteNummer = gewaehlt() ? gewaehlt()->nummer : 0;
    m_scheine.clear();
    try {
        m_scheine = Scheindatei::laden(m_file).scheine();
    } catch (const ui::RuntimeError &err) {
        ui::messageDlg(QStringLiteral("Das Tippreihen-Quellfile ") + m_file
                           + QStringLiteral(" kann nicht gelesen werden: ") + err.text(),
                       ui::MsgType::Error, ui::Ok);
    }
    tabelle->setRowCount(int(m_scheine.size()));
    // The first row is the fallback when the ticket selected before is gone, and -1 selects
    // nothing in an empty list. With tickets 3, 5 and 8 read and 5 selected before, the loop sets
    // wahl to 1.
    int wahl = m_scheine.empty() ? -1 : 0;
    for (int r = 0; r < int(m_scheine.size()); ++r) {
        const Entwurf &e = m_scheine[size_t(r)];
        const QStringList zellen{QString::number(e.nummer),
                                 e.name,
                                 entwurfArt(e),
                                 e.losnummer,
                                 lotterienText(e),
                                 ziehungstageText(e.ziehungstage),
                                 tagText(e.gueltigAb),
                                 tagText(e.gueltigBis)};
        for (int c = 0; c < zellen.size(); ++c) {
            auto *item = new QTableWidgetItem(zellen[c]);
            if (c == 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item from here on and deletes the one it replaces.
            tabelle->setItem(r, c, item);
        }
        if (e.nummer == alteNummer)
            wahl = r;
    }
    tabelle->resizeColumnsToContents();
    waehlen(wahl);
}

// Uses the present column widths, so it is meaningful only after aktualisieren has fitted them to
// their contents. The result is never narrower than the window is now, and the height stays.
QSize TScheinListe::passendeGroesse() const
{
    // Wide enough for every column; the caller keeps it on the screen.
    int breite = tabelle->frameWidth() * 2 + tabelle->verticalScrollBar()->sizeHint().width() + 8;
    for (int c = 0; c < tabelle->columnCount(); ++c)
        breite += tabelle->columnWidth(c);
    const QMargins m = layout()->contentsMargins();
    return {std::max(width(), breite + m.left() + m.right()), height()};
}

// The pointer goes into m_scheine and is valid only until the next aktualisieren; copy the ticket
// to keep it longer. The current row alone is not enough, because it can remain set after
// clearSelection, so its first cell must also be selected. That cell may be missing while the
// table is being refilled.
const Entwurf *TScheinListe::gewaehlt() const
{
    const int r = tabelle->currentRow();
    if (r < 0 || r >= int(m_scheine.size()) || !tabelle->item(r, 0) || !tabelle->item(r, 0)->isSelected())
        return nullptr;
    return &m_scheine[size_t(r)];
}

void TScheinListe::waehlen(int zeile)
{
    if (zeile >= 0 && zeile < tabelle->rowCount())
        tabelle->selectRow(zeile);
    else
        tabelle->clearSelection();
    // Called directly as well, because selecting a row that is already selected sends no
    // itemSelectionChanged.
    knoepfe();
}

void TScheinListe::knoepfe()
{
    const bool einer = gewaehlt() != nullptr;
    aendernBtn->setEnabled(einer);
    loeschenBtn->setEnabled(einer);
}

// Allows one form at a time: while one is open it is brought to the front and e is ignored. The
// new form is shown without waiting for it, so the result arrives later through onSpeichern. It is
// a child of this window and so cannot outlive the captured this.
void TScheinListe::oeffnen(const Entwurf &e)
{
    if (formular()) {
        m_formular->raise();
        m_formular->activateWindow();
        return;
    }
    auto *f = new TScheinFormular(m_preise, this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowModality(Qt::WindowModal);
    f->setEntwurf(e);
    f->onSpeichern = [this](const Entwurf &neu) { return speichern(neu); };
    m_formular = f;
    f->show();
    f->raise();
    f->activateWindow();
    f->nameEdit->setFocus();
}

void TScheinListe::NeuClick() { oeffnen(Entwurf{}); }

void TScheinListe::AendernClick()
{
    if (const Entwurf *e = gewaehlt())
        oeffnen(*e);
}

void TScheinListe::LoeschenClick()
{
    const Entwurf *g = gewaehlt();
    if (!g)
        return;
    // A copy, since the list may be refilled while the question is open, and surely is before the
    // end of this method.
    const Entwurf e = *g;
    if (ui::messageDlg(scheinName(e) + QStringLiteral(" löschen?") + crlf + QStringLiteral("Er wird aus ") + m_file
                           + QStringLiteral(" entfernt."),
                       ui::MsgType::Confirmation, ui::Yes | ui::No)
        != ui::Yes)
        return;
    try {
        Scheindatei datei = Scheindatei::laden(m_file);
        datei.loeschen(e.nummer);
        datei.speichern(m_file);
    } catch (const ui::RuntimeError &err) {
        // The error's text names the file and says that it stays as it was.
        ui::messageDlg(scheinName(e) + QStringLiteral(" konnte nicht gelöscht werden: ") + err.text(),
                       ui::MsgType::Error, ui::Ok);
        return;
    }
    nachDemSchreiben(scheinName(e) + QStringLiteral(" gelöscht."));
}

// The result goes back to the form: true lets it close, false keeps it open with the input.
bool TScheinListe::speichern(const Entwurf &e)
{
    int nummer = e.nummer;
    try {
        // Read again right before the write: what another program wrote meanwhile stays.
        Scheindatei datei = Scheindatei::laden(m_file);
        nummer = datei.ersetzen(e);
        datei.speichern(m_file);
    } catch (const ui::RuntimeError &err) {
        ui::messageDlg(QStringLiteral("Der Schein konnte nicht gespeichert werden: ") + err.text() + crlf
                           + QStringLiteral("Das Formular behält Ihre Eingaben."),
                       ui::MsgType::Error, ui::Ok);
        return false;
    }
    // A new ticket arrives with number 0; the message needs the number that ersetzen returned.
    Entwurf gespeichert = e;
    gespeichert.nummer = nummer;
    nachDemSchreiben(scheinName(gespeichert) + QStringLiteral(" gespeichert."));
    // The refill has selected the ticket chosen before, or the first one; this moves the selection
    // to the ticket just saved.
    for (int r = 0; r < int(m_scheine.size()); ++r)
        if (m_scheine[size_t(r)].nummer == nummer)
            waehlen(r);
    return true;
}

// Runs only after a successful write. The table is refilled first, so it shows the new state even
// if m_einlesen returns false; then only the hint differs, and the file stays written. An unset
// callback counts as success.
void TScheinListe::nachDemSchreiben(const QString &was)
{
    aktualisieren();
    const bool eingelesen = !m_einlesen || m_einlesen();
    hinweisLabel->setText(eingelesen ? was + QStringLiteral(" Die Scheine sind neu eingelesen.")
                                     : was
                                           + QStringLiteral(" Die Scheine sind noch nicht neu eingelesen: "
                                                            "bitte später \u201EScheine neu einlesen\u201C wählen."));
}

// Receives the keys that the focused child leaves unhandled. The window's own keys count only
// without modifiers; the rest are offered to the application before the base class gets them.
void TScheinListe::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    if (key == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        AendernClick();
        return;
    }
    if (key == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        LoeschenClick();
        return;
    }
    if (ui::Application::instance().keyDown(key, ui::shiftOf(e->modifiers())))
        return;
    QWidget::keyPressEvent(e);
}

} // namespace tickets
