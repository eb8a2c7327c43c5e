#pragma once
// The window "Scheine bearbeiten": the tickets of the ticket file in a table, and "Neu",
// "Ändern", "Löschen" and "Schließen". A ticket is changed in its form (tickets/scheinform.h)
// and written into the file at once, every other line of the file kept; then the owner's
// callback reads the tickets again, as "Scheine neu einlesen" does.

#include "geld/geld.h"
#include "tickets/entwurf.h"
#include "tickets/scheinform.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tickets {

class TScheinListe : public QWidget {
    Q_OBJECT

public:
    // file: the ticket file; preise: the prices of a drawing today; einlesen: reads the
    // tickets into the program again and returns whether it could (it says why not itself).
    TScheinListe(const QString &file, const geld::Einstellungen &preise, std::function<bool()> einlesen,
                 QWidget *parent = nullptr);

    void setPreise(const geld::Einstellungen &preise) { m_preise = preise; }
    // Reads the file afresh into the table (another program may have changed it); its
    // owner does so before it shows the window.
    void aktualisieren();
    // The size that shows every column of the table, at least the present one.
    QSize passendeGroesse() const;

    // The tickets the table shows, in its order.
    const std::vector<Entwurf> &scheine() const { return m_scheine; }
    // The ticket of the line chosen; nullptr for none.
    const Entwurf *gewaehlt() const;
    void waehlen(int zeile);

    // The form open now; null when none is.
    TScheinFormular *formular() const { return m_formular && m_formular->isVisible() ? m_formular : nullptr; }

    void NeuClick();
    void AendernClick();
    void LoeschenClick();
    void SchliessenClick() { close(); }

    // Writes the ticket into the file and has the program read it: false, after a box that
    // says why, when the file could not be written (it is then as it was).
    bool speichern(const Entwurf &e);

    QTableWidget *tabelle = nullptr;
    QPushButton *neuBtn = nullptr;
    QPushButton *aendernBtn = nullptr;
    QPushButton *loeschenBtn = nullptr;
    QPushButton *schliessenBtn = nullptr;
    QLabel *hinweisLabel = nullptr; // what the last save did

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void oeffnen(const Entwurf &e);
    void knoepfe();
    void nachDemSchreiben(const QString &was);
    QString m_file;
    geld::Einstellungen m_preise;
    std::function<bool()> m_einlesen;
    std::vector<Entwurf> m_scheine;
    QPointer<TScheinFormular> m_formular;
};

} // namespace tickets
