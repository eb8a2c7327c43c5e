#include "app/widgets.h"

namespace lotto {

Widgets &widgets()
{
    static Widgets *w = new Widgets; // lives for the whole run, like lotto::state()
    return *w;
}

void resetWidgets() { widgets() = Widgets{}; }

} // namespace lotto
