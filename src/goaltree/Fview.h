// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace orvik {

// The goal tree: the goal and the rules under their parents, read-only, built at its opening
// from BuildGoalTree and static afterwards.
class Fview : public QWidget
{
    Q_OBJECT
public:
    explicit Fview(const ES &es, QWidget *parent = nullptr);

private:
    void buildTree(const ES &es);

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_finish = nullptr;
};

} // namespace orvik
