#pragma once
// Font table: the names of the original program mapped to installed families, interned so
// that a panel stores a small id. Lucida Console becomes a monospace family (the archive
// columns depend on fixed pitch), MS Sans Serif and Arial a sans family, Arial Narrow a
// condensed sans, MS Serif a serif family. Sizes are pixels.

#include "ui/panel.h"

#include <QColor>
#include <QFont>

namespace ui {

struct FontKey {
    QString name;
    int size = 11;
    bool bold = false;
    bool operator==(const FontKey &) const = default;
};

int internFont(const QString &name, int size, bool bold);
const FontKey &fontKey(int id);
const QFont &qtFont(int id);
QFont qtFont(const Font &f);
// The id of the same font in bold or normal weight (cached: cells switch often).
int fontWithWeight(int id, bool bold);
QString familyFor(const QString &name);

// 0xBBGGRR or a system colour to QColor.
QColor toQColor(Color c);

} // namespace ui
