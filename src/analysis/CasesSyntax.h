// SPDX-License-Identifier: MIT
#pragma once

// What the two syntaxes of the cases file share, and each one's reader and writers, for the
// cases file's own files (CasesFile.cpp, CasesText.cpp, CasesJson.cpp) and TestCases.cpp.

#include "CasesFile.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace orvik::cases {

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

// The text syntax: "поле: значение" lines.
CasesLoad parseText(const QString &text, const QString &fileName);
QByteArray recordText(const CasesFile &file, const QList<CaseResult> &results);
QByteArray appendText(const CasesFile &file, const TestCase &testCase);

// JSON.
CasesLoad parseJson(const QByteArray &bytes, const QString &fileName);
QByteArray recordJson(const CasesFile &file, const QList<CaseResult> &results);
QByteArray appendJson(const CasesFile &file, const TestCase &added);

} // namespace orvik::cases
