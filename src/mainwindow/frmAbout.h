// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointF>

namespace orvik {

// The about box has a coordinate scale of its own: one of its units is this many twips across
// and this many down.
inline constexpr float AboutUnitX = 1.064904f;
inline constexpr float AboutUnitY = 1.448818f;

// Where the white copy of the description goes, in twips, given where the black one is (left,
// top in twips): ten of the window's units right and ten down. The window holds positions in
// its units as single-precision numbers, so the sums are made there and only the result goes
// back to twips: about 11 twips across and 14 down, one pixel each way at 15 twips per pixel.
QPointF ShadowTwips(float leftTwips, float topTwips);

// The about window: the program's title, its version and a short description over a picture.
// It is opened without blocking the main window and closed by its only button, Enter or Esc.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
};

} // namespace orvik
