#include "app/icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <algorithm>

namespace lotto {

namespace {

// Painted per size rather than scaled from one picture, so that the small sizes keep a
// crisp outline and a readable digit.
QPixmap paintIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal s = size;
    const qreal line = std::max<qreal>(1.0, s / 40.0);
    const QColor navy(0x0B, 0x2A, 0x6E);

    // Blue badge.
    const qreal inset = line / 2.0;
    const QRectF badge(inset, inset, s - 2 * inset, s - 2 * inset);
    QRadialGradient blue(QPointF(s * 0.38, s * 0.32), s * 0.75);
    blue.setColorAt(0.0, QColor(0x4A, 0x8C, 0xE8));
    blue.setColorAt(0.6, QColor(0x1D, 0x56, 0xB8));
    blue.setColorAt(1.0, navy);
    p.setPen(QPen(QColor(0x06, 0x18, 0x44), line));
    p.setBrush(blue);
    p.drawEllipse(badge);

    // Yellow ball with a soft shadow and a highlight; small sizes give the ball and the
    // digit more room at the badge's expense.
    const bool tiny = size < 24;
    const qreal margin = tiny ? 0.11 : 0.16;
    const QRectF ball(s * margin, s * margin, s * (1 - 2 * margin), s * (1 - 2 * margin));
    if (size >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(ball.translated(s * 0.025, s * 0.035));
    }
    QRadialGradient yellow(ball.center() - QPointF(s * 0.12, s * 0.14), s * 0.46);
    yellow.setColorAt(0.0, QColor(0xFF, 0xFF, 0xE0));
    yellow.setColorAt(0.3, QColor(0xFF, 0xE0, 0x20));
    yellow.setColorAt(1.0, QColor(0xD8, 0x98, 0x00));
    if (tiny)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(QColor(0x8A, 0x5C, 0x00), std::max<qreal>(1.0, s / 64.0)));
    p.setBrush(yellow);
    p.drawEllipse(ball);

    // The digit as a path, centred on its outline rather than on the font's line box.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(std::max(8, int(s * (tiny ? 0.66 : 0.52))));
    QPainterPath digit;
    digit.addText(0, 0, f, QStringLiteral("6"));
    const QRectF box = digit.boundingRect();
    QPointF shift = ball.center() - box.center();
    if (tiny)
        shift = QPointF(qRound(shift.x()), qRound(shift.y())); // whole pixels keep the strokes sharp
    digit.translate(shift);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawPath(digit);
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 20, 22, 24, 32, 40, 48, 64, 96, 128, 256})
        icon.addPixmap(paintIcon(size));
    return icon;
}

} // namespace lotto
