#pragma once

// Dialog units to pixels. One horizontal unit is a quarter of the dialog
// font's average character width, taken over the letters A-Z and a-z, one
// vertical unit an eighth of its height;
// y counts up from the lower left corner of the area the place is in.

#include <QFont>
#include <QRect>

namespace dialogunits {

struct Scale {
    double horizontal;  // pixels per horizontal unit
    double vertical;    // pixels per vertical unit
};

Scale scaleOf(const QFont& font);
Scale dialogScale();  // of the application's font

int toPixelsX(const Scale& scale, int units);
int toPixelsY(const Scale& scale, int units);

// The rectangle (x, y, cx, cy) in an area areaHeight pixels high, as a Qt
// rectangle with its top left corner.
QRect toPixels(const Scale& scale, int x, int y, int cx, int cy, int areaHeight);

}  // namespace dialogunits
