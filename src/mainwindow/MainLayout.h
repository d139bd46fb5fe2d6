// SPDX-License-Identifier: MIT
#pragma once

namespace orvik {

// Where the two layouts of the main window put the conclusions frame and how high they make
// the window. Frame heights and tops are in pixels; the window height is the outer height in
// twips (title bar, menu bar and borders included), as the window takes it.
struct MainLayout
{
    int shownFrameTop = 0; // the command-line frame or the dialog frame, whichever is shown
    int answerFrameTop = 0; // the conclusions frame, under the shown one
    float windowHeightTwips = 0.0f;
};

// shownFrameHeight is the height of the frame the layout shows (the command-line frame or the
// dialog frame), answerFrameHeight that of the conclusions frame. Computed in single precision
// in the order (answer + shown + 65) × twipsPerPixelY.
MainLayout ComputeMainLayout(int shownFrameHeight, int answerFrameHeight, float twipsPerPixelY);

} // namespace orvik
