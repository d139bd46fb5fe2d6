// SPDX-License-Identifier: MIT
#include "KbGenerator.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

// std::mt19937 gives the same sequence everywhere, the std distributions do not; plain modulo
// is biased by a few parts in a billion, which no knowledge base here can notice.
class Dice
{
public:
    explicit Dice(quint32 seed)
        : m_engine(seed)
    { }

    int below(int n) { return int(m_engine() % quint32(n)); }
    bool percent(int p) { return below(100) < p; }

private:
    std::mt19937 m_engine;
};

struct Family
{
    QStringView word;
    QStringView qualifier; // the second member's name is the word, a blank and this
    std::array<QStringView, 3> values;
};

// Families put one name inside another, so the lookup by containment has real choices to make.
const std::array<Family, 10> Families = { {
    { u"цвет", u"глаз", { u"красный", u"зелёный", u"синий" } },
    { u"размер", u"корпуса", { u"большой", u"средний", u"малый" } },
    { u"вес", u"брутто", { u"тяжёлый", u"обычный", u"лёгкий" } },
    { u"возраст", u"изделия", { u"новый", u"средний", u"старый" } },
    { u"температура", u"масла", { u"высокая", u"нормальная", u"низкая" } },
    { u"давление", u"в шинах", { u"высокое", u"нормальное", u"низкое" } },
    { u"запах", u"выхлопа", { u"резкий", u"слабый", u"нет" } },
    { u"звук", u"двигателя", { u"стук", u"свист", u"ровный" } },
    { u"форма", u"листа", { u"круглая", u"овальная", u"острая" } },
    { u"наличие", u"дыма", { u"да", u"нет", u"" } },
} };

// Every 25 variables start with two members of a family; the others are numbered parameters.
constexpr int FamilyStride = 25;

const std::array<QStringView, 9> Weights
    = { u"-1", u"-0.75", u"-0.5", u"-0.25", u"0", u"0.25", u"0.5", u"0.75", u"1" };

QString ValueText(int weight, QStringView name)
{
    return u"%1.%2"_s.arg(weight, 2, 10, QChar(u'0')).arg(name);
}

ORVvar MakeVar(int position, Dice &dice)
{
    const int block = (position - 1) / FamilyStride;
    const int member = (position - 1) % FamilyStride;
    const Family &family = Families[size_t(block) % Families.size()];

    ORVvar var;
    if (member < 2) {
        // The first ten blocks use the bare words, so «цвет» and «цвет глаз» both exist.
        QString name = block < int(Families.size()) ? family.word.toString()
                                                    : u"%1_%2"_s.arg(family.word).arg(block);
        if (member == 1)
            name += u' ' + family.qualifier;
        var.setVarName(name);
        const auto value = [&](int slot) {
            const QStringView word = family.values[size_t(slot)];
            return word.isEmpty() ? QString() : ValueText(dice.below(100), word);
        };
        var.setvar1(value(0));
        var.setvar2(value(1));
        var.setvar3(value(2));
        return var;
    }
    var.setVarName(u"параметр_%1"_s.arg(position));
    const auto value
        = [&] { return ValueText(dice.below(100), u"значение_%1"_s.arg(1 + dice.below(40))); };
    var.setvar1(value());
    var.setvar2(value());
    var.setvar3(dice.percent(10) ? QString() : value());
    return var;
}

int FilledSlots(const ORVvar &var)
{
    int filled = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        if (!var.value(slot).isEmpty())
            filled = slot;
    }
    return filled;
}

QString MakeCondition(const VarListType &vars, Dice &dice)
{
    const ORVvar &var = vars.at(1 + dice.below(int(vars.count())));
    const int filled = std::max(1, FilledSlots(var));
    const QString &value = var.value(1 + dice.below(filled));
    const QString op = dice.percent(75) ? u"="_s : u"<>"_s;
    const QStringView weight = Weights[size_t(dice.below(int(Weights.size())))];
    const QString &name = var.VarName();

    const int form = dice.below(100);
    if (form < 60)
        return u"(%1)  %2  (%3)  [%4]"_s.arg(name, op, value, weight);
    if (form < 70)
        return u"(%1) %2 (%3) [%4]"_s.arg(name, op, value, weight);
    if (form < 80) {
        // Weight parts are joined: «[0.2] [5]» weighs 0.25.
        return u"(%1)  %2  (%3)  [%4]  [%5]"_s.arg(name, op, value, weight,
                                                   QString::number(dice.below(10)));
    }
    if (form < 90 && value.size() > 3) {
        // Value parts are joined as well: «(05.) (да)» looks up «05.да».
        return u"(%1)  %2  (%3) (%4)  [%5]"_s.arg(name, op, value.left(3), value.mid(3), weight);
    }
    if (form < 95) {
        // Only the name of the value: found by containment, not by the whole text.
        return u"(%1)  %2  (%3)  [%4]"_s.arg(name, op, value.mid(3), weight);
    }
    // A value that no variable has: "=" holds while the variable is unanswered.
    return u"(%1)  %2  (00.неизвестно)  [%3]"_s.arg(name, op, weight);
}

// Words that hold none of the characters a condition's scan looks for.
const std::array<QStringView, 6> RemarkWords
    = { u"признак", u"проверен", u"осмотром", u"узла", u"по", u"журналу" };

QString Stretched(QString condition, int length, Dice &dice)
{
    while (condition.size() < length) {
        condition += u' ';
        condition += RemarkWords[size_t(dice.below(int(RemarkWords.size())))];
    }
    return condition;
}

QString MakeExplanation(int position, Dice &dice)
{
    switch (dice.below(3)) {
    case 0:
        return u"Признак %1 указывает на класс %2"_s.arg(position).arg(1 + dice.below(20));
    case 1:
        return u"Вероятна причина %1 из группы %2"_s.arg(position).arg(1 + dice.below(50));
    default:
        return u"Следует проверить узел №%1"_s.arg(position);
    }
}

// A word of length characters without a blank, a bracket or a comma, ending in tag: the worst a
// window meets, since nothing in it is a place to break a line.
QString LongWord(int length, QStringView tag)
{
    constexpr QStringView Stem = u"оченьдлинноеслово";
    QString word;
    word.reserve(length + tag.size());
    while (word.size() + Stem.size() + tag.size() <= length)
        word += Stem;
    word += tag;
    return word;
}

void MakeLongTexts(ES &es, int length)
{
    es.SessionName = LongWord(length, u"сессия");
    for (int p = 1; p <= std::min<int>(2, int(es.VarList.count())); ++p) {
        ORVvar var;
        var.setVarName(LongWord(length, u"переменная%1"_s.arg(p)));
        var.setvar1(u"50."_s + LongWord(length, u"первое%1"_s.arg(p)));
        var.setvar2(u"20."_s + LongWord(length, u"второе%1"_s.arg(p)));
        var.setvar3(u"10."_s + LongWord(length, u"третье%1"_s.arg(p)));
        es.VarList.at(p) = var;
        es.Answers.set(p, 1);
    }
    for (int p = 1; p <= std::min<int>(2, int(es.RuleList.count())); ++p) {
        ORVrule rule;
        rule.setRuleName(LongWord(length, u"правило%1"_s.arg(p)));
        const ORVvar &var = es.VarList.at(std::min<qsizetype>(p, es.VarList.count()));
        rule.setRuleCondition(u"(%1)  =  (%2)  [0.5]"_s.arg(var.VarName(), var.var1()));
        rule.setRuleExplanation(LongWord(length, u"пояснение%1"_s.arg(p)));
        rule.setRuleParent(p == 1 ? QStringView(RootParent).toString()
                                  : es.RuleList.at(1).RuleName());
        es.RuleList.at(p) = rule;
    }
}

} // namespace

KbShape ProportionalShape(int rules)
{
    const KbShape limits;
    KbShape shape;
    shape.rules = rules;
    shape.variables = std::max(1, int(qint64(rules) * limits.variables / limits.rules));
    return shape;
}

void GenerateKb(ES &es, const KbShape &shape)
{
    Dice dice(shape.seed);

    es.SessionName = u"Проверка_%1_на_%2"_s.arg(shape.variables).arg(shape.rules);
    es.GoalText.assign(u"Определить причину неисправности");
    es.GoalPlus.assign(u"Неисправность подтверждена: нужен ремонт");
    es.GoalZero.assign(u"Данных недостаточно: продолжите осмотр");
    es.GoalMinus.assign(u"Неисправности нет: изделие в порядке");
    es.GoalValue = 0.0f;

    es.VarList.clear();
    es.VarList.reserve(shape.variables);
    for (int p = 1; p <= shape.variables; ++p)
        es.VarList.append(MakeVar(p, dice));

    es.RuleList.clear();
    es.RuleList.reserve(shape.rules);
    for (int p = 1; p <= shape.rules; ++p) {
        const bool child = p > 1 && dice.percent(shape.childPercent);
        // With shared names a child picks among the names that earlier rules already carry.
        const int earlier = shape.names > 0 ? std::min(p - 1, shape.names) : p - 1;
        const QString parent = child ? u"правило_%1"_s.arg(1 + dice.below(earlier))
                                     : QStringView(RootParent).toString();
        QString condition = shape.variables > 0 ? MakeCondition(es.VarList, dice) : QString();
        if (shape.conditionLength > 0)
            condition = Stretched(std::move(condition), shape.conditionLength, dice);
        const int name = shape.names > 0 ? 1 + (p - 1) % shape.names : p;
        AddRule(es.RuleList, u"правило_%1"_s.arg(name), condition, MakeExplanation(p, dice),
                parent);
    }

    es.Answers = AnswerTable();
    const int answered = std::min(shape.variables, AnswerTable::Size);
    for (int p = 1; p <= answered; ++p) {
        const int filled = std::max(1, FilledSlots(es.VarList.at(p)));
        es.Answers.set(p, qint16(1 + dice.below(filled)));
    }
    if (shape.longTexts > 0 && shape.variables > 0)
        MakeLongTexts(es, shape.longTexts);
}

QString AnswerList(const ES &es)
{
    const qsizetype answered = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    QStringList answers;
    answers.reserve(answered);
    for (qsizetype p = 1; p <= answered; ++p)
        answers.append(QString::number(es.Answers.at(p)));
    return answers.join(u',');
}

} // namespace orvik
