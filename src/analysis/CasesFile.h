// SPDX-License-Identifier: MIT
#pragma once

// The cases file: its two syntaxes (a text of "поле: значение" lines, or JSON), read and
// written back. Running the cases and telling how they differ is TestCases.h's.

#include "model/ES.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvik {

// One test case: the answers of a consultation and what it is expected to give. A field left
// out is not checked.
struct TestCase
{
    QString name;
    QList<qint16> answers; // for positions 1, 2, …; 0 unanswered, 1 to 3 the option chosen
    std::optional<QString> value; // the goal value's text, in CaseValueText's form
    std::optional<QString> comment; // the goal comment without its padding
    std::optional<QStringList> explanations; // the listed explanations, in order
    qint64 line = 0; // where the case begins in a text file; 0 in a JSON file
};

enum class CasesFormat { Text, Json };

// A cases file as read, with what --record needs to write it back in its own shape.
struct CasesFile
{
    CasesFormat format = CasesFormat::Text;
    QList<TestCase> cases;

    // Text files: the file's lines without their ends, whether it had a byte-order mark and
    // CR LF line ends, and for each case the lines --record replaces and where it writes the
    // new expected fields.
    QStringList lines;
    bool byteOrderMark = false;
    bool crlf = false;
    struct Place
    {
        qsizetype insertAfter = 0; // index into lines: the case's answers line, or its header
        QList<qsizetype> expectedLines; // indexes of the lines with expected fields
    };
    QList<Place> places; // one per case
};

// The outcome of reading a cases file: the file, or why it cannot be used.
struct CasesLoad
{
    bool ok = false;
    QString error; // one line for the user, naming the file and, where known, the line
    qint64 line = 0; // 1-based line of the fault; 0 when no line applies
    CasesFile file;
};

// Parses a cases file. A file whose first character other than blanks and line ends is "{" is
// JSON, every other one the text format. fileName only names the file in messages.
CasesLoad ParseCases(const QByteArray &bytes, const QString &fileName);
CasesLoad ReadCases(const QString &path);

// What one consultation gave, in the fields a case can expect.
struct CaseResult
{
    QString value;
    QString comment;
    QStringList explanations;
    QString error; // when the consultation could not be run; the fields are empty then
};

// The cases file with every case's expected fields replaced by its result (results[i] for
// cases[i]), in the file's own format.
QByteArray RecordCases(const CasesFile &file, const QList<CaseResult> &results);

// The cases file with one more case at its end, in the file's own format: a text file keeps all
// its lines and gets the case's lines behind them, after an empty line; a JSON file is written
// anew, every case with the fields it has. A file read from nothing (no lines, no cases) becomes
// a text file of the one case.
QByteArray AppendCase(const CasesFile &file, const TestCase &testCase);

// A goal value's text as a cases file holds it: NumToText's text without the sign blank and
// with a zero before a leading point (" .75" gives "0.75", "-.25" gives "-0.25").
QString CaseValueText(float value);

// A text as reports show it: between « and », with line ends, tabs, other control characters
// and backslashes written as escapes, so that one text stays on one line.
QString ShownText(const QString &text);

} // namespace orvik
