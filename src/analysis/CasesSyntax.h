// SPDX-License-Identifier: MIT
#pragma once

// What the two syntaxes of the cases file share, and each one's reader and writers, for the
// cases file's own files (CasesFile.cpp, CasesText.cpp, CasesJson.cpp) and TestCases.cpp.

#include "CasesFile.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvik::cases {

// Where a case stands in its file: the text syntax's case from its "случай:" line (begin, its
// 0-based line) to the next case's line or the end; a JSON case as the bytes of its object.
// Offsets fit in 32 bits, since no file read is larger than MaxReadFileSize.
struct Mark
{
    quint32 begin = 0;
    quint32 end = 0;
    quint32 line = 0;
};

// A cases file held once, and where its cases stand in it.
struct Source
{
    CasesFormat format = CasesFormat::Text;
    QString text; // the text syntax: the whole file, decoded
    QByteArray json; // JSON: the file's bytes
    std::vector<Mark> marks;
};

// Where --record writes a text case's new expected fields: after the line insertAfter (its
// answers line, or its "случай:" line), in place of the lines expectedLines (0-based lines).
struct Place
{
    qsizetype insertAfter = 0;
    QList<qsizetype> expectedLines;
};

bool isControl(QChar c);

// The escapes shared by quoted values and reports; quote tells whether '"' is escaped too.
QString escaped(const QString &text, bool quote);

// A goal value's text with a zero before a leading point.
QString canonicalValue(const QString &text);

// The number of a goal value's text (one that valueError passes), in double precision.
double valueNumber(const QString &text);

// Why a text cannot be a goal value, or none.
std::optional<QString> valueError(const QString &text);

// A file that cannot be used, with the line of the fault (0 for none) in its message.
CasesLoad failAt(const QString &fileName, qint64 line, const QString &what);

// The first case whose name an earlier case has already, as (that case, the earlier one), or
// none: count cases, hashOf(i) the hash of case i's name and nameOf(i) the name itself, asked
// for only where two hashes agree.
std::optional<std::pair<qsizetype, qsizetype>>
firstRepeatedName(qsizetype count, const std::function<size_t(qsizetype)> &hashOf,
                  const std::function<QString(qsizetype)> &nameOf);

// A file written anew a line at a time: the lines in UTF-8, joined by the file's line end, after
// its byte-order mark if it had one.
class LineWriter
{
public:
    LineWriter(bool crlf, bool byteOrderMark);

    void add(QStringView line);
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
    QByteArrayView m_end;
    bool m_first = true;
};

// The text syntax: "поле: значение" lines. parseText takes the decoded file; textCase reads case
// i again from its place, with where --record writes it.
CasesLoad parseText(QString text, const QString &fileName);
TestCase textCase(const Source &source, qsizetype i, Place *place = nullptr);
// --record: the lines before the first case, then each case's with its new expected fields.
void recordTextStart(const CasesFile &file, LineWriter &out);
void recordTextCase(const CasesFile &file, qsizetype i, const CaseResult &result, LineWriter &out);
QByteArray appendText(const CasesFile &file, const TestCase &testCase);

// JSON. parseJson takes the file's bytes, begin where its text starts (after a byte-order mark).
CasesLoad parseJson(QByteArray bytes, qsizetype begin, const QString &fileName);
TestCase jsonCase(const Source &source, qsizetype i);
QByteArray recordJsonStart();
void recordJsonCase(const CasesFile &file, qsizetype i, const CaseResult &result, QByteArray &out);
QByteArray recordJsonEnd(QByteArray out);
QByteArray appendJson(const CasesFile &file, const TestCase &added);

} // namespace orvik::cases
