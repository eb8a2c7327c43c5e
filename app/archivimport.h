#pragma once
// "Ziehungen importieren …": the drawings of a CSV file evaluated against the current tickets
// and archived with the counts a take-over stores, under their drawing dates.
//
// The work runs in steps of the scheduler (phase 15), each of about stepBudgetMs, with a
// progress bar once it takes more than one step, so that the windows stay responsive. The
// list and the file are changed only after the last drawing, in three steps of their own
// (append, chart, save): drawings already in the archive (same date and numbers) and
// repeats within the file are left out, the rest is appended and saved through the
// archive's save. Quoten and lottery numbers the file brings go into the Quoten file after
// that save, also for drawings the archive held already. One box then sums up what was taken
// and names every rejected line.

#include "archive/ziehungcsv.h"
#include "systems/engine.h"

#include <QHash>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace lotto {

class ArchivImport {
public:
    static constexpr int stepBudgetMs = 3;
    // On a fast machine the budget alone would take thousands at once and the bar would not move.
    static constexpr int stepMaxDrawings = 512;

    ArchivImport();
    ~ArchivImport();

    // Reads the CSV file and starts the import into the archive list, to be saved in
    // archivFile. Reports (and returns false) what keeps it from starting: an unreadable file,
    // an archive that another Kugelkontor holds, no drawing in the file.
    bool start(const QString &csvFile, const QString &archivFile);
    bool running() const { return m_running; }
    // One step; the step after the last drawing archives, saves and sums up.
    void step();
    // Stops without changing anything (the progress bar's "Abbrechen").
    void cancel();

    int evaluated() const { return m_next; }
    int total() const { return int(m_drawings.size()); }
    // The progress bar; null until the import takes more than one step.
    QProgressDialog *progress() const { return m_progress; }

private:
    enum class Stage { Evaluate, Append, Refresh, Save };
    void evaluate();
    void append();
    void save();
    void hideProgress();
    void stop();
    QString summary(int taken, int duplicates) const;
    // The summary in a box: a warning when something of the file was not taken.
    void report(int taken) const;
    // Writes the Quoten the file brought into the Quoten file beside the archive, in one
    // atomic write; a failure is reported and keeps the old file. Returns whether written.
    bool saveQuoten();

    bool m_running = false;
    QString m_csvFile;
    QString m_archivFile;
    std::vector<archive::CsvZiehung> m_drawings; // with a Superzahl: what can be archived
    std::vector<int> m_ohneSuperzahl;            // lines of drawings without one
    std::vector<archive::CsvFehler> m_fehler;
    std::vector<archive::CsvFehler> m_zellen; // cells not read, their drawings taken
    QStringList m_lines;                      // [i] = list line of m_drawings[i], once evaluated
    size_t m_next = 0;
    Stage m_stage = Stage::Evaluate;
    // The drawings of the list when the import started, and the change counter then: a
    // change of the list meanwhile makes the last step look at the list again.
    // Each known drawing with the stamp of its line, under which its Quoten are kept.
    QHash<archive::DrawingKey, QString> m_known;
    int m_knownChanges = 0;
    qsizetype m_knownCount = 0;
    int m_taken = 0, m_duplicates = 0; // m_duplicates: drawings the archive held before
    // The Quoten of the file's drawings under the stamps of their lines (new or already
    // archived), and how the write of them went.
    std::vector<std::pair<QString, geld::ZiehungsQuoten>> m_quoten;
    enum class QuotenStand { Keine, Gespeichert, Fehler };
    QuotenStand m_quotenStand = QuotenStand::Keine;
    bool m_sortIt = false;
    engine::Pruefer m_pruefer;
    engine::Auswertung m_auswertung;
    QPointer<QProgressDialog> m_progress;
};

} // namespace lotto
