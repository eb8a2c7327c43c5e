/*
 * Shows and edits the payout data of one drawing: nine class amounts, two winning numbers and a
 * jackpot. oeffnen() parses an archive line, keeps its stamp in m_stempel and fills the fields
 * from the Quoten file; SpeichernClick() checks the fields through felderLesen() and then writes
 * them under that same stamp. An empty field stands for "not known" both when loading and when
 * saving. Closing only hides the window, so text stays in the fields until the next successful
 * oeffnen() replaces it.
 */
#include "archive/quoteneingabe.h"

#include "app/state.h"
#include "archive/archivfile.h"
#include "geld/quoten.h"
#include "systems/summen.h"
#include "ui/dialogs.h"
#include "ui/errors.h"

#include <QLineEdit>

namespace color = lotto::color;

namespace {

const QString lucida = QStringLiteral("Lucida Console");
const QString sans = QStringLiteral("MS Sans Serif");

// Pixel layout: row n starts at firstRow + n * rowPitch, so row 2 is at 40 + 2 * 26 = 92. Labels
// end at 280, five pixels before the edits.
constexpr int labelLeft = 10;
constexpr int labelWidth = 270;
constexpr int editLeft = 285;
constexpr int editWidth = 150;
constexpr int firstRow = 40;
constexpr int rowPitch = 26;
constexpr int formWidth = 450;

QString feldName(int c) { return QStringLiteral("Gewinnklasse %1").arg(c); }

// Counterpart of betragLesen(): an unknown amount becomes an empty field, which is read back as
// unknown, so saving an untouched field invents no value.
QString betragFeld(const std::optional<geld::Cent> &c) { return c ? geld::betragWert(*c) : QString(); }

// An amount field: empty is not known; anything else must be an amount of at least 0 €.
QString betragLesen(const QString &name, const ui::Edit *edit, std::optional<geld::Cent> &out)
{
    const QString text = edit->text().trimmed();
    // Cleared before any check, so a rejected text leaves no old amount in out.
    out.reset();
    if (text.isEmpty())
        return {};
    const std::optional<geld::Cent> c = geld::betragLesen(text);
    if (!c || *c < 0) {
        // A negative amount does parse, so betragGrund() is asked only when parsing failed; the
        // negative one gets its reason here.
        const QString grund = c ? QStringLiteral("ist kein Betrag") : geld::betragGrund(text);
        // The three texts go in with a single arg() call, so a "%1" typed by the user is not taken
        // for a placeholder.
        return QStringLiteral("%1: \u201E%2\u201C %3. Bitte zum Beispiel 1.234,56 eingeben oder das Feld leer lassen.")
            .arg(name, text,
                 grund == QStringLiteral("ist kein Betrag") ? QStringLiteral("ist kein Betrag in Euro") : grund);
    }
    out = *c;
    return {};
}

// Same contract as betragLesen(): an empty result means success, otherwise it is the message to
// show. The number is passed on as text, which can carry leading zeros.
QString zahlLesen(geld::Zusatz z, const QString &name, const ui::Edit *edit, QString &out)
{
    const QString text = edit->text().trimmed();
    out.clear();
    if (text.isEmpty())
        return {};
    const std::optional<QString> zahl = geld::zusatzZahlLesen(z, text);
    if (!zahl)
        return QStringLiteral("%1: \u201E%2\u201C ist keine Gewinnzahl. Sie hat genau %3 Ziffern.")
            .arg(name, text)
            .arg(geld::stellen(z));
    out = *zahl;
    return {};
}

} // namespace

TQuotenEingabe::TQuotenEingabe() : ui::Form(QStringLiteral("Quoteneingabe"))
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Quoten der Ziehung"));
    const ui::Font labelFont{sans, 11, true, color::white};
    const ui::Font editFont{lucida, 12, true, color::black};
    const ui::Font buttonFont{sans, 11, true, color::black};

    // Rows 0 to 8 hold the classes, 9 to 11 the additional fields. Another field needs a higher
    // count here, or it would run into the hints: they start at 40 + 12 * 26 + 4 = 356, the
    // buttons at 396, and the form is 430 high.
    const int rows = 12;
    const int hinweisTop = firstRow + rows * rowPitch + 4;
    const int buttonTop = hinweisTop + 40;
    const int height = buttonTop + 34;

    eingabectrl = addPanel();
    eingabectrl->setBounds(0, 0, formWidth, height);
    eingabectrl->setColor(color::btnShadow);
    ZahlenLabel = addLabel(labelLeft, 10, formWidth - 2 * labelLeft, 18, color::gray, {lucida, 12, true, color::white},
                           QString(), eingabectrl);

    // Creates one row, sets the label through the reference and returns the edit. The label sits 3
    // pixels lower to centre its 16 pixels on the edit's 22.
    auto feld = [&](int row, const QString &caption, ui::Panel *&label) {
        const int top = firstRow + row * rowPitch;
        label = addLabel(labelLeft, top + 3, labelWidth, 16, color::btnShadow, labelFont, caption, eingabectrl);
        auto *edit = new ui::Edit(this, eingabectrl);
        edit->setBounds(editLeft, top, editWidth, 22);
        edit->setFont(editFont);
        return edit;
    };
    // The arrays are indexed by class number, so class 1 is in row 0 and index 0 stays unused.
    for (int c = 1; c <= 9; ++c)
        quoteEdit[size_t(c)] = feld(c - 1, lotto::gwklLong(c), quoteLabel[size_t(c)]);
    spiel77Edit = feld(9, QStringLiteral("Spiel 77: Gewinnzahl (7 Ziffern)"), Spiel77Label);
    super6Edit = feld(10, QStringLiteral("Super 6: Gewinnzahl (6 Ziffern)"), Super6Label);
    jackpotEdit = feld(11, QStringLiteral("Spiel 77: Jackpot (Gewinnklasse 1)"), JackpotLabel);

    // A label holds one line.
    const ui::Font hinweisFont{sans, 11, false, color::white};
    HinweisLabel = addLabel(labelLeft, hinweisTop, formWidth - 2 * labelLeft, 16, color::btnShadow, hinweisFont,
                            QStringLiteral("Beträge in Euro je Gewinnreihe, zum Beispiel 1.234,56."), eingabectrl);
    LeerLabel = addLabel(labelLeft, hinweisTop + 17, formWidth - 2 * labelLeft, 16, color::btnShadow, hinweisFont,
                         QStringLiteral("Ein leeres Feld heißt: nicht bekannt."), eingabectrl);

    SpeichernBtn = new ui::PushButton(this, QStringLiteral("Speichern"), eingabectrl);
    SpeichernBtn->setBounds(editLeft - 130, buttonTop, 120, 24);
    SpeichernBtn->setFont(buttonFont);
    SpeichernBtn->onClick = [this] { SpeichernClick(); };
    AbbrechenBtn = new ui::PushButton(this, QStringLiteral("Abbrechen"), eingabectrl);
    AbbrechenBtn->setBounds(editLeft, buttonTop, editWidth, 24);
    AbbrechenBtn->setFont(buttonFont);
    AbbrechenBtn->onClick = [this] { AbbrechenClick(); };

    // Return saves, as the default button of a dialog would; Escape closes (ui::Form).
    onKeyDown = [this](int key, ui::ShiftState shift) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == 0) {
            SpeichernClick();
            return true;
        }
        return false;
    };

    setClientWidth(formWidth);
    setClientHeight(height);
    setConstraints(formWidth, height, 0, 0);
}

// Returns false for a line that does not parse; the stamp and fields of the drawing opened before
// then stay as they were.
bool TQuotenEingabe::oeffnen(const QString &listLine)
{
    engine::ArchivZeile zeile;
    const QString grund = engine::archivZeileLesen(listLine, zeile);
    if (!grund.isEmpty()) {
        ui::messageDlg(QStringLiteral("Für diese Reihe können keine Quoten eingegeben werden: sie ist keine gültige "
                                      "Ziehung (%1).")
                           .arg(grund),
                       ui::MsgType::Warning, ui::Ok);
        return false;
    }
    m_stempel = zeile.stempel;
    // A line can parse and still have no valid date; the caption then shows the raw stamp.
    setCaption(zeile.datum.isValid()
                   ? QStringLiteral("Quoten der Ziehung vom ") + zeile.datum.toString(QStringLiteral("dd.MM.yyyy"))
                   : QStringLiteral("Quoten der Ziehung ") + zeile.stempel);
    QStringList zahlen;
    for (int z : zeile.ziehung.zahlen)
        zahlen << QString::number(z);
    ZahlenLabel->setCaption(QStringLiteral(" Gezogene Zahlen: %1   Superzahl: %2")
                                .arg(zahlen.join(QLatin1Char(' ')))
                                .arg(zeile.ziehung.superzahl));

    // Read afresh: another window or an import may have written the file meanwhile.
    const geld::QuotenDatei datei(geld::quotenDateiFuer(lotto::state().archivfile));
    const geld::ZiehungsQuoten q = datei.lesen(m_stempel);
    // Every field is set, even to empty, or values of the drawing opened before would be saved
    // under the new stamp.
    for (int c = 1; c <= 9; ++c)
        quoteEdit[size_t(c)]->setText(betragFeld(q.quote[size_t(c)]));
    spiel77Edit->setText(q.spiel77);
    super6Edit->setText(q.super6);
    jackpotEdit->setText(betragFeld(q.jackpot77));
    // Shows the class 9 amount for the drawing's date while the field is empty. A placeholder is
    // not part of the text, so it is not saved.
    quoteEdit[9]->edit()->setPlaceholderText(
        QStringLiteral("fest: ") + geld::betragText(lotto::state().geld.am(engine::stempelDatum(m_stempel)).quote9));
    // Only a warning: the window still opens.
    if (datei.unlesbar())
        ui::messageDlg(QStringLiteral("Die Quoten-Datei ") + datei.fileName()
                           + QStringLiteral(" kann nicht gelesen werden; Quoten können erst gespeichert werden, wenn "
                                            "sie wieder lesbar ist."),
                       ui::MsgType::Warning, ui::Ok);
    show();
    bringToFront();
    quoteEdit[1]->edit()->setFocus();
    return true;
}

// Stops at the first bad field and returns its message; out is then only partly filled and must
// not be used.
QString TQuotenEingabe::felderLesen(geld::ZiehungsQuoten &out) const
{
    out = {};
    for (int c = 1; c <= 9; ++c)
        if (QString grund = betragLesen(feldName(c), quoteEdit[size_t(c)], out.quote[size_t(c)]); !grund.isEmpty())
            return grund;
    if (QString grund = zahlLesen(geld::Zusatz::Spiel77, QStringLiteral("Spiel 77"), spiel77Edit, out.spiel77);
        !grund.isEmpty())
        return grund;
    if (QString grund = zahlLesen(geld::Zusatz::Super6, QStringLiteral("Super 6"), super6Edit, out.super6);
        !grund.isEmpty())
        return grund;
    return betragLesen(QStringLiteral("Spiel-77-Jackpot"), jackpotEdit, out.jackpot77);
}

bool TQuotenEingabe::SpeichernClick()
{
    // No stamp is set until oeffnen() has succeeded once.
    if (m_stempel.isEmpty())
        return false;
    // All fields are checked before the file is touched, so one bad entry leaves the stored data
    // unchanged.
    geld::ZiehungsQuoten q;
    if (const QString grund = felderLesen(q); !grund.isEmpty()) {
        ui::messageDlg(grund + lotto::crlf + QStringLiteral("Es wurde nichts gespeichert."), ui::MsgType::Error,
                       ui::Ok);
        return false;
    }
    const QString &archivfile = lotto::state().archivfile;
    // The Quoten belong to the archive: a second Kugelkontor that holds it writes them.
    if (!archive::claimArchiv(archivfile, true))
        return false;
    const bool ok = ui::guard([&] {
        // Loaded again just before the write, so that other drawings' sections written
        // meanwhile are kept.
        geld::QuotenDatei datei(geld::quotenDateiFuer(archivfile));
        // q holds the whole form, so a field the user cleared is passed on as not known.
        datei.schreiben(m_stempel, q);
        datei.save();
    });
    // After a failed write the window stays open with the entries, ready for another try.
    if (ok)
        hide();
    return ok;
}

void TQuotenEingabe::AbbrechenClick() { hide(); }

void TQuotenEingabe::formClose() { hide(); }
