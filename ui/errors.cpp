/*
 * Stops runtime errors at the edge of a guarded call and adds integers with an overflow check.
 */
#include "ui/errors.h"

#include "ui/dialogs.h"

namespace ui {

bool guard(const std::function<void()> &fn)
{
    try {
        fn();
        // Exceptions of other types pass through to the caller.
        return true;
    } catch (const RuntimeError &e) {
        showRuntimeError(e.text());
        return false;
    }
}

int checkedAdd(int a, int b)
{
    int r = 0;
    // 2147483647 + 1 throws here instead of wrapping.
    if (__builtin_add_overflow(a, b, &r))
        throw OverflowError();
    return r;
}

} // namespace ui
