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
    // The top-level rows that a new list of findings starts with, and that each fetch adds.
    static constexpr int FetchRows = 1000;

    // The findings arranged as the tree shows them. Making it reads the findings only, so a
    // check on a thread makes it there and the window's thread just takes it.
    struct Arranged;

    explicit FindingsModel(QObject *parent = nullptr);
    ~FindingsModel() override;

    static std::shared_ptr<const Arranged> arrange(QList<Finding> findings);

    // The findings to show; es is the knowledge base they are about, to name rules and variables.
    // The top level starts with at least keptRows rows, or all there are, so that a list the user
    // has scrolled down keeps its place.
    void show(std::shared_ptr<const ES> es, QList<Finding> findings);
    void show(std::shared_ptr<const ES> es, std::shared_ptr<const Arranged> arranged,
              int keptRows = 0);
    const QList<Finding> &findings() const;

    // The finding at index, or nullptr.
    const Finding *findingAt(const QModelIndex &index) const;
    // The index of the first finding with this place, fetching the rows down to it; an invalid
    // one when there is none.
    QModelIndex reveal(const FindingRef &ref);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Top-level rows are still to come; fetchMoreRows brings the next batch.
    bool hasMoreRows() const;
    void fetchMoreRows();

private:
    void fetchTo(int rows);

    static QString keyOf(const Finding &finding);

    std::shared_ptr<const ES> m_es;
    std::shared_ptr<const Arranged> m_arranged;
    int m_fetched = 0; // the top-level rows on show
    // A message or subject that quotes a long text is cut once (CutLong), by finding and column.
    QString shown(qsizetype finding, int column, const QString &text) const;
    mutable QHash<qsizetype, QString> m_cut;
};

} // namespace orvik
