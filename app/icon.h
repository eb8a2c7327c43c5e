#pragma once
// The program's icon, painted in code: a yellow lotto ball with a "6" on a blue round badge.

#include <QIcon>

namespace lotto {

// Holds pixmaps from 16 to 256 pixels, each painted for its own size. Needs a
// QGuiApplication.
QIcon programIcon();

} // namespace lotto
