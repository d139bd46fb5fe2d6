// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace orvik {

// The number at the start of a text, as rule weights and value weights are read: blanks, tabs
// and line feeds are ignored wherever they stand; an optional sign, digits with at most one "."
// and an optional exponent ("E" or "e", a sign, digits); "&H" and "&O" start hexadecimal and
// octal whole numbers. Reading stops at the first character that cannot continue the number;
// no digit gives 0. Out of the double range gives an infinity or 0.
double LeadingNumber(QStringView text);

// acc + weight computed in double precision and rounded once to single precision. Sums beyond
// the single-precision range become infinities, as IEEE rounding gives them, never undefined
// behaviour.
float AddToSingle(float acc, double weight);

// The nearest single-precision value to a double, saturating to the infinities.
float ToSingle(double value);

// An integer with its sign position: "-" for negatives, one blank otherwise (" 12", "-3").
QString NumToText(qint64 value);

// A single-precision value at 7 significant digits with its sign position: " 2.5", "-.25",
// " 0", " 3.3". Values that round to 1E+07 or more, or to less than 1E-04, in magnitude take
// the exponent form " 1E+07", " 1.234568E+20", "-1E-05". Infinities are written " Infinity"
// and "-Infinity", not-a-number " NaN".
QString NumToText(float value);

} // namespace orvik
