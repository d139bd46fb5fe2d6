// SPDX-License-Identifier: MIT
#pragma once

// The session file's syntax and what the reader needs of the table of records beyond what
// SessionFile.h tells. Private to the session file's reader and writer.

#include "SessionFile.h"

namespace orvik::sessionfile {

// The characters that give the file its shape.
inline constexpr char16_t Blank = u' ';
inline constexpr char16_t Quote = u'"';
inline constexpr char16_t Comma = u',';
inline constexpr char16_t CR = u'\r';
inline constexpr char16_t LF = u'\n';
// Stands for a double quote inside a quoted field, where the quote itself would end the field.
inline constexpr char16_t QuoteStandIn = u'\u201D';

// Where lines keeps the line of a record, for the reader to fill in.
qint64 &LineOf(SessionLines &lines, SessionField field, qsizetype index);

} // namespace orvik::sessionfile
