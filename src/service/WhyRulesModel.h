// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/Explain.h"
#include "model/ES.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

namespace orvik {

// The rules of an explained consultation as a table, one row per rule in list order: its
// number, name, whether its condition held and why not, how often it was listed, its weight and
// the goal value after it. Rows that were listed stand out in green and bold. The cells are made
// when the view asks for them, so the largest knowledge base costs no more than the rows on
// show; each is cut as CutLong cuts, and the window hands over texts already cut, so that a cell
// is never made of millions of characters. The tooltip is the rule's explanation at length. With
// the filter on, only the rules that were not listed are rows.
class WhyRulesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Name, Condition, Listed, Weight, GoalAfter, ColumnCount };
    // The rule's 1-based position, for any cell of its row.
    static constexpr int PositionRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The consultation to show: es is the knowledge base the explanation was made on.
    void show(std::shared_ptr<const ES> es, std::shared_ptr<const Explanation> explanation);
    void setOnlyNotListed(bool only);
    bool onlyNotListed() const { return m_onlyNotListed; }

    // The row of the rule at position p, or -1 when the filter hides it or there is none.
    int rowOf(qsizetype p) const;
    // The position of the rule in row, or 0.
    qsizetype positionAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void filter();

    std::shared_ptr<const ES> m_es;
    std::shared_ptr<const Explanation> m_explanation;
    std::vector<float> m_after;
    std::vector<qsizetype> m_rows; // the positions on show, when filtered
    bool m_onlyNotListed = false;
};

} // namespace orvik
