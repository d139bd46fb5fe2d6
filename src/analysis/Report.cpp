// SPDX-License-Identifier: MIT
#include "Report.h"
#include "Explain.h"
#include "Explore.h"
#include "GoalTree.h"

#include "inference/Conclude.h"
#include "model/CutText.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("Report", text);
}

// Writes the document, cutting every text too long to read whole as the windows do, and
// remembering whether it did.
class Writer
{
public:
    QString html;
    bool cut = false;

    // A text as the document shows it: cut, escaped, its line ends kept.
    QString escaped(const QString &text)
    {
        QString html = shown(text).toHtmlEscaped();
        html.replace(u"\r\n"_s, u"<br/>"_s);
        html.replace(u'\n', u"<br/>"_s);
        return html;
    }

    // A text of lines for a <pre> block, where line ends stay as they are and a line longer
    // than the page wraps.
    void preformatted(const QString &text)
    {
        QString escaped = shown(text).toHtmlEscaped();
        escaped.replace(u"\r\n"_s, u"\n"_s);
        html += u"<pre style=\"white-space: pre-wrap\">"_s + escaped + u"</pre>\n"_s;
    }

    void heading(const char *text, int level = 2)
    {
        const QString tag = u"h"_s + QString::number(level);
        html += u'<' + tag + u'>' + escaped(translated(text)) + u"</"_s + tag + u">\n"_s;
    }

    // One line of a record: its label, a colon and the text.
    QString labelled(const char *label, const QString &text)
    {
        return u"<br/>"_s + escaped(translated(label)) + u": "_s + escaped(text);
    }

private:
    QString shown(const QString &text)
    {
        QString kept = CutLong(text);
        // A cut text is shorter: each stretch cut keeps LongTextCut of its characters.
        cut = cut || kept.size() != text.size();
        return kept;
    }
};

// How often the loops over records ask the watch whether to go on.
constexpr qsizetype WatchEvery = 512;

void goalSection(Writer &w, const ES &es)
{
    w.heading(QT_TRANSLATE_NOOP("Report", "Цель"));
    w.html += u"<p>"_s + w.escaped(es.GoalText.unpadded()) + u"</p>\n<table>\n<tr><th>"_s
        + w.escaped(translated(QT_TRANSLATE_NOOP("Report", "Значение цели"))) + u"</th><th>"_s
        + w.escaped(translated(QT_TRANSLATE_NOOP("Report", "Рекомендация"))) + u"</th></tr>\n"_s;
    for (const GoalKind kind : { GoalKind::Plus, GoalKind::Zero, GoalKind::Minus }) {
        const FixedText *comment = GoalKindComment(es, kind);
        w.html += u"<tr><td>"_s + w.escaped(GoalKindBounds(kind).toString()) + u"</td><td>"_s
            + w.escaped(comment ? comment->unpadded() : QString()) + u"</td></tr>\n"_s;
    }
    w.html += u"</table>\n"_s;
}

bool variablesSection(Writer &w, const ES &es, const WorkWatch &watch)
{
    w.heading(QT_TRANSLATE_NOOP("Report", "Переменные"));
    const qsizetype count = es.VarList.count();
    qsizetype n = 0;
    for (const ORVvar &v : es.VarList) {
        if (++n % WatchEvery == 0 && watch && !watch(0.1 * double(n) / double(count)))
            return false;
        w.html += u"<p><b>"_s + QString::number(n) + u". "_s + w.escaped(v.VarName()) + u"</b>"_s
            + w.labelled(QT_TRANSLATE_NOOP("Report", "Значение 1"), v.value(1))
            + w.labelled(QT_TRANSLATE_NOOP("Report", "Значение 2"), v.value(2))
            + w.labelled(QT_TRANSLATE_NOOP("Report", "Значение 3"), v.value(3)) + u"</p>\n"_s;
    }
    return true;
}

bool rulesSection(Writer &w, const ES &es, const WorkWatch &watch)
{
    const InferencePlan plan = PlanInference(es);
    w.heading(QT_TRANSLATE_NOOP("Report", "Правила"));
    const qsizetype count = es.RuleList.count();
    for (qsizetype p = 1; p <= count; ++p) {
        if (p % WatchEvery == 0 && watch && !watch(0.1 + 0.4 * double(p) / double(count)))
            return false;
        const ORVrule &rule = es.RuleList.at(p);
        w.html += u"<p><b>"_s + QString::number(p) + u". "_s + w.escaped(rule.RuleName())
            + u"</b>"_s + w.labelled(QT_TRANSLATE_NOOP("Report", "Условие"), rule.RuleCondition())
            + w.labelled(QT_TRANSLATE_NOOP("Report", "Пояснение"), rule.RuleExplanation())
            + w.labelled(QT_TRANSLATE_NOOP("Report", "Вес"),
                         QString::number(plan.tests[size_t(p - 1)].weight))
            + w.labelled(QT_TRANSLATE_NOOP("Report", "Родитель"), rule.RuleParent()) + u"</p>\n"_s;
    }
    return true;
}

bool treeSection(Writer &w, const ES &es, const WorkWatch &watch)
{
    const GoalTree tree = BuildGoalTree(es);
    std::vector<std::vector<qsizetype>> children(size_t(tree.nodes.size()));
    for (qsizetype i = 1; i < tree.nodes.size(); ++i) {
        const GoalTreeNode &node = tree.nodes.at(i);
        if (node.kind != GoalTreeNode::Kind::End && node.parent >= 0)
            children[size_t(node.parent)].push_back(i);
    }
    // A node is a paragraph set in by its depth: a text document lays out nested lists of tens
    // of thousands of items in minutes. Past DeepestIndent levels the depth is written out, as
    // the page has no room to set the nodes in further.
    constexpr qsizetype DeepestIndent = 16;
    constexpr int IndentPx = 16;
    w.heading(QT_TRANSLATE_NOOP("Report", "Дерево целей"));
    // Depth first without recursion: a chain of rules, each the parent of the next, may be
    // thousands deep.
    std::vector<std::pair<qsizetype, size_t>> stack { { 0, 0 } };
    const auto node = [&](qsizetype index, qsizetype depth) {
        const qsizetype indent = std::min(depth, DeepestIndent);
        w.html += u"<p style=\"margin: 0 0 0 "_s + QString::number(indent * IndentPx) + u"px\">"_s;
        if (depth > DeepestIndent)
            w.html += u'(' + QString::number(depth) + u") "_s;
        w.html += u"• "_s + w.escaped(tree.nodes.at(index).text) + u"</p>\n"_s;
    };
    node(0, 0);
    qsizetype written = 0;
    while (!stack.empty()) {
        auto &[at, next] = stack.back();
        const std::vector<qsizetype> &below = children[size_t(at)];
        if (next >= below.size()) {
            stack.pop_back();
            continue;
        }
        const qsizetype child = below[next++];
        if (++written % WatchEvery == 0 && watch
            && !watch(0.5 + 0.3 * double(written) / double(tree.nodes.size())))
            return false;
        node(child, qsizetype(stack.size()));
        stack.emplace_back(child, 0);
    }
    return true;
}

void consultationSection(Writer &w, const ES &base)
{
    auto es = std::make_unique<ES>(base);
    const Explanation explanation = Explain(*es);
    w.heading(QT_TRANSLATE_NOOP("Report", "Консультация"));
    w.heading(QT_TRANSLATE_NOOP("Report", "Ответы"), 3);
    w.preformatted(AnswersText(*es));
    w.heading(QT_TRANSLATE_NOOP("Report", "Выводы"), 3);
    w.preformatted(explanation.conclusions.error.isEmpty() ? explanation.conclusions.text
                                                           : explanation.conclusions.error);
    w.heading(QT_TRANSLATE_NOOP("Report", "Объяснение правил"), 3);
    w.preformatted(ExplanationText(*es, explanation));
}

} // namespace

QString ReportHtml(const ES &es, const WorkWatch &watch)
{
    Writer w;
    const QString title = w.escaped(es.SessionName.isEmpty()
                                        ? translated(QT_TRANSLATE_NOOP("Report", "База знаний"))
                                        : es.SessionName);
    goalSection(w, es);
    if (!variablesSection(w, es, watch) || !rulesSection(w, es, watch)
        || !treeSection(w, es, watch))
        return {};
    consultationSection(w, es);
    if (watch && !watch(0.9))
        return {};
    QString html = u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>"_s + title
        + u"</title>\n<style>\nbody { font-family: Arial, 'Liberation Sans', sans-serif; }\n"
          u"table { border-collapse: collapse; }\n"
          u"th, td { border: 1px solid #808080; padding: 2px 4px; vertical-align: top; }\n"
          u"</style>\n</head>\n<body>\n<h1>"_s
        + title + u"</h1>\n"_s;
    if (w.cut) {
        html += u"<p><i>"_s
            + translated(QT_TRANSLATE_NOOP("Report",
                                           "Тексты длиннее 1000 знаков показаны обрезанными: "
                                           "«…» стоит на месте остального. Целиком они хранятся "
                                           "в файле сессии."))
                  .toHtmlEscaped()
            + u"</i></p>\n"_s;
    }
    html.reserve(html.size() + w.html.size() + 20);
    html += w.html;
    w.html = QString();
    return html + u"</body>\n</html>\n"_s;
}

} // namespace orvik
