// SPDX-License-Identifier: MIT
#include "WhyRulesModel.h"

#include "model/Numbers.h"
#include "toolkit/LongText.h"
#include "toolkit/PlainText.h"

#include <QBrush>
#include <QColor>
#include <QFont>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Listed rules: dark green on a pale green; the others in a dark grey, so the eye finds at once
// which rules made the conclusions.
const QColor ListedText { 0, 100, 0 };
const QColor ListedBack { 222, 242, 222 };
const QColor NotListedText { 96, 96, 96 };

} // namespace

// The data is swapped inside one model reset, so a view drops its old indexes before the rows
// change under it. A null explanation empties the table; with an explanation present es must not
// be null either, since data() dereferences both.
void WhyRulesModel::show(std::shared_ptr<const ES> es,
                         std::shared_ptr<const Explanation> explanation)
{
    beginResetModel();
    m_es = std::move(es);
    m_explanation = std::move(explanation);
    // data() reads this at p - 1, so it has to run parallel to the explanation's rules.
    m_after = m_explanation ? GoalValuesAfter(*m_explanation) : std::vector<float>();
    filter();
    endResetModel();
}

void WhyRulesModel::setOnlyNotListed(bool only)
{
    // Setting the value already held causes no reset, which would cost the view its selection.
    if (only == m_onlyNotListed)
        return;
    beginResetModel();
    m_onlyNotListed = only;
    filter();
    endResetModel();
}

// Rebuilds the row map; the callers hold the model reset around it. Without the filter the map
// stays empty and a row is simply the position minus one. With listings of 2, 0, 1, 0 the filtered
// map is 2, 4, ascending because the rules are walked in order.
void WhyRulesModel::filter()
{
    m_rows.clear();
    if (!m_onlyNotListed || !m_explanation)
        return;
    for (size_t r = 0; r < m_explanation->rules.size(); ++r) {
        if (m_explanation->rules[r].listings == 0)
            m_rows.push_back(qsizetype(r) + 1);
    }
}

// The inverse of positionAt(). The binary search relies on filter() having stored the positions in
// ascending order: with a map of 2, 4, position 4 gives row 1, while position 3 stops at the entry
// 4, differs from it and gives -1.
int WhyRulesModel::rowOf(qsizetype p) const
{
    if (!m_explanation || p < 1 || size_t(p) > m_explanation->rules.size())
        return -1;
    if (!m_onlyNotListed)
        return int(p - 1);
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), p);
    return found != m_rows.end() && *found == p ? int(found - m_rows.begin()) : -1;
}

// Zero can stand for no rule because positions start at 1.
qsizetype WhyRulesModel::positionAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return m_onlyNotListed ? m_rows[size_t(row)] : qsizetype(row) + 1;
}

// A valid parent is a cell, and the cells of a flat table have no children.
int WhyRulesModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_explanation)
        return 0;
    return int(m_onlyNotListed ? m_rows.size() : m_explanation->rules.size());
}

int WhyRulesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WhyRulesModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, for which positionAt() gives 0, so this lookup may come before
    // the validity check.
    const qsizetype p = positionAt(index.row());
    if (!index.isValid() || p == 0)
        return {};
    const ExplainedRule &rule = m_explanation->rules[size_t(p - 1)];
    const bool listed = rule.listings > 0;
    switch (role) {
    case PositionRole:
        return qlonglong(p);
    case Qt::ForegroundRole:
        return QBrush(listed ? ListedText : NotListedText);
    case Qt::BackgroundRole:
        return listed ? QVariant(QBrush(ListedBack)) : QVariant();
    case Qt::FontRole:
        if (listed) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Number || index.column() == Weight || index.column() == GoalAfter)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return PlainToolTip(CutLong(RuleText(*m_es, *m_explanation, p).trimmed()));
    // Only the display role goes on to the switch over columns; the other roles have returned by
    // then.
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (Column(index.column())) {
    case Number:
        return QString::number(p);
    case Name:
        return CutLong(m_es->RuleList.at(p).RuleName());
    case Condition:
        return CutLong(RuleConditionBrief(*m_es, rule));
    case Listed:
        return CutLong(RuleListingBrief(*m_es, rule, p));
    case Weight:
        return rule.verdict == RuleVerdict::EmptyCondition ? QString()
                                                           : QString::number(rule.weight);
    case GoalAfter:
        return listed ? NumToText(m_after[size_t(p - 1)]).trimmed() : QString();
    case ColumnCount:
        break;
    }
    return {};
}

QVariant WhyRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Number:
        return u"№"_s;
    case Name:
        return tr("Правило");
    case Condition:
        return tr("Условие");
    case Listed:
        return tr("Выведено");
    case Weight:
        return tr("Вес");
    case GoalAfter:
        return tr("Цель после");
    case ColumnCount:
        break;
    }
    return {};
}

} // namespace orvik
