// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/check/CheckText.h"

#include "model/ES.h"
#include "session/SessionFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// A comma that the program's reading of a session file takes as the end of a field: a text
// written without quotes ends there, and every later record lands one place further on. The
// check names each as what it is, the explanation of a consultation says that it follows the
// program's reading all the same.
struct CommaSplit
{
    qint64 line = 0; // where the field begins
    FieldPlace place; // the field the comma stands in, as the author meant the file
    QString text; // that field's text as meant
    bool behindQuote = false; // the field was quoted, the comma stands behind its closing quote
};

// The commas that split fields when the program reads a file, found on the author's reading of
// it (one record per line: meant and meantLines). In file order.
QList<CommaSplit> FindCommaSplits(const ES &meant, const SessionLines &meantLines);

// What the program made of a line: its records, in order, each as "«текст» как условие правила
// 3" ("«…» как метку GOAL" for the marker).
QStringList SplitRecords(const SessionLines &readLines, qint64 line);

// A comma split, as the explanation of a consultation tells it.
struct CommaSplitNote
{
    qint64 line = 0;
    QString where; // "в условии правила «р3»", as the author meant the file
    QStringList records; // SplitRecords of the line
    // The record the program read first on the line, which the comma ends.
    SessionField field = SessionField::Name;
    qsizetype index = 0;
};

// The comma splits of the file at es.SessionPath, when the program's reading of it holds exactly
// es's records (es was loaded from it and not changed since); empty otherwise, and for a file
// that cannot be read.
QList<CommaSplitNote> CommaSplitsOfFile(const ES &es);

// The same for the bytes of a file and the knowledge base loaded from them.
QList<CommaSplitNote> CommaSplitsOfBytes(const ES &es, const QByteArray &bytes);

} // namespace orvik
