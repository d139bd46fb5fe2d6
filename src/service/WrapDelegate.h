// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

class QTreeView;

namespace orvik {

// Gives the rows of a tree view the height that their texts take wrapped at their columns'
// widths. QTreeView asks a delegate for a row's height without the column's width, which
// leaves wrapped texts one line high and cut.
class WrapDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit WrapDelegate(QTreeView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTreeView *m_view;
};

} // namespace orvik
