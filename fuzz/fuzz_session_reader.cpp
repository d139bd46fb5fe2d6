// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the session reader. Whatever it accepts must survive being written and
// read again unchanged, and the second writing must give the same bytes as the first: a knowledge
// base that loads must never be damaged by the save that follows. Reading it with its record
// lines must give the same content and lines inside the file, and the checks of orvik-kb must
// take whatever loads; the check of a whole file, which reads it again as its author meant it
// where commas split its fields, must take any bytes at all.
#include "analysis/check/CheckParts.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_session_reader: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void require(bool ok, const char *what, const QString &detail = QString())
{
    if (!ok)
        fail(what, detail);
}

// Equal texts, except that where the writer had to put "?" for a character the code page lacks,
// the text read back holds that "?".
bool sameText(const QString &read, const QString &reread, bool lossy)
{
    if (!lossy)
        return read == reread;
    if (read.size() != reread.size())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read.at(i) != reread.at(i) && reread.at(i) != u'?')
            return false;
    }
    return true;
}

void requireSame(const QString &read, const QString &reread, bool lossy, const char *what)
{
    require(sameText(read, reread, lossy), what,
            u"first:  «"_s + read + u"»\nsecond: «"_s + reread + u'»');
}

void requireSameContent(const orvik::SessionContent &a, const orvik::SessionContent &b, bool lossy)
{
    requireSame(a.SessionName, b.SessionName, lossy, "session name changed");
    requireSame(a.GoalText.text(), b.GoalText.text(), lossy, "goal text changed");
    requireSame(a.GoalPlus.text(), b.GoalPlus.text(), lossy, "positive comment changed");
    requireSame(a.GoalZero.text(), b.GoalZero.text(), lossy, "zero comment changed");
    requireSame(a.GoalMinus.text(), b.GoalMinus.text(), lossy, "negative comment changed");

    require(a.VarList.count() == b.VarList.count(), "variable count changed");
    for (qsizetype p = 1; p <= a.VarList.count(); ++p) {
        const orvik::ORVvar &x = a.VarList.at(p);
        const orvik::ORVvar &y = b.VarList.at(p);
        requireSame(x.VarName(), y.VarName(), lossy, "variable name changed");
        for (int slot = 1; slot <= 3; ++slot)
            requireSame(x.value(slot), y.value(slot), lossy, "variable value changed");
    }

    require(a.RuleList.count() == b.RuleList.count(), "rule count changed");
    for (qsizetype p = 1; p <= a.RuleList.count(); ++p) {
        const orvik::ORVrule &x = a.RuleList.at(p);
        const orvik::ORVrule &y = b.RuleList.at(p);
        requireSame(x.RuleName(), y.RuleName(), lossy, "rule name changed");
        requireSame(x.RuleCondition(), y.RuleCondition(), lossy, "rule condition changed");
        requireSame(x.RuleExplanation(), y.RuleExplanation(), lossy, "rule explanation changed");
        requireSame(x.RuleParent(), y.RuleParent(), lossy, "rule parent changed");
    }
}

void fillKnowledgeBase(orvik::ES &es, const orvik::SessionContent &content)
{
    es.SessionName = content.SessionName;
    es.GoalText = content.GoalText;
    es.GoalPlus = content.GoalPlus;
    es.GoalZero = content.GoalZero;
    es.GoalMinus = content.GoalMinus;
    es.VarList = content.VarList;
    es.RuleList = content.RuleList;
}

void checkWithLines(const QByteArray &bytes, const QString &fileName,
                    const orvik::SessionContent &first, const orvik::ES &es)
{
    orvik::SessionContent content;
    orvik::SessionLines lines;
    require(orvik::ParseSession(bytes, fileName, content, &lines).ok,
            "the file loads only without its lines");
    requireSameContent(first, content, false);
    require(lines.vars.size() == first.VarList.count()
                && lines.rules.size() == first.RuleList.count(),
            "the record lines do not fit the lists");
    const qint64 fileLines = bytes.count('\n') + bytes.count('\r') + 1;
    qint64 previous = 0;
    for (const orvik::SessionLines::Rule &rule : lines.rules) {
        for (const qint64 line : { rule.name, rule.condition, rule.explanation, rule.parent }) {
            require(line >= previous && line >= 1 && line <= fileLines,
                    "a record line out of order");
            previous = line;
        }
    }
    for (const QList<orvik::Finding> &found :
         { orvik::CheckConditions(es, lines), orvik::CheckStructure(es, lines) }) {
        for (const orvik::Finding &finding : found) {
            require(finding.line >= 0 && finding.line <= fileLines, "a finding beyond the file",
                    finding.message);
            require(!finding.message.isEmpty(), "a finding without a message");
        }
    }
}

} // namespace

// The check of a file as "orvik-kb check" makes it: every finding on a line of the file, each
// consequence naming a finding of the same report that is none itself, and a file the program
// reads always readable.
void checkWholeFile(const QByteArray &bytes, const QString &fileName, bool loads)
{
    orvik::CheckOptions options;
    options.exploreAnswerSets = false; // a second of work per input would starve the fuzzer
    const orvik::FileCheck checked = orvik::CheckSessionBytes(bytes, fileName, options);
    require(checked.readable || !loads, "a file that loads is reported unreadable");
    require(checked.readable || checked.check.findings.size() == 1,
            "an unreadable file gives more than its one finding");
    const qint64 fileLines = bytes.count('\n') + bytes.count('\r') + 1;
    const QList<orvik::Finding> &found = checked.check.findings;
    for (const orvik::Finding &finding : found) {
        require(!finding.message.isEmpty(), "a finding without a message");
        require(finding.line >= 0 && finding.line <= fileLines, "a finding beyond the file",
                finding.message);
        if (!finding.follows)
            continue;
        bool named = false;
        for (const orvik::Finding &cause : found)
            named = named || (cause.ref() == *finding.follows && !cause.follows);
        require(named, "a consequence of a finding that is not in the report", finding.message);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: the reader sees exactly libFuzzer's buffer, so reading past it is caught.
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fileName = u"fuzz.exs"_s;

    orvik::SessionContent first;
    const orvik::LoadReport report = orvik::ParseSession(bytes, fileName, first);
    checkWholeFile(bytes, fileName, report.ok);
    if (!report.ok) {
        require(!report.error.isEmpty(), "a failed load gives no message");
        require(report.line >= 1, "a failed load names no line", report.error);
        require(report.error.contains(fileName), "the message does not name the file",
                report.error);
        return 0;
    }
    require(report.error.isEmpty(), "a successful load carries a message", report.error);
    require(first.VarList.count() <= orvik::AnswerTable::Size, "more variables than answers");

    auto es = std::make_unique<orvik::ES>();
    fillKnowledgeBase(*es, first);
    checkWithLines(bytes, fileName, first, *es);
    orvik::SaveReport saved;
    const QByteArray written = orvik::SessionBytes(*es, &saved);

    orvik::SessionContent second;
    orvik::SessionLines secondLines;
    const orvik::LoadReport reread = orvik::ParseSession(written, fileName, second, &secondLines);
    require(reread.ok, "what was written does not load again", reread.error);
    // Texts whose Windows-1251 bytes happen to form UTF-8 beyond ASCII are read back as UTF-8,
    // like a file a text editor saved: only mojibake of UTF-8 («Рџ…») does that, so there is no
    // round trip to hold them to.
    if (secondLines.looksUtf8)
        return 0;
    requireSameContent(first, second, saved.unencodable > 0);

    // Everything read back is representable, so a second round is exact down to the byte.
    fillKnowledgeBase(*es, second);
    orvik::SaveReport savedAgain;
    const QByteArray rewritten = orvik::SessionBytes(*es, &savedAgain);
    require(savedAgain.unencodable == 0, "a text read back is not representable");
    require(rewritten == written, "writing what was read back gives other bytes");
    return 0;
}
