// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the session reader. Whatever it accepts must survive being written and
// read again unchanged, and the second writing must give the same bytes as the first: a knowledge
// base that loads must never be damaged by the save that follows. Reading it with its record
// lines must give the same content and lines inside the file, and the checks of orvik-kb must
// take whatever loads; the check of a whole file, which reads it again as its author meant it
// where commas split its fields, must take any bytes at all. The same bytes cut into texts make
// a knowledge base of their own, as the editor could: whatever the writer writes of it must read
// back as the same knowledge base.
#include "analysis/check/CheckParts.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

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
// or "”" for a double quote inside a text it wrote between quotes, the text read back holds it.
bool sameText(const QString &read, const QString &reread, bool lossy)
{
    if (!lossy)
        return read == reread;
    if (read.size() != reread.size())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QChar c = reread.at(i);
        if (read.at(i) != c && c != u'?' && !(c == u'\u201D' && read.at(i) == u'"'))
            return false;
    }
    return true;
}

void requireSame(const QString &read, const QString &reread, bool lossy, const char *what)
{
    require(sameText(read, reread, lossy), what,
            u"first:  «"_s + read + u"»\nsecond: «"_s + reread + u'»');
}

void requireSameContent(const orvik::KnowledgeBase &a, const orvik::KnowledgeBase &b, bool lossy)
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

void fillKnowledgeBase(orvik::ES &es, const orvik::KnowledgeBase &content)
{
    static_cast<orvik::KnowledgeBase &>(es) = content;
}

// Writes kb and reads it back, from the code page and as the same knowledge base but for what
// the writer reports it had to change. Returns what was read and, in written, the bytes.
orvik::KnowledgeBase readBack(const orvik::KnowledgeBase &kb, const QString &fileName,
                              QByteArray &written, orvik::SaveReport &saved)
{
    written = orvik::SessionBytes(kb, &saved);
    orvik::KnowledgeBase read;
    orvik::SessionLines lines;
    const orvik::LoadReport report = orvik::ParseSession(written, fileName, read, &lines);
    require(report.ok, "what was written does not load again", report.error);
    require(lines.reading == orvik::SessionReading::CodePage,
            "what was written is not read in the code page");
    const bool lossy = saved.unencodable > 0 || saved.replacedQuotes > 0;
    requireSameContent(kb, read, lossy);
    require(lossy || read == kb, "what was written reads back as another knowledge base");
    return read;
}

// The input cut into texts at each 0x1F byte, in the code page, and dealt out to the name, the
// goal fields and then four at a time to variables and rules in turn.
std::unique_ptr<orvik::ES> cutKnowledgeBase(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1251");
    const QString decoded = decoder.decode(bytes);
    const QList<QStringView> texts = QStringView(decoded).split(u'\x1F');
    auto es = std::make_unique<orvik::ES>();
    const auto text
        = [&](qsizetype i) { return i < texts.size() ? texts.at(i).toString() : QString(); };
    es->SessionName = text(0);
    es->GoalText.assign(text(1));
    es->GoalPlus.assign(text(2));
    es->GoalZero.assign(text(3));
    es->GoalMinus.assign(text(4));
    for (qsizetype i = 5, entry = 0; i < texts.size(); i += 4, ++entry) {
        if (entry % 2 == 0 && es->VarList.count() < orvik::AnswerTable::Size)
            orvik::AddVar(es->VarList, text(i), text(i + 1), text(i + 2), text(i + 3));
        else
            orvik::AddRule(es->RuleList, text(i), text(i + 1), text(i + 2), text(i + 3));
    }
    return es;
}

void checkWithLines(const QByteArray &bytes, const QString &fileName,
                    const orvik::KnowledgeBase &first, const orvik::ES &es)
{
    orvik::KnowledgeBase content;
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

    // The writer first: a knowledge base of any texts, and again what it read back, which the
    // writer had nothing to change in.
    {
        QByteArray written;
        orvik::SaveReport saved;
        const orvik::KnowledgeBase read
            = readBack(*cutKnowledgeBase(bytes), fileName, written, saved);
        orvik::SaveReport again;
        readBack(read, fileName, written, again);
        require(again.unencodable == 0 && again.replacedQuotes == 0,
                "a text read back needs changing when written again");
    }

    orvik::KnowledgeBase first;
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
    QByteArray written;
    orvik::SaveReport saved;
    const orvik::KnowledgeBase second = readBack(*es, fileName, written, saved);

    // Everything read back is representable, so a second round is exact down to the byte.
    QByteArray rewritten;
    orvik::SaveReport savedAgain;
    readBack(second, fileName, rewritten, savedAgain);
    require(savedAgain.unencodable == 0, "a text read back is not representable");
    require(rewritten == written, "writing what was read back gives other bytes");
    return 0;
}
