// SPDX-License-Identifier: MIT
#include "Report.h"
#include "Explain.h"
#include "Explore.h"
#include "GoalTree.h"

#include "inference/Conclude.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

QString escaped(const QString &text)
{
    // Line ends a text holds stay line ends in the document.
    QString html = text.toHtmlEscaped();
    html.replace(u"\r\n"_s, u"<br/>"_s);
    html.replace(u'\n', u"<br/>"_s);
    return html;
}

// A text of lines for a <pre> block, where line ends stay as they are.
QString preformatted(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(u"\r\n"_s, u"\n"_s);
    return u"<pre>"_s + html + u"</pre>\n"_s;
}

QString cell(const QString &text, bool head = false)
{
    return head ? u"<th>"_s + escaped(text) + u"</th>"_s : u"<td>"_s + escaped(text) + u"</td>"_s;
}

QString heading(const char *text)
{
    return u"<h2>"_s + escaped(QCoreApplication::translate("Report", text)) + u"</h2>\n"_s;
}

QString goalSection(const ES &es)
{
    QString html = heading(QT_TRANSLATE_NOOP("Report", "Цель"));
    html += u"<p>"_s + escaped(es.GoalText.unpadded()) + u"</p>\n<table>\n<tr>"_s
        + cell(QCoreApplication::translate("Report", "Значение цели"), true)
        + cell(QCoreApplication::translate("Report", "Рекомендация"), true) + u"</tr>\n"_s;
    for (const GoalKind kind : { GoalKind::Plus, GoalKind::Zero, GoalKind::Minus }) {
        const FixedText *comment = GoalKindComment(es, kind);
        html += u"<tr>"_s + cell(GoalKindBounds(kind).toString())
            + cell(comment ? comment->unpadded() : QString()) + u"</tr>\n"_s;
    }
    return html + u"</table>\n"_s;
}

QString variablesSection(const ES &es)
{
    QString html = heading(QT_TRANSLATE_NOOP("Report", "Переменные"));
    html += u"<table>\n<tr>"_s + cell(u"№"_s, true)
        + cell(QCoreApplication::translate("Report", "Переменная"), true)
        + cell(QCoreApplication::translate("Report", "Значение 1"), true)
        + cell(QCoreApplication::translate("Report", "Значение 2"), true)
        + cell(QCoreApplication::translate("Report", "Значение 3"), true) + u"</tr>\n"_s;
    qsizetype n = 0;
    for (const ORVvar &v : es.VarList) {
        html += u"<tr>"_s + cell(QString::number(++n)) + cell(v.VarName()) + cell(v.value(1))
            + cell(v.value(2)) + cell(v.value(3)) + u"</tr>\n"_s;
    }
    return html + u"</table>\n"_s;
}

QString rulesSection(const ES &es)
{
    const InferencePlan plan = PlanInference(es);
    QString html = heading(QT_TRANSLATE_NOOP("Report", "Правила"));
    html += u"<table>\n<tr>"_s + cell(u"№"_s, true)
        + cell(QCoreApplication::translate("Report", "Правило"), true)
        + cell(QCoreApplication::translate("Report", "Условие"), true)
        + cell(QCoreApplication::translate("Report", "Пояснение"), true)
        + cell(QCoreApplication::translate("Report", "Вес"), true)
        + cell(QCoreApplication::translate("Report", "Родитель"), true) + u"</tr>\n"_s;
    for (qsizetype p = 1; p <= es.RuleList.count(); ++p) {
        const ORVrule &rule = es.RuleList.at(p);
        html += u"<tr>"_s + cell(QString::number(p)) + cell(rule.RuleName())
            + cell(rule.RuleCondition()) + cell(rule.RuleExplanation())
            + cell(QString::number(plan.tests[size_t(p - 1)].weight)) + cell(rule.RuleParent())
            + u"</tr>\n"_s;
    }
    return html + u"</table>\n"_s;
}

QString treeSection(const ES &es)
{
    const GoalTree tree = BuildGoalTree(es);
    std::vector<std::vector<qsizetype>> children(size_t(tree.nodes.size()));
    for (qsizetype i = 1; i < tree.nodes.size(); ++i) {
        const GoalTreeNode &node = tree.nodes.at(i);
        if (node.kind != GoalTreeNode::Kind::End && node.parent >= 0)
            children[size_t(node.parent)].push_back(i);
    }
    // Depth first without recursion: a chain of rules, each the parent of the next, may be
    // thousands deep.
    QString html = heading(QT_TRANSLATE_NOOP("Report", "Дерево целей"));
    html += u"<ul>\n<li>"_s + escaped(tree.nodes.at(0).text);
    std::vector<std::pair<qsizetype, size_t>> stack { { 0, 0 } };
    while (!stack.empty()) {
        auto &[node, next] = stack.back();
        const std::vector<qsizetype> &below = children[size_t(node)];
        if (next == 0 && !below.empty())
            html += u"\n<ul>\n"_s;
        if (next < below.size()) {
            const qsizetype child = below[next++];
            html += u"<li>"_s + escaped(tree.nodes.at(child).text);
            stack.emplace_back(child, 0);
            continue;
        }
        if (!below.empty())
            html += u"</ul>\n"_s;
        html += u"</li>\n"_s;
        stack.pop_back();
    }
    return html + u"</ul>\n"_s;
}

QString consultationSection(const ES &base)
{
    auto es = std::make_unique<ES>(base);
    const Explanation explanation = Explain(*es);
    QString html = heading(QT_TRANSLATE_NOOP("Report", "Консультация"));
    const auto sub = [](const char *text) -> QString {
        return u"<h3>"_s + escaped(QCoreApplication::translate("Report", text)) + u"</h3>\n"_s;
    };
    html += sub(QT_TRANSLATE_NOOP("Report", "Ответы")) + preformatted(AnswersText(*es));
    html += sub(QT_TRANSLATE_NOOP("Report", "Выводы"))
        + preformatted(explanation.conclusions.error.isEmpty() ? explanation.conclusions.text
                                                               : explanation.conclusions.error);
    html += sub(QT_TRANSLATE_NOOP("Report", "Объяснение правил"))
        + preformatted(ExplanationText(*es, explanation));
    return html;
}

} // namespace

QString ReportHtml(const ES &es)
{
    const QString title = es.SessionName.isEmpty()
        ? QCoreApplication::translate("Report", "База знаний")
        : es.SessionName;
    QString html = u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>"_s
        + escaped(title)
        + u"</title>\n<style>\nbody { font-family: Arial, 'Liberation Sans', sans-serif; }\n"
          u"table { border-collapse: collapse; }\n"
          u"th, td { border: 1px solid #808080; padding: 2px 4px; vertical-align: top; }\n"
          u"</style>\n</head>\n<body>\n<h1>"_s
        + escaped(title) + u"</h1>\n"_s;
    html += goalSection(es) + variablesSection(es) + rulesSection(es) + treeSection(es)
        + consultationSection(es);
    return html + u"</body>\n</html>\n"_s;
}

} // namespace orvik
