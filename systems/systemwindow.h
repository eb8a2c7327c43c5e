#pragma once
// What the full-system windows (kinds 6..14) and the VEW window (kind 15) share: their
// design templates, the row store, the build pass that expands the games of the kind and
// lays them out, the build run that the scheduler steps, and the painting of what the
// evaluation of the rows (systems::RowEvaluation) reports as changed.

#include "systems/evaluation.h"
#include "systems/expansion.h"
#include "ui/barray.h"
#include "ui/form.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lotto {
class Host;
}

class SystemWindow : public ui::Form {
    Q_OBJECT

public:
    // Capacities of the row store.
    static constexpr int maxReihen = systems::maxReihen;
    static constexpr int maxZellen = systems::maxZellen;
    static constexpr int maxKopfZahlen = systems::maxKopfZahlen;

    // host: the main window, which outlives the window.
    SystemWindow(const QString &name, int kind, lotto::Host &host);

    int kind() const { return m_kind; }
    bool isVew() const { return m_kind == 15; }
    bool isNormal() const { return m_kind == 6; }

    // --- design templates (children of tipppanel) ---
    ui::Panel *tipppanel = nullptr;
    ui::Panel *ctrlpanel = nullptr;
    ui::Panel *countpanel = nullptr;
    ui::Panel *ScheinPanel = nullptr;
    ui::Panel *trennpanel = nullptr;
    ui::Panel *reihepanel = nullptr;
    ui::Panel *tippzahl = nullptr;

    // --- row store, 1-based: the numbers, marks, hits and classes are the evaluation's ---
    // The tables take room for the rows built; their bounds stay those of the store.
    const systems::RowEvaluation &evaluation() const { return m_eval; }
    int reihenAnz() const { return m_eval.rows(); }
    int tippAnz() const { return m_eval.cells(); }
    ui::BVector<ui::Panel *, 1, maxReihen> reiheFeld{nullptr};
    ui::BVector<quint32, 1, maxZellen> tippFarbe{0xFFFFFF};
    ui::BVector<ui::Panel *, 1, maxZellen> tippZelle{nullptr};
    int spielZahlAnz = 0;
    ui::BVector<ui::Panel *, 1, maxKopfZahlen> spielZahlPanel{nullptr};
    // The hint of row r's cells ("Schein 2, Spiel 1, Reihe   1/  7") and of its row panel
    // (with the row's numbers): built when shown, not stored.
    QString reiheHint(int r) const;
    QString reiheText(int r) const;

    QString panelHint(const ui::Panel &p) const override;
    static constexpr int rowPanelHint = 1, cellHint = 2;

    // --- per ticket ---
    ui::BArray<ui::Panel *, 1, tickets::maxScheine> kopfPanel{nullptr};
    ui::BArray<ui::Panel *, 1, tickets::maxScheine> scheinKopf{nullptr};
    ui::BArray<ui::Panel *, 1, 11 * tickets::maxScheine> anzPanel{nullptr};

    int breite = 0;               // content width, pixels
    quint32 zellFarbe = 0xFFFFFF; // base colour of the block being built
    int leistenAnz = 0;           // row bars built

    // One step of the build run (the step counter is vxstep, for the VEW window wxstep).
    void systemStep(int kind);

    // The build pass: keep = true keeps the marks and colours of the cells. A pass that
    // starts afresh (keep = false) over the games and tickets of the last complete pass, with
    // the same details, keeps the panels where they are and only gives them the look of a
    // new pass (clearHits).
    void buildSystemWindow(bool keep);
    // Whether the panels of the last complete pass fit the tickets and details as they are.
    bool layoutFits() const;
    // Off: every pass lays the panels out anew (a reference for benchmarks).
    static void setKeepPanels(bool on);
    // The build run's share of a pass (keep = false): games until budgetMs is used up;
    // true when the pass is complete.
    bool buildSlice(double budgetMs);
    static constexpr double buildSliceMs = 6.0;

    // Evaluation: the evaluation counts, the window paints what changed. evalZahl takes the
    // number drawn as s.gzix-th (the seventh is the Superzahl); evalReihen counts every row
    // anew from its marks; resetTreffer drops the marks (and the VEW kind's counts).
    void evalZahl(int zahl);
    void evalReihen();
    void evalSuperzahl();
    void showTippFarben(int r);
    void showReihe(int r);
    void resetTreffer();
    void resetAnzeige();

    void ScheinPanelClick(ui::Panel &sender);
    void reihepanelClick(ui::Panel &sender);

    // The key naming this window's system in messages.
    QString systemKeyText() const;

    // Empties the row store (the window's creation, and before the tickets are read anew).
    void initStore();

protected:
    struct Layout {
        int gapX, gapY;
        int pitchExtra, firstOffset;
    };
    Layout layout() const;

private:
    // Where a build pass stands between the slices of the build run.
    struct Build {
        bool active = false;
        bool sliced = false; // a step of the build run, not a pass of its own
        bool keep = false;
        bool details = false;
        bool completeCaption = false;
        bool cellsCreated = false;
        QString captionText;
        QStringList leftOut;
        int j = 1; // next row of Spiele
        int y = 0;
        int prevTicket = -1;
        int normalTicketNr = 0;    // normal window: nummer of the current ticket
        int normalBlockRows = 0;   // normal window: rows of the current ticket so far
        int normalTicketGames = 0; // normal window: games of the current ticket
        int blockY = 0;
        int runningTop = 0;
    };
    void beginBuild(bool keep);
    // The look a pass with keep = false gives panels that stay where they are.
    void clearHits(bool sliced);
    // Sizes, scroll range and place of the window after a pass.
    void finishGeometry(int height, bool sliced);
    // Of the games of the kind, the tickets that hold them, the details and the screen.
    quint64 layoutKey() const;
    bool buildGames(double budgetMs); // false: stopped at the budget
    void finishBuild();

    void buildDesign();
    void addScheinKopf(int t, int y, bool keep);
    void addLeiste(int y, int count, const QString &hint);
    // Returns true when the cell's panel was made now.
    bool placeCell(int k, int number, int left, int top, bool shown, bool keep);
    void showAnzPanel(int t, int c, int n);
    void showRows(const systems::EvalChanges &changes);
    int stepCounter() const;

    // What row r's hint names: ticket number, game, and the row's place in a system game
    // (reihe 0: a normal game, one row).
    struct RowName {
        int nr = 0;
        int spiel = 0;
        qint16 reihe = 0;
        qint16 von = 0;
    };
    std::vector<RowName> m_rowNames; // row r at r - 1

    // The last complete pass: what it was laid out for, its rows and cells, its height, and
    // the caption it made from the one it found.
    struct Laid {
        bool valid = false;
        quint64 key = 0;
        int rows = 0, cells = 0, kopfZahlen = 0, leisten = 0, height = 0;
        QString captionBefore, captionAfter;
    };
    Laid m_laid;

    int m_kind;
    lotto::Host &m_host;
    systems::RowEvaluation m_eval;
    Build m_build;
    std::vector<ui::Panel *> m_leisten;
    bool m_overflowReported = false;
};
