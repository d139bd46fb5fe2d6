// SPDX-License-Identifier: MIT
#pragma once

// The check of a knowledge base, as orvik-kb check and the check window give it: the one header
// of this folder for the rest of the program.

#include "model/ES.h"
#include "session/SessionFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvik {

// Where another finding stands: enough to name it in a message and for a tool to find it.
struct FindingRef
{
    qint64 line = 0;
    QString code;
    qsizetype rule = 0;
    qsizetype variable = 0;

    friend bool operator==(const FindingRef &, const FindingRef &) = default;
};

// One thing "orvik-kb check" found in a knowledge base.
struct Finding
{
    enum class Severity {
        Error, // the rule cannot work as its author meant
        Warning, // it works, but probably not as meant
    };

    qint64 line = 0; // 1-based line of the session file the finding is about; 0 for the file
    Severity severity = Severity::Warning;
    QString code; // a stable identifier for tools, such as "condition-no-bracket"
    QString message; // one sentence in Russian: what happens and how to mend it
    qsizetype rule = 0; // 1-based position in RuleList, 0 when not about a rule
    qsizetype variable = 0; // 1-based position in VarList, 0 when not about a variable
    // Set when this finding only follows from another one, so that mending that one mends this
    // one too. Such findings are counted apart: one mistake is one error.
    std::optional<FindingRef> follows;

    FindingRef ref() const { return { line, code, rule, variable }; }
};

// What looking at every consultation at once covered.
struct ExploredSets
{
    int positions = 0; // answers per set
    quint64 total = 0; // answer sets, 4^positions, saturated at the largest quint64
    // Every set was run, so goal comments that no set reaches and sets that get no
    // recommendation were looked for; above a bound they are not.
    bool explored = false;
    // When not explored: variables whose answers decide only weights of child rules, so that
    // whether they change any outcome only running every set tells.
    QStringList unchecked;
};

struct KbCheck
{
    QList<Finding> findings; // in the order of ByLine
    ExploredSets sets;
};

struct CheckOptions
{
    // Whether to run every answer set of a small knowledge base, up to a second's work; without
    // it the goal comments and the sets without a recommendation are not looked at.
    bool exploreAnswerSets = true;
};

// Every finding about a knowledge base.
KbCheck CheckKnowledgeBase(const ES &es, const SessionLines &lines,
                           const CheckOptions &options = {});

// A session file checked as "orvik-kb check" checks it.
struct FileCheck
{
    // Whether the file could be read, as the program reads it or as its author meant it, so that
    // the findings are about a knowledge base. A file that cannot has one finding,
    // "file-unreadable", with the reader's line and reason.
    bool readable = false;
    // Whether the program loads the file, as its windows and every other command do. A file
    // read only as its author meant it (a comma shifted its records so far that the program
    // refuses it) is readable but does not load.
    bool loads = false;
    QString loadError; // the program's message when it does not load
    KbCheck check;
};

// Reads the file as the program does and checks what it holds. Where commas that a writer
// without quotes left in a text split fields (a weight "[0,5]", an explanation with a comma),
// every later field shifts: such a comma is named once, as "comma-split" at its line, and the
// file is read again as its author meant it, one record per line, so that the findings behind
// it are those of the knowledge base the author wrote.
// With loaded given, a file that loads is also handed back there as the program reads it, so
// that whoever goes on to use it uses what was judged to load.
FileCheck CheckSessionFile(const QString &path, const CheckOptions &options = {},
                           KnowledgeBase *loaded = nullptr);

// The same for the bytes of a file; fileName names it in the reader's messages.
FileCheck CheckSessionBytes(const QByteArray &bytes, const QString &fileName,
                            const CheckOptions &options = {}, KnowledgeBase *loaded = nullptr);

// Where the lines of a check of the knowledge base in memory come from.
enum class CheckedLines : quint8 {
    // The session file holds exactly this knowledge base: the file was checked, and the report
    // is the one orvik-kb check gives for it, with the file's own lines.
    File,
    // The knowledge base differs from its file (it was edited, the file changed, or there is
    // none): the knowledge base was checked, with the lines its file will have once saved.
    AsSaved,
};

struct HeldCheck
{
    KbCheck check;
    CheckedLines lines = CheckedLines::AsSaved;
};

// Checks the knowledge base held in memory, es. With tryFile, the file at es.SessionPath is read
// as the program reads it first, and when it holds exactly es's records the file is checked as
// a file (what its reading met, commas that split fields); otherwise, or without tryFile, es
// itself is checked against the layout that SessionBytes gives it.
HeldCheck CheckHeldKnowledgeBase(const ES &es, bool tryFile, const CheckOptions &options = {});

// The findings that count as mistakes of their own, and those that follow from another.
struct FindingCounts
{
    qsizetype errors = 0;
    qsizetype warnings = 0;
    qsizetype following = 0;

    FindingCounts &operator+=(const FindingCounts &other);
};

FindingCounts CountFindings(const QList<Finding> &findings);

// A finding's severity as every report names it: "ошибка" or "предупреждение" inside a line,
// "Ошибка" or "Предупреждение" where it begins one, and "error" or "warning" for tools.
QString SeverityWord(Finding::Severity severity);
QString SeverityTitle(Finding::Severity severity);
QLatin1StringView SeverityCode(Finding::Severity severity);

// How reports word what they found: "Ошибок: 1, предупреждений: 2; следствий этих замечаний:
// 3."; where the finding a consequence follows from stands, "(следствие замечания к строке
// 26)"; and what a check that did not run every answer set leaves unchecked, with where to look
// at a sample of the sets instead ("orvik-kb explore").
QString CountsText(const FindingCounts &counts);
QString ConsequenceText(const FindingRef &cause);
QString UnexploredNote(const ExploredSets &sets, const QString &sample);

} // namespace orvik
