// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"
#include "session/FileWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace orvik {

// What a save did. On failure the previous file is left whole and error says why.
struct SaveReport
{
    bool ok = false;
    QString error; // for the user, in the program's language; empty on success
    // Characters that Windows-1251 cannot hold, each written as "?".
    qsizetype unencodable = 0;
    // Double quotes inside a text that had to be written in quotes, each written as "”".
    qsizetype replacedQuotes = 0;
};

// Why a load failed: where in the file and what was expected there.
struct LoadReport
{
    bool ok = false;
    QString error; // whole message for the user, naming the file, the line and the fault
    qint64 line = 0; // 1-based line of the fault; 0 when the file could not be opened
    QString expected; // what the reader expected at that line
    // What was wrong there, without the file and the line: "ожидалось …, но файл закончился";
    // empty when the file could not be opened or read.
    QString reason;
};

// The records of a session file. The thirteen text fields come first, in the order of their
// records; the markers and the two counts, which hold no text of the knowledge base, follow.
enum class SessionField : quint8 {
    Name,
    Goal,
    GoalPlus,
    GoalZero,
    GoalMinus,
    VarName,
    Var1,
    Var2,
    Var3,
    RuleName,
    RuleCondition,
    RuleExplanation,
    RuleParent,
    Marker,
    VarCount,
    RuleCount,
    End, // the record behind the last rule
};
inline constexpr int SessionTextFields = 13;

// The words our writer puts in the second record and behind the last rule. The reader reads
// neither, so a file with other words there loads the same.
inline constexpr QStringView GoalMarker = u"GOAL";
inline constexpr QStringView EndMarker = u"END";

// How the reader takes a session file's bytes. A file is Windows-1251 unless UTF-8 is very
// likely meant: when its very first bytes are UTF-8's byte-order mark, or when its bytes are
// valid UTF-8 whose text holds Cyrillic letters. A few bytes above 0x7F that happen to form
// UTF-8 without one («Я»» in the code page is U+07FB in UTF-8) leave it in the code page.
enum class SessionReading : quint8 {
    CodePage,
    Utf8Mark, // the file begins with the byte-order mark
    Utf8Letters, // valid UTF-8 with Cyrillic letters
};

// Where each record of a session file begins: 1-based line numbers, for tools that point the
// author at a place in the file. A quoted text can span several lines; its record begins where
// its opening quote stands.
struct SessionLines
{
    using Field = SessionField;

    struct Var
    {
        qint64 name = 0;
        qint64 values[3] = {};
    };
    struct Rule
    {
        qint64 name = 0;
        qint64 condition = 0;
        qint64 explanation = 0;
        qint64 parent = 0;
    };
    qint64 name = 0;
    qint64 goal = 0;
    qint64 plus = 0;
    qint64 zero = 0;
    qint64 minus = 0;
    qint64 varCount = 0;
    qint64 ruleCount = 0;
    qint64 end = 0; // the record behind the last rule, where "END" belongs
    QList<Var> vars; // one per variable, in list order
    QList<Rule> rules; // one per rule, in list order

    // What the reader found where the markers belong. It reads neither of them, so a wrong word
    // there is the first sign that the records around it have shifted.
    qint64 markerLine = 0;
    QString marker; // the second record, "GOAL" in a file our writer made
    bool hasEnd = false; // the file goes on behind the last rule
    QString endMarker; // the record behind the last rule, "END" in a file our writer made
    qint64 trailing = 0; // first line behind that record that holds more than blanks; 0 if none
    // Records from that one up to a later "END" or the file's end when it is not "END"; when it
    // is, the records behind it. Four to a rule.
    qint64 recordsBehind = 0;

    // How the file's bytes were taken, and whether that was as UTF-8 (a text editor saved it
    // so). A save writes the code page again.
    SessionReading reading = SessionReading::CodePage;
    bool looksUtf8 = false;

    // A text field that the reader did more with than take it as it stood.
    enum Treatment : quint8 {
        Quoted = 0x1, // the field began with a double quote and was taken up to the next one
        BlanksSkipped = 0x2, // blanks in front of a plain field were dropped
        DroppedAfterQuote = 0x4, // text behind the closing quote was dropped
        Cut = 0x8, // a goal field longer than 50 characters lost its tail
    };
    struct Note
    {
        Field field = Field::Name;
        qsizetype index = 0; // 1-based position of the variable or rule; 0 for the others
        qint64 line = 0; // where the field begins
        quint8 treatments = 0; // Treatment bits
        qsizetype length = 0; // length of the field as the file held it, before any cut
        QString dropped; // what stood behind the closing quote
    };
    QList<Note> notes; // in file order; a clean file has none

    // A record that a comma ended or that began behind one. Plain fields end at a comma, so a
    // writer that does not quote leaves a text holding one as two records, and every later
    // record one place further on. Only the reading that splits at commas has these.
    struct Split
    {
        Field field = Field::Name;
        qsizetype index = 0;
        qint64 line = 0;
        QString text; // what the reader took as the record
        bool endsAtComma = false; // a comma ended it; otherwise it ended the line
    };
    QList<Split> splits; // in file order

    // The line where the record begins; 0 where the reading gave none (a knowledge base built
    // in code, or an index beyond the records read).
    qint64 line(Field field, qsizetype index = 0) const;
};

// What each record is, for the reader's messages and for the tools that point at it: the one
// place where the records are named.
struct SessionFieldInfo
{
    enum class Owner : quint8 { File, Variable, Rule };

    SessionField field;
    Owner owner; // what the index of a record counts
    bool fixed; // one of the four 50-character goal fields
    bool ownName; // the name of its variable or rule, which therefore cannot name its owner
    // The texts below are the source texts of the context "SessionFile" (UTF-8), translated
    // where they are shown.
    const char *name; // as the reader names it, "%1" for the index: "условие правила %1"
    const char *expected; // the verb agreeing with it: "ожидалось условие…"
    const char *inside; // "в условии": where a text finding stands; empty for non-texts
};

const SessionFieldInfo &FieldInfo(SessionField field);

// "условие правила 3": the record as the reader's messages name it.
QString FieldName(SessionField field, qsizetype index = 0);

// The text the knowledge base holds for a text field; empty for the marker and the counts.
QString FieldText(const KnowledgeBase &kb, SessionField field, qsizetype index = 0);

// How reading a session file takes its fields apart.
enum class FieldBreaks : quint8 {
    CommasAndLineEnds, // as the program reads a file: a comma ends a plain field too
    LineEnds, // as the author of a file saved without quotes meant it: one record per line
};

// Whether the writer puts text between double quotes, since written plainly it would not read
// back as itself; fixed is true for the 50-character goal fields. (A name that would begin the
// file with the byte-order mark is quoted as well, for the file's sake rather than its own.)
bool WrittenInQuotes(QStringView text, bool fixed);

// How many code units of text the session file's code page cannot hold; the writer puts a "?"
// in the place of each.
qsizetype UnencodableCount(QStringView text);

// The bytes of a session file for the knowledge base kb (Windows-1251, CR LF), which read back
// as kb but for the characters the report counts. A text that would not read back as itself
// when written plainly (a comma, a line end, a leading blank or quote, or a name whose bytes
// would begin the file as the byte-order mark does) is written between double quotes; every
// other text is written exactly as held. When the bytes would pass for UTF-8 all the same (texts
// such as «Р»», whose code-page bytes are UTF-8 for «л»), the end marker is written in quotes
// with words behind it that UTF-8 cannot hold, which the reader never reads.
QByteArray SessionBytes(const KnowledgeBase &kb, SaveReport *report = nullptr);

// Writes the knowledge base to path as one whole (FileWrite): a failed save leaves the old file
// exactly as it was and says why. The knowledge base is never changed by a save. wrap is for
// tests that make the writes fail.
SaveReport SaveSession(const KnowledgeBase &kb, const QString &path,
                       const WriteDeviceWrap &wrap = {});

// Parses the bytes of a session file: Windows-1251, or UTF-8 where SessionReading says. fileName
// only names the file in messages.
// With lines given, also tells where each record began.
LoadReport ParseSession(const QByteArray &bytes, const QString &fileName, KnowledgeBase &out,
                        SessionLines *lines = nullptr,
                        FieldBreaks breaks = FieldBreaks::CommasAndLineEnds);

// Reads the whole session file at path into out, leaving out unspecified on failure.
LoadReport ReadSession(const QString &path, KnowledgeBase &out, SessionLines *lines = nullptr,
                       FieldBreaks breaks = FieldBreaks::CommasAndLineEnds);

// Replaces the knowledge base of es (its name, the goal fields and both lists) with what a file
// carried.
void ApplySession(ES &es, KnowledgeBase &&read);

// Reads the session file at path and, only when the whole file was read, replaces the name,
// the goal fields and both lists of es with it. On failure es is left exactly as it was.
// Answers, GoalValue, InputMode and SessionPath are never touched.
LoadReport LoadSession(ES &es, const QString &path);

} // namespace orvik
