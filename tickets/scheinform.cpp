/*
 * Draws a grid of the numbers 1 to 49 for ticking and builds around it the dialog in which a
 * ticket is entered or changed. setEntwurf loads a draft into the widgets and entwurf reads one
 * back; a change in a field runs pruefen, which checks the draft read back and refreshes messages,
 * totals and buttons. While a draft is loading, m_laedt holds these checks back, since the widgets
 * then show a mixture of two tickets. Saving hands the draft to onSpeichern and closes the dialog
 * unless that returns false. Normal and system games have their own pages, and the chosen kind
 * decides which fields count.
 */
#include "tickets/scheinform.h"

#include "tickets/systemfacts.h"
#include "ui/application.h"
#include "ui/form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace tickets {

namespace {

constexpr int zellBreite = 21;
constexpr int zellHoehe = 19;
constexpr int titelHoehe = 18;
// How long a first digit waits for a second one before it counts as a number by itself.
constexpr int pauseMs = 1000;
constexpr int normalJeZeile = 6;
constexpr int systemJeZeile = 4;
// The fields a new form starts with: twelve normal ones fill two rows of six, four system ones a
// single row of four.
constexpr int normalAnfang = 12;
constexpr int systemAnfang = 4;
// The most games the form holds. A system ticket of the file may hold more games than the
// form offers for a new one.
int spieleHoechstens(bool system) { return system ? entwurfSystemSpiele * systemCount : entwurfNormalSpiele; }

const QColor papier(255, 247, 214);
const QColor tinte(178, 34, 34);
const QColor kreuz(20, 20, 20);
const QColor fokus(0, 90, 200);

// j is the system's index from 1 to systemCount, the same value the combo box keeps as item data.
QString systemText(int j)
{
    const SystemFacts &f = systemFactsOf(j);
    return factText(f.name) + QStringLiteral(" (%1 Zahlen, %2 Reihen)").arg(f.laenge).arg(f.rows);
}

QLabel *fehlerLabelNeu(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setStyleSheet(QStringLiteral("color: #b00000;"));
    l->setWordWrap(true);
    return l;
}

// An empty list clears both the label and its tooltip, which is how pruefen removes a message that
// no longer applies.
void zeigen(QLabel *label, const QStringList &texte)
{
    label->setText(texte.join(QLatin1Char('\n')));
    label->setToolTip(label->text());
}

} // namespace

// --- ZahlenFeld ------------------------------------------------------------------------

ZahlenFeld::ZahlenFeld(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt then no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single shot: setWartend starts it anew for each waiting digit, and it must not fire again
    // once that digit is taken.
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] { wartendNehmen(); });
}

// The numbers come out in ascending order, whatever order they were ticked in: after 5 and then 3
// the result is 3, 5. The order of ticking is kept in m_folge.
std::vector<int> ZahlenFeld::zahlen() const
{
    std::vector<int> out;
    for (int z = 1; z <= 49; ++z)
        if (m_kreuz[size_t(z)])
            out.push_back(z);
    return out;
}

// Replaces all ticks and drops a half-typed number. Numbers outside 1..49 and repeated ones are
// skipped, so m_kreuz and m_folge stay in step, and geaendert is sent once for the whole set.
void ZahlenFeld::setZahlen(const std::vector<int> &zahlen)
{
    m_kreuz.fill(false);
    m_folge.clear();
    m_cursor = 1;
    m_cursorGefuehrt = false;
    for (int z : zahlen) {
        if (z >= 1 && z <= 49 && !m_kreuz[size_t(z)]) {
            m_kreuz[size_t(z)] = true;
            m_folge.push_back(z);
        }
    }
    setWartend({});
    update();
    emit geaendert();
}

// Ticks the number, or unticks it when it was ticked, so typing a number twice takes it away
// again. The parameter has to stay a copy: Backspace passes m_folge.back(), and the erase below
// would change a reference to that element.
void ZahlenFeld::umschalten(int zahl)
{
    if (zahl < 1 || zahl > 49)
        return;
    bool &k = m_kreuz[size_t(zahl)];
    k = !k;
    // Erasing first in both cases keeps each number in m_folge at most once and puts a number
    // ticked anew at the end, where Backspace finds it.
    std::erase(m_folge, zahl);
    if (k)
        m_folge.push_back(zahl);
    m_cursor = zahl;
    update();
    emit geaendert();
}

void ZahlenFeld::setSoll(int soll)
{
    m_soll = soll;
    update();
}

void ZahlenFeld::setTitel(const QString &titel)
{
    m_titel = titel;
    setAccessibleName(titel);
    update();
}

// The text and the timer change together: the timer runs exactly while a digit is waiting.
void ZahlenFeld::setWartend(const QString &w)
{
    m_wartend = w;
    if (w.isEmpty())
        m_pause.stop();
    else
        m_pause.start();
    update();
}

void ZahlenFeld::wartendNehmen()
{
    // The digit is read before setWartend empties it. An empty text gives 0 and ticks nothing, so
    // this may be called at any time, as Enter and the loss of focus do.
    const int z = m_wartend.toInt();
    setWartend({});
    if (z >= 1 && z <= 49)
        umschalten(z);
}

// Takes one typed digit. "1" waits, and a following "2" makes 12; "0" and "7" make 7; "7" alone is
// ticked at once. Since only 0 to 4 can wait, two digits never give more than 49.
void ZahlenFeld::ziffer(int d)
{
    // Typing ends the arrow mode, so that the blank in "12 7" only separates and does not untick
    // the 12 on which the cursor stands.
    m_cursorGefuehrt = false;
    if (m_wartend.isEmpty()) {
        if (d >= 5) { // no number of 1..49 begins with it and has a second digit
            umschalten(d);
            return;
        }
        setWartend(QString::number(d));
        return;
    }
    const int z = m_wartend.toInt() * 10 + d;
    setWartend({});
    umschalten(z); // "0", "0" is none
}

// Seven numbers to a row below the title: 8 starts the second row at x = 1, y = 18 + 1 + 19 = 38.
// Painting and mouse clicks both use this rectangle and so cannot drift apart.
QRect ZahlenFeld::zelle(int zahl) const
{
    const int i = zahl - 1;
    return {1 + (i % 7) * zellBreite, titelHoehe + 1 + (i / 7) * zellHoehe, zellBreite, zellHoehe};
}

// Returns 0 for a point in the title or outside the grid. The cells touch without overlapping, so
// the first hit is the only one.
int ZahlenFeld::zahlAn(const QPoint &p) const
{
    for (int z = 1; z <= 49; ++z)
        if (zelle(z).contains(p))
            return z;
    return 0;
}

// Room for seven cells each way, the title and one pixel of border on each side: 149 by 153
// pixels.
QSize ZahlenFeld::sizeHint() const { return {7 * zellBreite + 2, titelHoehe + 7 * zellHoehe + 2}; }

void ZahlenFeld::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect innen(0, titelHoehe, 7 * zellBreite + 2, 7 * zellHoehe + 2);
    p.fillRect(innen, isEnabled() ? papier : palette().button().color());

    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().windowText().color());
    const int n = int(m_folge.size());
    // The title line shows ticked against required numbers, for example 4/6, followed by a waiting
    // digit and an underscore.
    QString kopf = m_titel + QStringLiteral("   %1/%2").arg(n).arg(m_soll);
    if (!m_wartend.isEmpty())
        kopf += QStringLiteral("   \u25B8") + m_wartend + QLatin1Char('_');
    p.drawText(QRect(2, 0, width() - 4, titelHoehe), Qt::AlignLeft | Qt::AlignVCenter, kopf);

    QFont zf = font();
    zf.setPixelSize(11);
    p.setFont(zf);
    for (int z = 1; z <= 49; ++z) {
        const QRect r = zelle(z);
        p.setPen(tinte);
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.drawText(r, Qt::AlignCenter, QString::number(z));
        if (m_kreuz[size_t(z)]) {
            p.setPen(QPen(kreuz, 2));
            const QRect k = r.adjusted(3, 3, -4, -4);
            p.drawLine(k.topLeft(), k.bottomRight());
            p.drawLine(k.topRight(), k.bottomLeft());
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(fokus, 2));
        p.drawRect(innen.adjusted(1, 1, -1, -1));
        p.setPen(QPen(fokus, 1, Qt::DashLine));
        p.drawRect(zelle(m_cursor).adjusted(0, 0, -1, -1));
    }
}

void ZahlenFeld::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    // A click discards a waiting digit instead of taking it, so that it does not tick a second
    // number a moment later.
    setWartend({});
    if (const int z = zahlAn(e->position().toPoint()))
        umschalten(z);
}

void ZahlenFeld::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    // Digits from the number pad carry the keypad modifier; without masking it they would be
    // passed on as if Ctrl or Alt were held.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) {
        // The base class ignores the key, which lets it travel on to the dialog and its handling
        // of the program's keys.
        QWidget::keyPressEvent(e);
        return;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        ziffer(key - Qt::Key_0);
        return;
    }
    switch (key) {
    case Qt::Key_Space:
        // After a typed number it only separates; after the arrows it ticks the cursor's.
        if (!m_wartend.isEmpty())
            wartendNehmen();
        else if (m_cursorGefuehrt)
            umschalten(m_cursor);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken here even with nothing waiting: an Enter after the last digit saves nothing.
        wartendNehmen();
        return;
    case Qt::Key_Backspace:
        if (!m_wartend.isEmpty())
            setWartend({});
        else if (!m_folge.empty())
            umschalten(m_folge.back());
        // With nothing waiting, Backspace unticks the number ticked last, and pressing it again
        // goes further back.
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        setWartend({});
        const int schritt = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : key == Qt::Key_Up ? -7 : 7;
        // Left and right run on across the row ends, from 7 to 8 and back. A step off the grid is
        // dropped: down from 43 would be 50, so the cursor stays.
        const int neu = m_cursor + schritt;
        if (neu >= 1 && neu <= 49)
            m_cursor = neu;
        m_cursorGefuehrt = true;
        update();
        return;
    }
    default:
        QWidget::keyPressEvent(e);
    }
}

void ZahlenFeld::focusOutEvent(QFocusEvent *e)
{
    // Tab after "3": the 3 counts, as after a pause.
    wartendNehmen();
    QWidget::focusOutEvent(e);
    update();
}

void ZahlenFeld::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

// --- TScheinFormular -------------------------------------------------------------------

TScheinFormular::TScheinFormular(const geld::Einstellungen &preise, QWidget *parent) : QDialog(parent), m_preise(preise)
{
    setObjectName(QStringLiteral("ScheinFormular"));
    setWindowTitle(QStringLiteral("Neuer Schein"));
    setSizeGripEnabled(true);

    auto *haupt = new QVBoxLayout(this);
    auto *kopf = new QGridLayout;
    haupt->addLayout(kopf);
    int zeile = 0;
    // Labels the current row without advancing it. The row number goes up with the last widget of
    // each row, mostly its error label in column 3, so new widgets of a row belong before that
    // one.
    auto beschriftung = [&](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        kopf->addWidget(l, zeile, 0);
    };

    nameEdit = new QLineEdit(this);
    beschriftung(QStringLiteral("&Name:"), nameEdit);
    kopf->addWidget(nameEdit, zeile, 1, 1, 2);
    nameFehler = fehlerLabelNeu(this);
    kopf->addWidget(nameFehler, zeile++, 3);

    losnummerEdit = new QLineEdit(this);
    losnummerEdit->setPlaceholderText(QStringLiteral("7 Ziffern"));
    beschriftung(QStringLiteral("&Losnummer:"), losnummerEdit);
    kopf->addWidget(losnummerEdit, zeile, 1);
    superzahlLabel = new QLabel(this);
    kopf->addWidget(superzahlLabel, zeile, 2);
    losnummerFehler = fehlerLabelNeu(this);
    kopf->addWidget(losnummerFehler, zeile++, 3);

    auto *lotterien = new QHBoxLayout;
    spiel77Box = new QCheckBox(QStringLiteral("Spiel &77"), this);
    super6Box = new QCheckBox(QStringLiteral("Super &6"), this);
    lotterien->addWidget(spiel77Box);
    lotterien->addWidget(super6Box);
    lotterien->addStretch();
    kopf->addWidget(new QLabel(QStringLiteral("Lotterien:"), this), zeile, 0);
    kopf->addLayout(lotterien, zeile, 1, 1, 2);
    zusatzFehler = fehlerLabelNeu(this);
    kopf->addWidget(zusatzFehler, zeile++, 3);

    auto *tage = new QHBoxLayout;
    mittwochBox = new QCheckBox(QStringLiteral("&Mittwoch"), this);
    samstagBox = new QCheckBox(QStringLiteral("Sams&tag"), this);
    tage->addWidget(mittwochBox);
    tage->addWidget(samstagBox);
    tage->addStretch();
    kopf->addWidget(new QLabel(QStringLiteral("Ziehungstage:"), this), zeile, 0);
    kopf->addLayout(tage, zeile, 1, 1, 2);
    ziehungstageFehler = fehlerLabelNeu(this);
    kopf->addWidget(ziehungstageFehler, zeile++, 3);

    auto *gueltig = new QHBoxLayout;
    // Builds a tick box with its date field, which can be edited only while the box is ticked. The
    // pointers are taken by reference because the call fills the form's members.
    auto datum = [&](const QString &text, QCheckBox *&box, QDateEdit *&edit) {
        box = new QCheckBox(text, this);
        edit = new QDateEdit(QDate::currentDate(), this);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
        gueltig->addWidget(box);
        gueltig->addWidget(edit);
        connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    };
    datum(QStringLiteral("gültig &ab"), abBox, abEdit);
    gueltig->addSpacing(12);
    datum(QStringLiteral("gültig &bis"), bisBox, bisEdit);
    gueltig->addStretch();
    kopf->addWidget(new QLabel(QStringLiteral("Gültigkeit:"), this), zeile, 0);
    kopf->addLayout(gueltig, zeile, 1, 1, 2);
    gueltigFehler = fehlerLabelNeu(this);
    kopf->addWidget(gueltigFehler, zeile++, 3);

    auto *art = new QHBoxLayout;
    normalKnopf = new QRadioButton(QStringLiteral("N&ormal"), this);
    systemKnopf = new QRadioButton(QStringLiteral("S&ystem"), this);
    auto *artGruppe = new QButtonGroup(this);
    artGruppe->addButton(normalKnopf);
    artGruppe->addButton(systemKnopf);
    normalKnopf->setChecked(true);
    art->addWidget(normalKnopf);
    art->addWidget(systemKnopf);
    art->addSpacing(24);
    art->addWidget(new QLabel(QStringLiteral("Zahlen anklicken oder tippen; Alt+Z: ins erste Spielfeld"), this));
    art->addStretch();
    kopf->addWidget(new QLabel(QStringLiteral("Art:"), this), zeile, 0);
    kopf->addLayout(art, zeile++, 1, 1, 2);
    kopf->setColumnStretch(3, 1);
    kopf->setColumnMinimumWidth(3, 260);

    // The games: one page of fields for each kind, so that switching back loses nothing.
    m_seiten = new QStackedWidget;
    for (bool system : {false, true}) {
        auto *seite = new QWidget;
        auto *gitter = new QGridLayout(seite);
        gitter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        gitter->setContentsMargins(4, 4, 4, 4);
        (system ? m_systemGitter : m_normalGitter) = gitter;
        m_seiten->addWidget(seite);
    }
    auto *rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidget(m_seiten);
    haupt->addWidget(rollen, 1);
    for (int i = 0; i < normalAnfang; ++i)
        spielDazu(false);
    for (int i = 0; i < systemAnfang; ++i)
        spielDazu(true);
    // Two lines of fields show without scrolling; more scroll.
    {
        // The size is measured on a real field, so the first fields have to exist by now.
        const QSize feld = m_normalFelder.front().rahmen->sizeHint();
        rollen->setMinimumHeight(2 * feld.height() + 3 * m_normalGitter->verticalSpacing() + 12);
        rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rollen->setMinimumWidth(m_seiten->sizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    }

    auto *unten = new QHBoxLayout;
    spieleFehler = fehlerLabelNeu(this);
    weiteresSpielBtn = new QPushButton(QStringLiteral("&Weiteres Spiel"), this);
    // In a dialog a push button becomes the default while it has the focus; switching this off
    // here and on Abbrechen leaves Enter to Speichern.
    weiteresSpielBtn->setAutoDefault(false);
    unten->addWidget(weiteresSpielBtn);
    unten->addWidget(spieleFehler, 1);
    haupt->addLayout(unten);

    auto *fuss = new QHBoxLayout;
    reihenLabel = new QLabel(this);
    QFont rf = reihenLabel->font();
    rf.setBold(true);
    reihenLabel->setFont(rf);
    speichernBtn = new QPushButton(QStringLiteral("&Speichern"), this);
    speichernBtn->setDefault(true);
    abbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechenBtn->setAutoDefault(false);
    fuss->addWidget(reihenLabel, 1);
    fuss->addWidget(speichernBtn);
    fuss->addWidget(abbrechenBtn);
    haupt->addLayout(fuss);

    for (QLineEdit *e : {nameEdit, losnummerEdit})
        connect(e, &QLineEdit::textChanged, this, [this] { pruefen(); });
    for (QCheckBox *b : {spiel77Box, super6Box, mittwochBox, samstagBox, abBox, bisBox})
        connect(b, &QCheckBox::toggled, this, [this] { pruefen(); });
    for (QDateEdit *d : {abEdit, bisEdit})
        connect(d, &QDateEdit::dateChanged, this, [this] { pruefen(); });
    // The two buttons exclude each other, so this one's toggle comes for a change in either
    // direction and a second connection would only run the check twice.
    connect(systemKnopf, &QRadioButton::toggled, this, [this] { artGewaehlt(); });
    connect(weiteresSpielBtn, &QPushButton::clicked, this, [this] { WeiteresSpielClick(); });
    connect(speichernBtn, &QPushButton::clicked, this, [this] { SpeichernClick(); });
    connect(abbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    tabFolge();
    auto *zuDenZahlen = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Z), this);
    connect(zuDenZahlen, &QShortcut::activated, this, [this] {
        // In a system game the combo box comes before the number field, so it gets the focus
        // first.
        const SpielFeld &erstes = spielFelder().front();
        (erstes.system ? static_cast<QWidget *>(erstes.system) : erstes.feld)->setFocus(Qt::ShortcutFocusReason);
    });

    // Comes last because it runs the first pruefen, which writes to the labels and buttons built
    // above.
    setEntwurf(Entwurf{});
}

// Appends one empty game field to the page of the given kind; the callers see to the upper limit.
// New fields go to the end, so positions in the list and titles stay as they are.
void TScheinFormular::spielDazu(bool system)
{
    std::vector<SpielFeld> &liste = felder(system);
    const int n = int(liste.size()) + 1;
    SpielFeld s;
    s.rahmen = new QFrame;
    static_cast<QFrame *>(s.rahmen)->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(s.rahmen);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(2);
    s.feld = new ZahlenFeld;
    s.feld->setTitel(QStringLiteral("Spiel %1").arg(n));
    if (system) {
        s.system = new QComboBox;
        for (int j = 1; j <= systemCount; ++j)
            s.system->addItem(systemText(j), j);
        s.system->setAccessibleName(QStringLiteral("System von Spiel %1").arg(n));
        l->addWidget(s.system);
        // The lambda keeps the two widget pointers and not a reference to s, which is a local that
        // is copied into the list at the end.
        ZahlenFeld *feld = s.feld;
        QComboBox *box = s.system;
        const auto sollSetzen = [feld, box] { feld->setSoll(systemFactsOf(box->currentData().toInt()).laenge); };
        // The connection below is made after the items are in, so the first choice sends nothing
        // to it and the required count is set by hand.
        sollSetzen();
        connect(s.system, &QComboBox::currentIndexChanged, this, [this, sollSetzen] {
            sollSetzen();
            pruefen();
        });
    }
    l->addWidget(s.feld, 0, Qt::AlignHCenter);
    s.fehler = fehlerLabelNeu(s.rahmen);
    s.fehler->setFixedWidth(s.feld->sizeHint().width());
    // Two lines of text are reserved, so that a short message does not make the frame grow.
    s.fehler->setMinimumHeight(2 * s.fehler->fontMetrics().height());
    s.fehler->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(s.fehler);
    connect(s.feld, &ZahlenFeld::geaendert, this, [this] { pruefen(); });

    const int jeZeile = system ? systemJeZeile : normalJeZeile;
    (system ? m_systemGitter : m_normalGitter)->addWidget(s.rahmen, (n - 1) / jeZeile, (n - 1) % jeZeile);
    liste.push_back(s);
    tabFolge();
}

void TScheinFormular::tabFolge()
{
    // The fields from the top down and the games in their order; Qt skips the page hidden.
    std::vector<QWidget *> folge{nameEdit, losnummerEdit, spiel77Box, super6Box, mittwochBox, samstagBox,
                                 abBox,    abEdit,        bisBox,     bisEdit,   normalKnopf, systemKnopf};
    for (bool system : {false, true})
        for (const SpielFeld &s : felder(system)) {
            if (s.system)
                folge.push_back(s.system);
            folge.push_back(s.feld);
        }
    // While the constructor adds the first fields these buttons are not built yet; it calls this
    // again once they are.
    for (QWidget *w : {static_cast<QWidget *>(weiteresSpielBtn), static_cast<QWidget *>(speichernBtn),
                       static_cast<QWidget *>(abbrechenBtn)})
        if (w)
            folge.push_back(w);
    for (size_t i = 1; i < folge.size(); ++i)
        setTabOrder(folge[i - 1], folge[i]);
}

// The fields of the kind chosen now. Those on the other page keep their numbers but stay out of
// the draft and its checks.
const std::vector<SpielFeld> &TScheinFormular::spielFelder() const { return felder(systemKnopf->isChecked()); }

// Shows a draft for editing; number 0 stands for a new ticket. Every widget is set, so nothing of
// a ticket shown before remains.
void TScheinFormular::setEntwurf(const Entwurf &e)
{
    m_laedt = true;
    m_nummer = e.nummer;
    setWindowTitle(e.nummer == 0 ? QStringLiteral("Neuer Schein") : QStringLiteral("Schein %1 ändern").arg(e.nummer));
    nameEdit->setText(e.name);
    losnummerEdit->setText(e.losnummer);
    spiel77Box->setChecked(e.spiel77);
    super6Box->setChecked(e.super6);
    mittwochBox->setChecked((e.ziehungstage & TScheindata::ziehungMi) != 0);
    samstagBox->setChecked((e.ziehungstage & TScheindata::ziehungSa) != 0);
    abBox->setChecked(!e.gueltigAb.isNull());
    // Without a date the field shows today, but its box is not ticked and entwurf gives back a
    // null date.
    abEdit->setDate(e.gueltigAb.isNull() ? QDate::currentDate() : e.gueltigAb);
    bisBox->setChecked(!e.gueltigBis.isNull());
    bisEdit->setDate(e.gueltigBis.isNull() ? QDate::currentDate() : e.gueltigBis);
    (e.system ? systemKnopf : normalKnopf)->setChecked(true);
    // Both kinds are cleared, the hidden page too, or its old numbers would turn up when the user
    // switches over. With nummer at 0 an old geladenSystem has no effect.
    for (bool system : {false, true})
        for (SpielFeld &s : felder(system)) {
            s.feld->setZahlen({});
            s.nummer = 0;
        }
    // Fields are added when the draft has more games than the page; they are never taken away, and
    // surplus ones stay empty and count as no game.
    while (int(felder(e.system).size()) < std::min<int>(int(e.spiele.size()), spieleHoechstens(e.system)))
        spielDazu(e.system);
    std::vector<SpielFeld> &liste = felder(e.system);
    for (size_t i = 0; i < e.spiele.size() && i < liste.size(); ++i) {
        const EntwurfSpiel &sp = e.spiele[i];
        if (liste[i].system) {
            const int at = liste[i].system->findData(sp.system);
            liste[i].system->setCurrentIndex(at >= 0 ? at : 0);
        }
        liste[i].feld->setZahlen(sp.zahlen);
        liste[i].nummer = sp.nummer;
        // Kept so that entwurf can tell whether the game still has the system it was loaded with.
        liste[i].geladenSystem = e.system ? sp.system : 0;
    }
    m_laedt = false;
    // artGewaehlt returned early during loading, so the page is switched here.
    m_seiten->setCurrentIndex(e.system ? 1 : 0);
    pruefen();
    // Read back from the widgets and not copied from e, so that both sides of the later comparison
    // have gone through the form: numbers in ascending order, empty games left out.
    m_original = entwurf();
}

Entwurf TScheinFormular::entwurf() const
{
    Entwurf e;
    e.nummer = m_nummer;
    e.name = nameEdit->text();
    e.system = systemKnopf->isChecked();
    e.losnummer = losnummerEdit->text();
    e.spiel77 = spiel77Box->isChecked();
    e.super6 = super6Box->isChecked();
    e.ziehungstage = (mittwochBox->isChecked() ? TScheindata::ziehungMi : 0)
                     | (samstagBox->isChecked() ? TScheindata::ziehungSa : 0);
    e.gueltigAb = abBox->isChecked() ? abEdit->date() : QDate();
    e.gueltigBis = bisBox->isChecked() ? bisEdit->date() : QDate();
    // An empty field is no game.
    for (const SpielFeld &s : felder(e.system)) {
        std::vector<int> z = s.feld->zahlen();
        if (z.empty())
            continue;
        // 0 stands for a normal game, matching the geladenSystem that setEntwurf gives normal
        // fields, so these keep their number.
        const int system = s.system ? s.system->currentData().toInt() : 0;
        // A game given another system is a new game of that system.
        e.spiele.push_back({system, std::move(z), system == s.geladenSystem ? s.nummer : 0});
    }
    return e;
}

// Finds the label for an error. One that belongs to no filled game falls to spieleFehler beside
// the button for more games.
QLabel *TScheinFormular::fehlerLabel(EntwurfFehler::Feld feld, int spiel) const
{
    switch (feld) {
    case EntwurfFehler::Feld::Name:
        return nameFehler;
    case EntwurfFehler::Feld::Losnummer:
        return losnummerFehler;
    case EntwurfFehler::Feld::Zusatz:
        return zusatzFehler;
    case EntwurfFehler::Feld::Ziehungstage:
        return ziehungstageFehler;
    case EntwurfFehler::Feld::Gueltigkeit:
        return gueltigFehler;
    case EntwurfFehler::Feld::Spiel:
        break;
    }
    // Game n of the ticket is the n-th field that holds numbers.
    int n = 0;
    for (const SpielFeld &s : spielFelder()) {
        // Counts as entwurf does, skipping empty fields: with fields 1 and 3 filled, game 2 is
        // field 3.
        if (!s.feld->zahlen().empty() && ++n == spiel)
            return s.fehler;
    }
    return spieleFehler;
}

void TScheinFormular::artGewaehlt()
{
    if (m_laedt)
        return;
    m_seiten->setCurrentIndex(systemKnopf->isChecked() ? 1 : 0);
    pruefen();
}

// Checks the whole draft after each change and brings everything that depends on it up to date.
// m_fehler keeps the result for SpeichernClick.
void TScheinFormular::pruefen()
{
    if (m_laedt)
        return;
    const Entwurf e = entwurf();
    m_fehler = entwurfPruefen(e);

    // Every label, so that one whose field is right now is emptied.
    std::map<QLabel *, QStringList> texte;
    // Inserting the labels with empty lists first means that one without an error gets an empty
    // text below; several errors for one label are joined line by line.
    for (QLabel *l : {nameFehler, losnummerFehler, zusatzFehler, ziehungstageFehler, gueltigFehler, spieleFehler})
        texte.try_emplace(l);
    for (bool system : {false, true})
        for (const SpielFeld &s : felder(system))
            texte.try_emplace(s.fehler);
    for (const EntwurfFehler &f : m_fehler)
        texte[fehlerLabel(f.feld, f.spiel)] << f.text;
    for (auto &[label, t] : texte)
        zeigen(label, t);

    // The Superzahl is the Losnummer's last digit.
    const QString los = e.losnummer.trimmed();
    superzahlLabel->setText(!los.isEmpty() && los.back().isDigit() ? QStringLiteral("Superzahl: ") + los.back()
                                                                   : QStringLiteral("Superzahl: –"));

    const qint64 reihen = entwurfReihen(e);
    reihenLabel->setText(QStringLiteral("%1 %2, Einsatz je Ziehung: %3")
                             .arg(reihen)
                             .arg(reihen == 1 ? QStringLiteral("Reihe") : QStringLiteral("Reihen"))
                             .arg(geld::betragText(entwurfEinsatz(e, m_preise))));
    speichernBtn->setEnabled(m_fehler.empty());
    weiteresSpielBtn->setEnabled(int(felder(e.system).size()) < spieleHoechstens(e.system));
}

void TScheinFormular::WeiteresSpielClick()
{
    const bool system = systemKnopf->isChecked();
    // The same limit that greys out the button in pruefen, kept here for a call by another way.
    if (int(felder(system).size()) >= spieleHoechstens(system))
        return;
    spielDazu(system);
    felder(system).back().feld->setFocus(Qt::OtherFocusReason);
    // An empty field adds no game, but the button may have reached its limit with it.
    pruefen();
}

void TScheinFormular::SpeichernClick()
{
    // Checked anew, so that the decision rests on the fields as they stand now.
    pruefen();
    if (!m_fehler.empty())
        return;
    const Entwurf e = entwurf();
    // Nothing changed: the file stays as it is.
    if (e.nummer != 0 && e == m_original) {
        accept();
        return;
    }
    // A false result keeps the dialog open with the entries in place, so the user can correct them
    // or try again.
    if (onSpeichern && !onSpeichern(e))
        return;
    accept();
}

void TScheinFormular::keyPressEvent(QKeyEvent *e)
{
    // Escape cancels (QDialog); F1 and the program's other keys work here too.
    if (e->key() != Qt::Key_Escape && ui::Application::instance().keyDown(e->key(), ui::shiftOf(e->modifiers())))
        return;
    QDialog::keyPressEvent(e);
}

} // namespace tickets
