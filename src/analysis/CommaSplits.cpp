// SPDX-License-Identifier: MIT
#include "CommaSplits.h"

#include "analysis/check/CheckParts.h"
#include "session/FileRead.h"

#include <QCoreApplication>
#include <QHash>

#include <memory>

using namespace Qt::StringLiterals;

namespace orvik {

// Walks the text fields of the one-record-per-line reading and joins each to its note by line
// number; the result keeps the order TextFields gives.
QList<CommaSplit> FindCommaSplits(const ES &meant, const SessionLines &meantLines)
{
    // Quoted fields keep their commas in both readings, but what stands behind the closing
    // quote is cut at the first comma when the program reads the file.
    QHash<qint64, const SessionLines::Note *> noteAt;
    // The hash points into meantLines.notes, so that list must stay unchanged while the hash is in
    // use. If two notes share a line, the later one replaces the earlier.
    for (const SessionLines::Note &note : meantLines.notes)
        noteAt.insert(note.line, &note);
    QList<CommaSplit> splits;
    for (const FieldPlace &place : TextFields(meant)) {
        const qint64 line = meantLines.line(place.field, place.index);
        const SessionLines::Note *note = noteAt.value(line);
        const bool isQuoted = note && (note->treatments & SessionLines::Quoted);
        QString text = FieldText(meant, place.field, place.index);
        // An unquoted a,b counts as split because its text holds the comma. A quoted "a,b" does
        // not, while "a",b does, since its comma is among the dropped characters.
        const bool split = isQuoted ? note->dropped.contains(u',') : text.contains(u',');
        if (split)
            splits.append({ line, place, std::move(text), isQuoted });
    }
    return splits;
}

// Gives an empty list when no piece came from the line.
QStringList SplitRecords(const SessionLines &readLines, qint64 line)
{
    QStringList made;
    for (const SessionLines::Split &piece : readLines.splits) {
        if (piece.line != line)
            continue;
        // "читает … как метку": the one record whose name changes after "как".
        const QString as = piece.field == SessionField::Marker
            ? QCoreApplication::translate("Check", "метку GOAL")
            : FieldName(piece.field, piece.index);
        made << Quoted(piece.text) + QCoreApplication::translate("Check", " как ") + as;
    }
    return made;
}

// Parses the same bytes twice, first with commas ending fields, then with line ends alone. Both
// readings number the same lines, so the line number ties a split to its pieces.
QList<CommaSplitNote> CommaSplitsOfBytes(const ES &es, const QByteArray &bytes)
{
    KnowledgeBase read;
    SessionLines readLines;
    // SameRecords must see the first reading before anything else is trusted: if es was edited
    // since loading, the file's lines no longer describe its records.
    if (!ParseSession(bytes, QString(), read, &readLines).ok || readLines.splits.isEmpty()
        || !SameRecords(es, read))
        return {};
    KnowledgeBase content;
    SessionLines meantLines;
    if (!ParseSession(bytes, QString(), content, &meantLines, FieldBreaks::LineEnds).ok)
        return {};
    auto meant = std::make_unique<ES>();
    ApplySession(*meant, std::move(content));
    QList<CommaSplitNote> notes;
    for (const CommaSplit &split : FindCommaSplits(*meant, meantLines)) {
        CommaSplitNote note;
        note.line = split.line;
        note.where = InField(*meant, split.place.field, split.place.index);
        note.records = SplitRecords(readLines, split.line);
        // Pieces stand in reading order, so the first match is the record that the comma ends.
        // With no match, field and index keep their defaults.
        for (const SessionLines::Split &piece : readLines.splits) {
            if (piece.line == split.line) {
                note.field = piece.field;
                note.index = piece.index;
                break;
            }
        }
        notes.append(note);
    }
    return notes;
}

QList<CommaSplitNote> CommaSplitsOfFile(const ES &es)
{
    // A knowledge base without a path has no file to compare with.
    if (es.SessionPath.isEmpty())
        return {};
    const FileRead file = ReadWholeFile(es.SessionPath);
    return file.ok() ? CommaSplitsOfBytes(es, file.bytes) : QList<CommaSplitNote>();
}

} // namespace orvik
