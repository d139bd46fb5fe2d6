// SPDX-License-Identifier: MIT
#include "QuestionModels.h"

#include "model/Numbers.h"
#include "toolkit/LongText.h"

#include <QBrush>
#include <QColor>
#include <QFont>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The colours of the why window: what holds stands out, the rest is grey.
const QColor HoldsText { 0, 100, 0 };
const QColor HoldsBack { 222, 242, 222 };
const QColor OtherText { 96, 96, 96 };

// A default QFont with only the weight set: a view resolves it against its own font, so a bold row
// keeps the view's family and size.
QFont Bold()
{
    QFont bold;
    bold.setBold(true);
    return bold;
}

} // namespace

void QuestionRulesModel::show(std::shared_ptr<const ES> es, std::shared_ptr<const QuestionWhy> why)
{
    // The two pointers change together inside one reset, because the rows of why hold positions in
    // the rule list of es. A view drops its old indexes and its selection on the reset.
    beginResetModel();
    m_es = std::move(es);
    m_why = std::move(why);
    endResetModel();
}

int QuestionRulesModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows. Before the first show m_why
    // is null and the table is empty.
    return parent.isValid() || !m_why ? 0 : int(m_why->rules.size());
}

int QuestionRulesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionRulesModel::data(const QModelIndex &index, int role) const
{
    // The row check guards the vector access below. m_es is not checked, so show needs a real es
    // along with every non-null why.
    if (!index.isValid() || !m_why || index.row() >= rowCount())
        return {};
    const QuestionRule &rule = m_why->rules[size_t(index.row())];
    // rule.rule is the rule's 1-based position in RuleList, not the row: row 0 may well show rule
    // 7.
    const ORVrule &record = m_es->RuleList.at(rule.rule);
    // The answer is brought into 0 to 3 before it indexes holdsFor, so an answer of 5 would read
    // place 3 and one of -1 place 0.
    const bool holds = rule.holdsFor[size_t(std::clamp<int>(m_why->answer, 0, 3))];
    switch (role) {
    case Qt::ForegroundRole:
        return QBrush(holds ? HoldsText : OtherText);
    case Qt::BackgroundRole:
        // An invalid QVariant leaves the background to the view, so the other rows keep its usual
        // shading.
        return holds ? QVariant(QBrush(HoldsBack)) : QVariant();
    case Qt::FontRole:
        return holds ? QVariant(Bold()) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == Number || index.column() == Weight)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        //: The tooltip of a rule in "Почему этот вопрос?": %1 its condition, %2 its explanation
        return CutLong(
            tr("Условие: %1\nПояснение: %2").arg(record.RuleCondition(), record.RuleExplanation()));
    case Qt::DisplayRole:
        // Only the display role gets past this switch; the text for it depends on the column and
        // is made below.
        break;
    default:
        return {};
    }
    switch (Column(index.column())) {
    case Number:
        return QString::number(rule.rule);
    case Name:
        return CutLong(record.RuleName());
    case Needs:
        return CutLong(QuestionNeedText(*m_es, *m_why, rule));
    case Weight:
        return QString::number(rule.weight);
    case Parent:
        return CutLong(record.RuleParent());
    case HoldsFor:
        return QuestionHoldsText(*m_why, rule);
    // Naming ColumnCount covers the whole enumeration without a default, so a compiler that checks
    // enum switches can point at a new column with no text here.
    case ColumnCount:
        break;
    }
    return {};
}

QVariant QuestionRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class answers for the rest; for the vertical header it gives the row's number,
    // counted from 1, which is not the rule's number in the first column.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Number:
        return tr("№");
    case Name:
        return tr("Правило");
    case Needs:
        //: The column of the answer a rule's condition needs
        return tr("Нужен ответ");
    case Weight:
        return tr("Вес");
    case Parent:
        return tr("Родитель");
    case HoldsFor:
        //: The column of the answers for which a rule's condition holds
        return tr("Выполнено при ответе");
    case ColumnCount:
        break;
    }
    return {};
}

void QuestionAnswersModel::show(std::shared_ptr<const ES> es,
                                std::shared_ptr<const QuestionWhy> why)
{
    // As in the rules table, es and why are replaced within one reset, since the texts of a row
    // are composed from both.
    beginResetModel();
    m_es = std::move(es);
    m_why = std::move(why);
    endResetModel();
}

int QuestionAnswersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_why ? 0 : int(m_why->answers.size());
}

int QuestionAnswersModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionAnswersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_why || index.row() >= rowCount())
        return {};
    const QuestionAnswer &answer = m_why->answers[size_t(index.row())];
    // Compared by value and not by row, without the clamping that the rules table does: when no
    // listed answer equals the current one, no row is bold.
    const bool current = answer.answer == m_why->answer;
    switch (role) {
    case Qt::FontRole:
        return current ? QVariant(Bold()) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == GoalValue)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The full line for the row: the answer, a colon and the outcome in brief, cut as one text
        // after joining.
        return CutLong(QuestionAnswerText(*m_es, *m_why, answer.answer) + u": "_s
                       + OutcomeBrief(*m_es, answer.outcome));
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (Column(index.column())) {
    case Answer: {
        // The answer is cut before the mark is added, so a long answer cannot lose the mark to the
        // cut.
        const QString text = CutLong(QuestionAnswerText(*m_es, *m_why, answer.answer));
        //: Put behind the answer given now in "Почему этот вопрос?"
        return current ? text + tr(" (сейчас)") : text;
    }
    case GoalValue:
        // An outcome of kind TooLarge leaves the cell blank instead of showing a number. For the
        // others, trimming removes blanks around the digits, so that they end at the right edge of
        // the cell.
        return answer.outcome.kind == GoalKind::TooLarge
            ? QString()
            : NumToText(answer.outcome.goalValue).trimmed();
    case Recommendation:
        // Only the kind of the outcome decides this text, so answers with different goal values
        // can show the same recommendation.
        return CutLong(RecommendationBrief(*m_es, answer.outcome.kind));
    case ColumnCount:
        break;
    }
    return {};
}

QVariant QuestionAnswersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Answer:
        return tr("Ответ");
    case GoalValue:
        return tr("Значение цели");
    case Recommendation:
        return tr("Рекомендация");
    case ColumnCount:
        break;
    }
    return {};
}

} // namespace orvik
