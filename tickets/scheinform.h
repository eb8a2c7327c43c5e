#pragma once
// The form of one ticket, laid out like the paper ticket: name, Losnummer with its
// Superzahl, Spiel 77 and Super 6, the drawing days and the validity, and the games as
// fields of 49 numbers to tick. It counts the rows and the stake of one drawing as the user
// types, names every mistake at its field, and lets "Speichern" be pressed only while the
// ticket is valid. What to do with a saved ticket is its owner's (onSpeichern).
//
// Keys in a field of numbers: a digit 5..9 ticks its number at once; 0..4 waits for a
// second digit ("1", "7" ticks 17), and Space, Enter or a pause of a second ticks the one
// digit typed (a Space after a whole number only separates). A ticked number typed again is
// unticked. The arrow keys move a cursor over the numbers, and Space then ticks the one
// under it. Backspace drops the digit waiting, or else unticks the number ticked last. Tab
// goes on to the next field, Escape leaves the form without saving.

#include "geld/geld.h"
#include "tickets/entwurf.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tickets {

// One field of 49 numbers (7 x 7, as on the paper ticket), painted by one widget.
class ZahlenFeld : public QWidget {
    Q_OBJECT

public:
    explicit ZahlenFeld(QWidget *parent = nullptr);

    // The ticked numbers, ascending.
    std::vector<int> zahlen() const;
    void setZahlen(const std::vector<int> &zahlen);
    bool angekreuzt(int zahl) const { return zahl >= 1 && zahl <= 49 && m_kreuz[size_t(zahl)]; }
    // Ticks an unticked number and unticks a ticked one (1..49; others are ignored).
    void umschalten(int zahl);
    // How many numbers the game needs: shown beside the count of ticked ones.
    void setSoll(int soll);
    int soll() const { return m_soll; }
    void setTitel(const QString &titel);

    // The digits typed and not yet taken; taken now (what the pause does).
    QString wartend() const { return m_wartend; }
    void wartendNehmen();
    int cursor() const { return m_cursor; }

    // Where number z (1..49) stands in the widget; the number at a point, 0 for none.
    QRect zelle(int zahl) const;
    int zahlAn(const QPoint &p) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void geaendert();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void ziffer(int d);
    void setWartend(const QString &w);
    std::array<bool, 50> m_kreuz{};
    std::vector<int> m_folge; // in the order ticked, for Backspace
    QString m_wartend;
    QString m_titel;
    int m_soll = 6;
    int m_cursor = 1;
    bool m_cursorGefuehrt = false; // moved by the arrow keys since the last typed number
    QTimer m_pause;
};

// One game of the form: its system chooser (system tickets), its field and its message.
struct SpielFeld {
    QWidget *rahmen = nullptr;
    QComboBox *system = nullptr; // null in a normal game
    ZahlenFeld *feld = nullptr;
    QLabel *fehler = nullptr;
    // The game of the file shown here: its K and system, which it keeps while its system does.
    int nummer = 0;
    int geladenSystem = 0;
};

class TScheinFormular : public QDialog {
    Q_OBJECT

public:
    explicit TScheinFormular(const geld::Einstellungen &preise, QWidget *parent = nullptr);

    // Fills the form with a ticket (nummer 0: a new one).
    void setEntwurf(const Entwurf &e);
    // The ticket as the form shows it now.
    Entwurf entwurf() const;
    // The findings shown now.
    const std::vector<EntwurfFehler> &fehler() const { return m_fehler; }

    // Called by "Speichern" with the valid ticket; true when it was saved (the form then
    // closes), false to keep it open with everything typed.
    std::function<bool(const Entwurf &)> onSpeichern;

    QLineEdit *nameEdit = nullptr;
    QLineEdit *losnummerEdit = nullptr;
    QLabel *superzahlLabel = nullptr;
    QCheckBox *spiel77Box = nullptr;
    QCheckBox *super6Box = nullptr;
    QCheckBox *mittwochBox = nullptr;
    QCheckBox *samstagBox = nullptr;
    QCheckBox *abBox = nullptr;
    QDateEdit *abEdit = nullptr;
    QCheckBox *bisBox = nullptr;
    QDateEdit *bisEdit = nullptr;
    QRadioButton *normalKnopf = nullptr;
    QRadioButton *systemKnopf = nullptr;
    QPushButton *weiteresSpielBtn = nullptr;
    QLabel *reihenLabel = nullptr;
    QPushButton *speichernBtn = nullptr;
    QPushButton *abbrechenBtn = nullptr;
    // A message for each field; empty while the field is right.
    QLabel *nameFehler = nullptr;
    QLabel *losnummerFehler = nullptr;
    QLabel *zusatzFehler = nullptr;
    QLabel *ziehungstageFehler = nullptr;
    QLabel *gueltigFehler = nullptr;
    QLabel *spieleFehler = nullptr; // a game finding without a game of its own

    // The games shown: normal or system, as the kind chosen.
    const std::vector<SpielFeld> &spielFelder() const;
    // The label that shows the findings of a field (Spiel: of game n, 1-based).
    QLabel *fehlerLabel(EntwurfFehler::Feld feld, int spiel = 0) const;

    void SpeichernClick();
    void WeiteresSpielClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void spielDazu(bool system);
    void pruefen();
    void artGewaehlt();
    void tabFolge();
    std::vector<SpielFeld> &felder(bool system) { return system ? m_systemFelder : m_normalFelder; }
    const std::vector<SpielFeld> &felder(bool system) const { return system ? m_systemFelder : m_normalFelder; }

    geld::Einstellungen m_preise;
    int m_nummer = 0;
    Entwurf m_original;   // as setEntwurf showed it
    bool m_laedt = false; // setEntwurf at work: no check per field
    std::vector<EntwurfFehler> m_fehler;
    std::vector<SpielFeld> m_normalFelder;
    std::vector<SpielFeld> m_systemFelder;
    QStackedWidget *m_seiten = nullptr;
    QGridLayout *m_normalGitter = nullptr;
    QGridLayout *m_systemGitter = nullptr;
};

} // namespace tickets
