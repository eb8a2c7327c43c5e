// What the system windows and the archive window report into the main window's draw queue
// and scheduler cursors (lotto::Host): the main window alone writes them.

#include "app/lotto.h"

#include "app/widgets.h"

using lotto::state;
using lotto::widgets;
namespace color = lotto::color;

void Tflotto::queueNumber(int zahl)
{
    auto &s = state();
    s.gzend += 1;
    s.eingabe[s.gzend] = zahl;
    widgets().zahlPanel[zahl]->setColor(color::silver);
}

void Tflotto::startEvaluation()
{
    auto &s = state();
    if (s.gzstep == 0)
        s.gzstep = 1;
}

void Tflotto::drawingArchived() { state().gzix = 0; }

void Tflotto::setBuildStep(bool vew, int step)
{
    auto &s = state();
    if (vew)
        s.wxstep = step;
    else
        s.vxstep = step;
}

void Tflotto::setAktkind(int kind) { state().aktkind = kind; }

void Tflotto::setBusy(bool on) { state().busy = on; }

void Tflotto::kindHasTicket(int kind, int t)
{
    auto &s = state();
    s.scheinKind[kind][t] = true;
    s.kindPresent[kind] = true;
}

void Tflotto::setKindRows(int kind, int rows) { state().kindCount[kind] = rows; }
