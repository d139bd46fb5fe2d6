// SPDX-License-Identifier: MIT
// The session file's writer: the knowledge base as the bytes of its file.
#include "CodePage.h"
#include "SessionFields.h"
#include "SessionFile.h"

#include <algorithm>

namespace orvik {

using namespace sessionfile;

namespace {

bool breaksField(QChar c)
{
    return c == Comma || c == CR || c == LF;
}

// A text that the reader gives back as itself when written plainly: leading blanks would be
// skipped, a leading quote would open a quoted field, and commas and line ends split fields.
bool readsBackPlain(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (text.front() == Blank || text.front() == Quote)
        return false;
    return std::none_of(text.begin(), text.end(), breaksField);
}

// The same question for a 50-character goal field, which the reader fills up with blanks
// again: a field of blanks only reads back as itself although it begins with a blank.
bool fixedReadsBackPlain(QStringView text)
{
    for (QChar c : text) {
        if (breaksField(c))
            return false;
    }
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == Blank)
        ++first;
    if (first == text.size())
        return true;
    return first == 0 && text.front() != Quote;
}

class Writer
{
public:
    Writer(QString &out, SaveReport &report)
        : m_out(out)
        , m_report(report)
    { }

    void text(QStringView text) { field(text, readsBackPlain(text)); }
    void fixed(const FixedText &text) { field(text.text(), fixedReadsBackPlain(text.text())); }
    void number(qsizetype n)
    {
        m_out.append(QChar(Blank));
        m_out.append(QString::number(n));
        m_out.append(QChar(Blank));
        endLine();
    }

private:
    // Texts the plain layout cannot carry go between double quotes, which the reader takes
    // verbatim up to the next quote; any quote of the text itself would end the field early and
    // shift every later one, so it is written as the closing typographic quote.
    void field(QStringView text, bool plain)
    {
        if (plain) {
            m_out.append(text);
        } else {
            m_out.append(QChar(Quote));
            for (QChar c : text) {
                if (c == Quote) {
                    m_out.append(QChar(QuoteStandIn));
                    ++m_report.replacedQuotes;
                } else {
                    m_out.append(c);
                }
            }
            m_out.append(QChar(Quote));
        }
        endLine();
    }

    void endLine() { m_out.append(u"\r\n"); }

    QString &m_out;
    SaveReport &m_report;
};

qsizetype estimatedLength(const KnowledgeBase &kb)
{
    // Each line gets its CR LF and room for a pair of quotes.
    constexpr qsizetype perLine = 4;
    qsizetype n = kb.SessionName.size() + 4 * FixedText::Width + 64 + 9 * perLine;
    for (const ORVvar &v : kb.VarList)
        n += v.VarName().size() + v.var1().size() + v.var2().size() + v.var3().size() + 4 * perLine;
    for (const ORVrule &r : kb.RuleList) {
        n += r.RuleName().size() + r.RuleCondition().size() + r.RuleExplanation().size()
            + r.RuleParent().size() + 4 * perLine;
    }
    return n;
}

} // namespace

bool WrittenInQuotes(QStringView text, bool fixed)
{
    return fixed ? !fixedReadsBackPlain(text) : !readsBackPlain(text);
}

QByteArray SessionBytes(const KnowledgeBase &kb, SaveReport *report)
{
    SaveReport local;
    SaveReport &r = report ? *report : local;
    r.unencodable = 0;
    r.replacedQuotes = 0;

    QString content;
    content.reserve(estimatedLength(kb));
    Writer w(content, r);
    w.text(kb.SessionName);
    w.text(u"GOAL");
    w.fixed(kb.GoalText);
    w.fixed(kb.GoalPlus);
    w.fixed(kb.GoalZero);
    w.fixed(kb.GoalMinus);
    w.number(kb.VarList.count());
    for (const ORVvar &v : kb.VarList) {
        w.text(v.VarName());
        w.text(v.var1());
        w.text(v.var2());
        w.text(v.var3());
    }
    w.number(kb.RuleList.count());
    for (const ORVrule &rule : kb.RuleList) {
        w.text(rule.RuleName());
        w.text(rule.RuleCondition());
        w.text(rule.RuleExplanation());
        w.text(rule.RuleParent());
    }
    w.text(u"END");

    r.unencodable = ReplaceLacking(content);
    return EncodedText(content);
}

} // namespace orvik
