// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;
class QScreen;

namespace orvik {

// The windows are designed in twips (1/1440 inch). How many twips one pixel covers follows the
// screen's logical resolution: 15 on a screen of 96 dots per inch.
struct TwipsPerPixel
{
    float x = 15.0f;
    float y = 15.0f;
};

// 1440 divided by the screen's logical dots per inch, across and down. A missing screen (no
// display yet) counts as 96 dots per inch.
TwipsPerPixel ScreenTwips(const QScreen *screen);
TwipsPerPixel ScreenTwips(const QWidget *widget);

// Twips to whole pixels, rounded to the nearest.
int TwipsToPixelsX(float twips, TwipsPerPixel scale);
int TwipsToPixelsY(float twips, TwipsPerPixel scale);

// A rectangle designed in twips as one in pixels; each edge is rounded, so neighbours that
// touch in twips touch in pixels too.
QRect TwipsRect(float left, float top, float width, float height, TwipsPerPixel scale);

// Puts a control at its designed place inside its parent.
void PlaceTwips(QWidget *widget, float left, float top, float width, float height,
                TwipsPerPixel scale);

} // namespace orvik
