// SPDX-License-Identifier: MIT
#pragma once

// The session file's layout, stated once: its syntax, its records in file order and, for each
// record, how it is written and read and where the knowledge base holds it. Private to the
// session file's reader and writer; SessionFile.h tells the rest of the program what it needs.

#include "SessionFile.h"

#include <span>

namespace orvik::sessionfile {

// The characters that give the file its shape.
inline constexpr char16_t Blank = u' ';
inline constexpr char16_t Quote = u'"';
inline constexpr char16_t Comma = u',';
inline constexpr char16_t CR = u'\r';
inline constexpr char16_t LF = u'\n';
// Stands for a double quote inside a quoted field, where the quote itself would end the field.
inline constexpr char16_t QuoteStandIn = u'\u201D';

// The records of a session file in the order the file holds them. The records behind a count
// are those of one entry of its list, which stand there once per entry.
inline constexpr SessionField RecordOrder[] = {
    SessionField::Name,       SessionField::Marker,        SessionField::Goal,
    SessionField::GoalPlus,   SessionField::GoalZero,      SessionField::GoalMinus,
    SessionField::VarCount,   SessionField::VarName,       SessionField::Var1,
    SessionField::Var2,       SessionField::Var3,          SessionField::RuleCount,
    SessionField::RuleName,   SessionField::RuleCondition, SessionField::RuleExplanation,
    SessionField::RuleParent, SessionField::End,
};

// How a record is written and read.
enum class RecordForm : quint8 {
    Text, // a text as it is held, or between double quotes where plainly it would not read back
    Fixed, // one of the four 50-character goal fields, written as a text
    Marker, // a word our writer puts there and the reader does not look at
    Count, // the number of entries of a list, written as blank, digits, blank
};

template<typename Entry>
using Store = void (*)(Entry &entry, QString &&text);

// Each record once: what it is, how it is written, where its line is kept and where the
// knowledge base holds its text. The reader, the writer, the tools' line numbers and the checks
// all take them from here.
struct FieldHome
{
    SessionFieldInfo info;
    RecordForm form;
    QStringView marker; // the word of a marker; empty for the others
    SessionFieldInfo::Owner entries; // what a count counts; File for the others
    const qint64 &(*line)(const SessionLines &lines, qsizetype index);
    // The text of a Text or Fixed record in kb; null for the others.
    const QString &(*text)(const KnowledgeBase &kb, qsizetype index);
    // Where a text read goes: into kb for the file's own records, into the variable or the rule
    // being made for theirs. Only the one for the record's owner is there; none for the markers
    // and the counts.
    Store<KnowledgeBase> storeFile;
    Store<ORVvar> storeVar;
    Store<ORVrule> storeRule;
};

const FieldHome &HomeOf(SessionField field);

// The records of one entry of the list whose count stands at RecordOrder[countAt]: those behind
// the count that belong to its entries.
std::span<const FieldHome *const> EntryRecords(size_t countAt);

// A list of kb by the owner of its records: how many entries it has, and the most a file may
// carry.
qsizetype EntryCount(const KnowledgeBase &kb, SessionFieldInfo::Owner entries);
qint64 EntryLimit(SessionFieldInfo::Owner entries);

// Where lines keeps the line of a record, for the reader to fill in.
qint64 &LineOf(SessionLines &lines, SessionField field, qsizetype index);

} // namespace orvik::sessionfile
