// SPDX-License-Identifier: MIT
#include "MainLayout.h"

namespace orvik {

MainLayout ComputeMainLayout(int shownFrameHeight, int answerFrameHeight, float twipsPerPixelY)
{
    MainLayout layout;
    layout.shownFrameTop = 0;
    layout.answerFrameTop = shownFrameHeight + 10;
    // The 65 pixels include the 10-pixel gap between the frames; heights 100 and 200 at 15 twips
    // per pixel give 365 × 15 = 5475.
    const float pixels = float(answerFrameHeight) + float(shownFrameHeight) + 65.0f;
    layout.windowHeightTwips = pixels * twipsPerPixelY;
    return layout;
}

} // namespace orvik
