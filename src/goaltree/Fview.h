// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QWidget>

namespace orvik {

// The goal tree: the goal and the rules under their parents, read-only, built at its opening.
class Fview : public QWidget
{
    Q_OBJECT
public:
    explicit Fview(const ES &es, QWidget *parent = nullptr);
};

} // namespace orvik
