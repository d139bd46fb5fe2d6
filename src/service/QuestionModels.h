// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/QuestionWhy.h"
#include "model/ES.h"

#include <QAbstractTableModel>

#include <memory>

namespace orvik {

// The rules that read the variable asked, one row per rule in list order: its number, name,
// the answer it needs, its weight, its parent and the answers for which it holds. Rows whose
// condition holds with the answer given now are green and bold, as the why window marks the
// listed rules. The cells are made when the view asks for them, each cut as CutLong cuts; the
// tooltip is the rule's condition and explanation.
class QuestionRulesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Name, Needs, Weight, Parent, HoldsFor, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // es is the knowledge base why was worked out on, its long texts cut.
    void show(std::shared_ptr<const ES> es, std::shared_ptr<const QuestionWhy> why);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const ES> m_es;
    std::shared_ptr<const QuestionWhy> m_why;
};

// What each answer of the question would make of the consultation: the answer, the goal value
// and the recommendation; the answer given now in bold, marked «(сейчас)».
class QuestionAnswersModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Answer, GoalValue, Recommendation, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void show(std::shared_ptr<const ES> es, std::shared_ptr<const QuestionWhy> why);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const ES> m_es;
    std::shared_ptr<const QuestionWhy> m_why;
};

} // namespace orvik
