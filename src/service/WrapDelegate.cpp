// SPDX-License-Identifier: MIT
#include "WrapDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

namespace orvik {

// Measures a cell by laying its text out, wrapped, in the width the view really gives it: its
// column's section, or the whole viewport for a spanned first column, less the tree's indentation.
WrapDelegate::WrapDelegate(QTreeView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{ }

QSize WrapDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem wrapped = option;
    initStyleOption(&wrapped, index);
    const bool spanned
        = index.column() == 0 && m_view->isFirstColumnSpanned(index.row(), index.parent());
    int width
        = spanned ? m_view->viewport()->width() : m_view->header()->sectionSize(index.column());
    if (index.column() == 0) {
        int depth = 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        // With an indentation of 20, an item one level down under decorated roots loses 20 * (1 +
        // 1) = 40 pixels.
        width -= m_view->indentation() * (depth + (m_view->rootIsDecorated() ? 1 : 0));
    }
    // A column narrower than its indentation would otherwise give a negative width.
    wrapped.rect = QRect(0, 0, std::max(width, 1), 1);
    wrapped.features |= QStyleOptionViewItem::WrapText;
    const QStyle *style = m_view->style() ? m_view->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &wrapped, QSize(), m_view);
}

} // namespace orvik
