// SPDX-License-Identifier: MIT
#include "Twips.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace orvik {

namespace {

constexpr float TwipsPerInch = 1440.0f;

float PerPixel(qreal dotsPerInch)
{
    // Negated so that NaN, which compares false with everything, falls back to 96 along with zero
    // and negative values.
    if (!(dotsPerInch > 0))
        dotsPerInch = 96.0;
    return TwipsPerInch / float(dotsPerInch);
}

int Round(float value)
{
    // lround takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
    return int(std::lround(value));
}

} // namespace

TwipsPerPixel ScreenTwips(const QScreen *screen)
{
    if (!screen)
        return {};
    return { PerPixel(screen->logicalDotsPerInchX()), PerPixel(screen->logicalDotsPerInchY()) };
}

TwipsPerPixel ScreenTwips(const QWidget *widget)
{
    return ScreenTwips(widget ? widget->screen() : nullptr);
}

int TwipsToPixelsX(float twips, TwipsPerPixel scale)
{
    return Round(twips / scale.x);
}

int TwipsToPixelsY(float twips, TwipsPerPixel scale)
{
    return Round(twips / scale.y);
}

QRect TwipsRect(float left, float top, float width, float height, TwipsPerPixel scale)
{
    const int x0 = TwipsToPixelsX(left, scale);
    const int y0 = TwipsToPixelsY(top, scale);
    // The far edges are rounded by themselves and the size follows by subtraction. At 15 twips per
    // pixel, left 20 and width 20 give edges 1 and 3, so 2 pixels, though 20 twips alone round to
    // 1.
    const int x1 = TwipsToPixelsX(left + width, scale);
    const int y1 = TwipsToPixelsY(top + height, scale);
    return { x0, y0, x1 - x0, y1 - y0 };
}

void PlaceTwips(QWidget *widget, float left, float top, float width, float height,
                TwipsPerPixel scale)
{
    widget->setGeometry(TwipsRect(left, top, width, height, scale));
}

} // namespace orvik
