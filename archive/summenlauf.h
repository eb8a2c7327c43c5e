#pragma once
// The totals window's work in steps: evaluating the drawings of the lines summed, writing
// the window's lines and measuring them. Each step stops after a time budget, so that the
// scheduler runs it between other work and the windows answer meanwhile; the result is
// that of engine::zeilenSummen over the same lines, each line added by engine::zeileAddieren.
//
// The archive lines, the tickets (lotto::state's), the Quoten file and the money settings
// are taken when the run is made; changes of them meanwhile count at the next run.

#include "archive/summentabelle.h"
#include "geld/geld.h"
#include "geld/quoten.h"
#include "systems/engine.h"
#include "systems/summen.h"
#include "systems/summencsv.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace archive {

class Summenlauf {
public:
    // The lines lines[i] for every i of indices (0-based, ascending).
    Summenlauf(const QStringList &lines, std::vector<int> indices, const QString &was, const QFont &font);
    // The lines whose stamp's date lies in the period; an undated line is counted as such.
    Summenlauf(const QStringList &lines, const engine::Zeitraum &zeitraum, const QString &was, const QFont &font);
    // Drawings that are no archive lines (a CSV file's), each with its own Quoten, added by
    // engine::ziehungAddieren; a drawing without Superzahl counts the classes that need none.
    // hinweise: lines shown above the tables (what of the file was not taken).
    Summenlauf(std::vector<engine::Ziehung> ziehungen, QStringList hinweise, const QString &was, const QFont &font);
    // The same for the bytes of a CSV file of drawings, read in the run's steps
    // (engine::CsvSummenLeser); the lines not taken are named with `datei` above the tables.
    Summenlauf(const QByteArray &csv, const QString &datei, const QString &was, const QFont &font);

    // Works until about budgetMs have passed or maxSchritte units (a line looked at, a text
    // line written or measured) are done, whichever comes first; 0 sets no count. The clock
    // counts only after minSchritte units. Returns whether the run is done.
    bool schritt(int budgetMs, int maxSchritte = 0, int minSchritte = 0);
    bool fertig() const { return m_stufe == Stufe::Fertig; }
    // The archive lines the run looks at.
    qsizetype kandidaten() const
    {
        if (m_leser)
            return m_leser->zeilen();
        if (m_ziehungen)
            return qsizetype(m_ziehungen->size());
        return m_zeitraum ? m_lines.size() : qsizetype(m_indices.size());
    }
    // How far the run is, 0..1000.
    int promille() const;

    const QString &was() const { return m_was; }
    bool istZeitraum() const { return m_zeitraum.has_value(); }
    // Drawings of a CSV file, not of the archive.
    bool ausCsv() const { return m_leser || m_ziehungen; }
    // Once done: the window's caption line, its lines and the widest line's width in pixels.
    const QString &info() const { return m_info; }
    const QStringList &zeilen() const { return m_zeilen; }
    int breite() const { return m_breite; }
    // Once done: the totals as engine::zeilenSummen gives them.
    const engine::ZeilenSummen &summen() const { return m_z; }
    // The tickets, Quoten and settings the run counts with.
    const engine::Pruefer &pruefer() const { return m_pruefer; }
    const geld::QuotenDatei *quoten() const { return m_quoten.get(); }
    const geld::Preise &preise() const { return m_preise; }

private:
    enum class Stufe { Lesen, Auswerten, Texte, Breite, Fertig };
    Summenlauf(const QStringList &lines, const QString &was, const QFont &font);
    void zeileAnsehen(qsizetype k);
    void ziehungZaehlen(int i);
    void ziehungsZeile(); // the line of the drawing added last
    void kopfZeilen();
    void fussZeilen();

    using Zeile = ZiehungZellen;
    QString text(const Zeile &z) const;

    QStringList m_lines;
    std::vector<int> m_indices;
    std::optional<engine::Zeitraum> m_zeitraum; // a period: every line is looked at
    // Drawings in place of lines.
    std::optional<std::vector<engine::Ziehung>> m_ziehungen;
    QStringList m_hinweise;
    std::unique_ptr<engine::CsvSummenLeser> m_leser; // while the CSV file is read
    QString m_datei;
    QString m_was;
    QFontMetrics m_metrics;
    engine::Pruefer m_pruefer;
    std::unique_ptr<geld::QuotenDatei> m_quoten;
    geld::Preise m_preise;

    Stufe m_stufe = Stufe::Auswerten;
    qsizetype m_next = 0; // the next unit of the stage
    engine::ZeilenSummen m_z;
    engine::ZeilenPlatz m_platz;
    int m_ohneDatum = 0;

    // The lines per drawing and their widths, as the drawings come, and their sum line.
    std::vector<Zeile> m_jeZiehung;
    Zeile m_summe;
    qsizetype m_tagBreite = 10;
    qsizetype m_geldBreite = 9;

    QString m_info;
    QStringList m_zeilen;
    int m_breite = 0;
};

} // namespace archive
