// SPDX-License-Identifier: MIT
#include "Fview.h"

#include "analysis/GoalTree.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/Twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

Fview::Fview(const ES &es, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Fview"_s);
    setWindowTitle(tr("Дерево целей"));
    const TwipsPerPixel scale = ScreenTwips(this);
    // A fixed single border with the close button only; where it opens is the window system's
    // choice.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsToPixelsX(7245, scale), TwipsToPixelsY(5580, scale));

    m_tree = MakeControl<QTreeWidget>(this, u"Tree"_s, 60, 60, 7095, 5175, scale);
    m_tree->setAccessibleName(tr("Дерево целей"));
    m_tree->setFont(DesignFont(u"Arial"_s, 8.25, true));
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    // The column grows with the texts on show, so a long rule name or a fault's reason is
    // reached by scrolling instead of being cut short (up to the length CutLong keeps).
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every row is one line of the same font; with this the view need not measure 60000 rows.
    m_tree->setUniformRowHeights(true);
    m_tree->setRootIsDecorated(true);
    // The lines between the nodes, with plus and minus boxes: the Windows style draws them,
    // the usual Fusion style draws none.
    if (QStyle *lines = QStyleFactory::create(u"Windows"_s)) {
        lines->setParent(m_tree);
        m_tree->setStyle(lines);
    }

    m_finish = MakeControl<QPushButton>(this, u"btn_fin"_s, 60, 5280, 7095, 255, scale);
    m_finish->setText(tr("Закрыть"));
    MakeRedFace(m_finish);
    PressOnEnter(m_finish);
    connect(m_finish, &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape(this);

    buildTree(es);
    FitToScreen(this);
}

void Fview::buildTree(const ES &es)
{
    const GoalTree tree = BuildGoalTree(es);

    // The items are joined while detached from the view, and the whole tree goes in at once at
    // the end: the view then takes one insertion instead of one per node.
    std::vector<QTreeWidgetItem *> items;
    items.reserve(size_t(tree.nodes.size()));
    for (const GoalTreeNode &node : tree.nodes) {
        // A long name is shown cut: the column would otherwise be measured and drawn at millions
        // of characters' width.
        auto *item = new QTreeWidgetItem(QStringList { CutLong(node.text) });
        if (node.colour)
            item->setForeground(0, QColor(node.colour->red, node.colour->green, node.colour->blue));
        if (!node.hint.isEmpty())
            item->setToolTip(0, CutLong(node.hint));
        if (node.parent >= 0)
            items[size_t(node.parent)]->addChild(item);
        items.push_back(item);
    }
    m_tree->addTopLevelItem(items.front());

    // Selecting the end node opens the nodes above it (the goal), so the first level shows.
    QTreeWidgetItem *selected = items[size_t(tree.selected)];
    for (QTreeWidgetItem *above = selected->parent(); above; above = above->parent())
        above->setExpanded(true);
    // The view would scroll down to the selected node when the window shows, and with many
    // rules the goal would be out of sight. The tree opens at its top instead.
    m_tree->setAutoScroll(false);
    m_tree->setCurrentItem(selected);
    m_tree->setAutoScroll(true);
    m_tree->scrollToTop();
    // The column is sized to the rows near the ones on show; far below the goal they can all be
    // shorter than it, and the goal would be cut when the user scrolls back up.
    QTreeWidgetItem *goal = items.front();
    m_tree->header()->setMinimumSectionSize(
        m_tree->sizeHintForIndex(m_tree->indexFromItem(goal)).width() + m_tree->indentation());
}

} // namespace orvik
