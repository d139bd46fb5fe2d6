// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/check/Check.h"
#include "model/ES.h"

#include <QAbstractItemModel>
#include <QHash>

#include <memory>
#include <vector>

namespace orvik {

// The findings of a check as a tree: each finding in report order, and the findings that only
// follow from another one under it. Columns: the severity (an icon, the row in its colour), the
// line, the rule or variable, the message.
class FindingsModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { Severity, Line, Subject, Message, ColumnCount };
    // A finding's place, for a whole row: the 1-based position of its rule or variable (0 when
    // it is about none) and, for finding it again in another report, a key.
    static constexpr int RuleRole = Qt::UserRole + 1;
    static constexpr int VariableRole = Qt::UserRole + 2;
    static constexpr int KeyRole = Qt::UserRole + 3;

    using QAbstractItemModel::QAbstractItemModel;

    // The findings to show; es is the knowledge base they are about, to name rules and variables.
    void show(std::shared_ptr<const ES> es, QList<Finding> findings);
    const QList<Finding> &findings() const { return m_findings; }

    // The finding at index, or nullptr.
    const Finding *findingAt(const QModelIndex &index) const;
    // The index of the first finding with this key, or an invalid one.
    QModelIndex indexOfKey(const QString &key) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Node
    {
        int parent = -1; // index into m_nodes, -1 at the top
        int row = 0; // among its parent's children
        std::vector<int> children;
    };
    static QString keyOf(const Finding &finding);

    std::shared_ptr<const ES> m_es;
    QList<Finding> m_findings; // m_nodes[i] is m_findings[i]
    std::vector<Node> m_nodes;
    // A message or subject that quotes a long text is cut once (CutLong), by finding and column.
    QString shown(qsizetype finding, int column, const QString &text) const;
    mutable QHash<qsizetype, QString> m_cut;
    std::vector<int> m_top;
};

} // namespace orvik
