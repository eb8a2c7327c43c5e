#pragma once
// The pace of what the user sees: the blink of the backward/forward panels, the chart
// highlight and the busy indicator count scheduler cycles, and a cycle counts as 270 ms
// for them, as long as one took where the program comes from. The work's cycles may run
// back to back; these count-downs take at most one step per 270 ms, in their own phase.

#include <QtGlobal>

#include <algorithm>
#include <functional>

namespace lotto {

constexpr qint64 taktMs = 270;

// Steady milliseconds; a test puts in a clock of its own (nullptr: the steady clock again).
qint64 taktJetzt();
void setTaktUhr(std::function<qint64()> uhr);

// One count-down: a step is due at once when it starts, then one taktMs after the last.
class TaktZaehler {
public:
    // In the count-down's phase: whether it takes its step now (active: the count is above 0).
    bool schritt(bool aktiv, qint64 jetzt)
    {
        if (!aktiv) {
            m_letzter = -1;
            return false;
        }
        if (m_letzter >= 0 && jetzt - m_letzter < taktMs)
            return false;
        m_letzter = jetzt;
        return true;
    }
    void ende() { m_letzter = -1; }
    // Milliseconds until the next step (0: due), for an active count-down.
    qint64 bis(qint64 jetzt) const { return m_letzter < 0 ? 0 : std::max<qint64>(0, m_letzter + taktMs - jetzt); }

private:
    qint64 m_letzter = -1; // when the last step was taken
};

// Cycles of taktMs since the clock's start: the busy indicator flashes white in every tenth.
inline qint64 taktZyklen(qint64 jetzt) { return jetzt / taktMs; }

} // namespace lotto
