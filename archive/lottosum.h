#pragma once
// The totals window of the archive: the totals of every prize class over the selected
// lines of the archive list or over the lines of a period, per ticket and in all, with the
// number of drawings. The counts stored in the lines belong to the tickets of each drawing's
// day and are shown as stored; the per-ticket totals come from evaluating every drawing
// again with the tickets now loaded (engine::Pruefer).
//
// The sums are worked out in steps of the scheduler (phase 15, archive::Summenlauf); a run
// that ends within its first step, taken in the click, shows at once. A longer one shows
// the window once it takes longer than fensterAbMs and a progress bar after
// fortschrittAbMs; closing the window, the bar's "Abbrechen", a changed period field or
// another evaluation end it.
//
// The euros per ticket stand first, in a table (archive::GeldModell), with what is only a
// least amount explained below it; then the lines of counts and of euros per drawing. The
// totals print, save as PDF and export as CSV.

#include "ui/controls.h"
#include "ui/form.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QProgressDialog>
#include <QStringListModel>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace lotto {
class Host;
}

namespace archive {
class Summenlauf;
class GeldModell;
class SummenChart;
} // namespace archive

// A list of text lines that lays out only the lines in view: a year of drawings makes
// thousands, and a list widget would make an item of each.
class SummenListe : public ui::ControlBase {
public:
    SummenListe(ui::Form *form, ui::Panel *parent = nullptr);
    // As ui::ListBox's: the font, each line itemHeight pixels high, on white.
    void setFont(const ui::Font &f, int itemHeight);
    QListView *list() const;

    int count() const { return int(m_model->rowCount()); }
    QStringList items() const { return m_model->stringList(); }
    void setItems(const QStringList &lines) { m_model->setStringList(lines); }

private:
    QStringListModel *m_model;
};

// The euro table: a table view over an archive::GeldModell, black on white.
class GeldTabelle : public ui::ControlBase {
public:
    GeldTabelle(ui::Form *form, ui::Panel *parent = nullptr);
    QTableView *view() const;
    archive::GeldModell *model() const { return m_model; }
    // Fits the columns to their texts; the height every row needs without scrolling.
    int passen();

private:
    archive::GeldModell *m_model;
};

class TLottsumme : public ui::Form {
    Q_OBJECT

public:
    // archiv: the archive window's list, host the main window; both outlive the window.
    TLottsumme(const ui::ListBox &archiv, lotto::Host &host);
    ~TLottsumme() override;

    ui::Panel *summctrl = nullptr;
    ui::Panel *VonLabel = nullptr;
    ui::Panel *BisLabel = nullptr;
    ui::Panel *FormatLabel = nullptr;
    ui::Edit *vonEdit = nullptr; // dd.MM.yyyy (or yyyy-MM-dd); empty: no lower bound
    ui::Edit *bisEdit = nullptr; // empty: no upper bound
    ui::PushButton *ZeitraumBtn = nullptr;
    ui::PushButton *MarkiertBtn = nullptr;
    ui::PushButton *DruckenBtn = nullptr;
    ui::PushButton *PdfBtn = nullptr;
    ui::PushButton *CsvBtn = nullptr;
    ui::Panel *InfoLabel = nullptr;       // what was summed: lines, number of drawings, dates
    GeldTabelle *Geld = nullptr;          // the euros per ticket
    ui::ControlBase *Fussnoten = nullptr; // a QLabel: the least amounts named, below the table
    SummenListe *SummenBox = nullptr;     // the tables of counts and the euros per drawing, one text line per item
    // Two pages: "Summen" (the table and the lines above) and "Verlauf" (the chart with its
    // ticket chooser, "Alle Scheine" first).
    ui::ControlBase *Seiten = nullptr; // a QTabBar
    ui::ControlBase *VerlaufSeite = nullptr;
    QComboBox *ScheinWahl = nullptr;
    archive::SummenChart *Chart = nullptr;
    QTabBar *seiten() const { return static_cast<QTabBar *>(Seiten->widget()); }
    void seiteZeigen(int i);

    // Sums the selected lines of the archive list and shows the window.
    void MarkiertBtnClick();
    // Sums the lines whose stamp's date lies in vonEdit..bisEdit (both included) and shows
    // the window; a field that holds no date is reported and nothing is summed.
    void ZeitraumBtnClick();
    // Fills empty date fields with the first and the last date of the archive list.
    void datesFromArchive();
    // The fields as the window opens: the current year, 01.01. to 31.12.
    void jahrVorgeben(const QDate &heute);

    // The totals shown, as one document: what "Drucken …" and "Als PDF speichern …" print.
    // Null while none are shown.
    std::unique_ptr<QTextDocument> druckDokument() const;
    // Asks for a printer (Qt's print dialog) and prints the totals.
    void DruckenClick();
    // Asks for a file name and saves the totals there as PDF; returns whether it was written.
    bool PdfClick();
    bool pdfSchreiben(const QString &fileName);
    // Asks for a file name and writes the euros per ticket there as CSV, and the euros per
    // drawing beside it ("…-ziehungen.csv"); returns whether both were written.
    bool CsvClick();
    QString fussnotenText() const;
    // Sums what `lauf` holds (for example a CSV file's drawings) and shows the window.
    void summeAus(std::unique_ptr<archive::Summenlauf> lauf);

    void formResize() override;
    void formClose() override;

    // The next step of a running evaluation (the scheduler's phase 15); nothing when none runs.
    void schritt();
    bool rechnet() const { return m_lauf != nullptr; }
    // Ends a running evaluation; the window, when it was shown meanwhile, says it was stopped.
    void abbrechen();
    // The progress bar; null while no evaluation has taken longer than fortschrittAbMs.
    QProgressDialog *progress() const { return m_progress; }

    int schrittMs = 3;                        // the time budget of a step
    int schrittMax = 0;                       // at most this many lines per step; 0: by the time alone
    static constexpr int kleinesArchiv = 400; // lines that are summed within the click
    int fensterAbMs = 150;                    // a run longer than this shows the window meanwhile
    int fortschrittAbMs = 200;                // and longer than this a progress bar
    int maxBreite = 1280;                     // the size the window asks for at most
    int maxHoehe = 900;
    // The size the window asked for when it last showed its totals.
    QSize gewuenscht() const { return m_gewuenscht; }

private:
    void starten(std::unique_ptr<archive::Summenlauf> lauf);
    void schritt(int minSchritte);
    void zeigen();
    void hideProgress();
    void ergebnisLeeren();
    void knoepfe();
    const ui::ListBox &m_archiv;
    lotto::Host &m_host;
    std::unique_ptr<archive::Summenlauf> m_lauf;
    std::unique_ptr<archive::Summenlauf> m_ergebnis; // the totals shown
    QElapsedTimer m_seit;
    int m_tabelleHoehe = 0;
    QSize m_gewuenscht;
    bool m_wartet = false; // the window shows the run's caption, not yet its totals
    QPointer<QProgressDialog> m_progress;
};
