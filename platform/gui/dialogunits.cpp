/*
 * Derives the pixels per dialog unit from a font's metrics and uses them to round positions and
 * rectangles to whole pixels.
 */
#include "dialogunits.h"

#include <QApplication>
#include <QFontMetrics>

#include <cmath>

namespace dialogunits {

Scale scaleOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    return Scale{metrics.averageCharWidth() / 4.0, metrics.height() / 8.0};
}

Scale dialogScale()
{
    return scaleOf(QApplication::font());
}

int toPixelsX(const Scale& scale, int units)
{
    return static_cast<int>(std::lround(units * scale.horizontal));
}

int toPixelsY(const Scale& scale, int units)
{
    return static_cast<int>(std::lround(units * scale.vertical));
}

QRect toPixels(const Scale& scale, int x, int y, int cx, int cy, int areaHeight)
{
    // Round the edges, not the sizes, so that neighbours meet exactly.
    const int left = toPixelsX(scale, x);
    // With 1.5 pixels per unit, x 1 and cx 1 give the edges 2 and 3; a neighbour at x 2 starts at
    // 3.
    const int right = toPixelsX(scale, x + cx);
    const int bottom = toPixelsY(scale, y);
    const int top = toPixelsY(scale, y + cy);
    // Subtracting from areaHeight turns the upward y into Qt's downward one.
    return QRect(left, areaHeight - top, right - left, top - bottom);
}

}  // namespace dialogunits
