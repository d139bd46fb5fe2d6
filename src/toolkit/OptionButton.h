// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>

namespace orvik {

// An option button that takes a click anywhere in its designed rectangle, not only on its
// circle and caption: the rectangles are a full frame wide, and a click beside a short caption
// is meant for that option too. The arrow keys move to the neighbouring option of its group
// and choose it, as a click on it would.
class OptionButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace orvik
