// SPDX-License-Identifier: MIT
#include "Numbers.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

bool isIgnored(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int digitValue(char16_t c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    return v < base ? v : -1;
}

// "&H1F" and "&O17": whole numbers in hexadecimal or octal digits. Long digit runs simply grow
// towards infinity in double arithmetic.
double radixNumber(const std::u16string &s, int base)
{
    double value = 0;
    for (size_t i = 2; i < s.size(); ++i) {
        const int d = digitValue(s[i], base);
        if (d < 0)
            break;
        value = value * base + d;
    }
    return value;
}

// The digits and the one "." at position i on, copied in ASCII; i ends behind them.
std::string readMantissa(const std::u16string &s, size_t &i)
{
    std::string mantissa;
    bool sawPoint = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            mantissa.push_back(char(s[i]));
        } else if (s[i] == u'.' && !sawPoint) {
            sawPoint = true;
            mantissa.push_back('.');
        } else {
            break;
        }
    }
    return mantissa;
}

// "E" or "e", an optional sign and at least one digit at position i; 0 when there is none, and
// then i stays where it was.
long long readExponent(const std::u16string &s, size_t &i)
{
    if (i >= s.size() || (s[i] != u'E' && s[i] != u'e'))
        return 0;
    size_t j = i + 1;
    const bool negative = j < s.size() && s[j] == u'-';
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
        ++j;
    if (j >= s.size() || !isDigit(s[j]))
        return 0;
    long long exponent = 0;
    for (; j < s.size() && isDigit(s[j]); ++j) {
        // Saturate: an exponent this large is out of range either way.
        if (exponent < 1000000)
            exponent = exponent * 10 + (s[j] - u'0');
    }
    i = j;
    return negative ? -exponent : exponent;
}

// The value of mantissa times ten to the exponent, read by std::from_chars, which takes "." as
// the point whatever the locale. Beyond the double range: infinity or 0.
double decimalValue(const std::string &mantissa, long long exponent)
{
    const std::string number = mantissa + 'e' + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc::result_out_of_range)
        return value;
    // The decimal exponent of the first significant digit tells overflow from underflow.
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    const long long lead
        = first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
    return lead + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

double LeadingNumber(QStringView text)
{
    // Blanks, tabs and line feeds do not count anywhere, so "1 000" reads as 1000.
    std::u16string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (!isIgnored(c.unicode()))
            s.push_back(c.unicode());
    }

    if (s.size() >= 2 && s[0] == u'&') {
        if (s[1] == u'H' || s[1] == u'h')
            return radixNumber(s, 16);
        if (s[1] == u'O' || s[1] == u'o')
            return radixNumber(s, 8);
    }

    size_t i = 0;
    const bool negative = !s.empty() && s[0] == u'-';
    if (!s.empty() && (s[0] == u'+' || s[0] == u'-'))
        ++i;
    const std::string mantissa = readMantissa(s, i);
    if (mantissa.find_first_of("0123456789") == std::string::npos)
        return 0.0;
    const double value = decimalValue(mantissa, readExponent(s, i));
    return negative ? -value : value;
}

float ToSingle(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    // Round to nearest as the hardware would, but without the undefined out-of-range cast:
    // beyond FLT_MAX plus half its last step the value rounds to infinity.
    constexpr double halfStep = 0x1p103;
    constexpr double overflow = double(FLT_MAX) + halfStep;
    if (value >= overflow)
        return std::numeric_limits<float>::infinity();
    if (value <= -overflow)
        return -std::numeric_limits<float>::infinity();
    if (value > double(FLT_MAX))
        return FLT_MAX;
    if (value < -double(FLT_MAX))
        return -FLT_MAX;
    return static_cast<float>(value);
}

float AddToSingle(float acc, double weight)
{
    return ToSingle(double(acc) + weight);
}

QString NumToText(qint64 value)
{
    QString text = QString::number(value);
    if (value >= 0)
        text.prepend(u' ');
    return text;
}

QString NumToText(float value)
{
    if (std::isnan(value))
        return u" NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u" Infinity"_s : u"-Infinity"_s;
    if (value == 0.0f)
        return u" 0"_s;

    // Seven significant digits of the exact binary value, rounded once: "d.dddddde±x".
    std::array<char, 64> buf {};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(double(value)),
                                   std::chars_format::scientific, 6);
    const std::string sci(buf.data(), res.ptr);
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2); // 7 digits
    const int exponent = std::stoi(sci.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string body;
    if (exponent >= 7 || exponent < -4) {
        body = digits.substr(0, 1);
        if (digits.size() > 1)
            body += '.' + digits.substr(1);
        const int absExp = std::abs(exponent);
        body += exponent < 0 ? "E-" : "E+";
        if (absExp < 10)
            body += '0';
        body += std::to_string(absExp);
    } else if (exponent >= 0) {
        const size_t intDigits = size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            body = digits + std::string(intDigits - digits.size(), '0');
        } else {
            body = digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    } else {
        // Below 1: no zero in front of the point.
        body = '.' + std::string(size_t(-exponent - 1), '0') + digits;
    }
    body.insert(body.begin(), value < 0 ? '-' : ' ');
    return QString::fromLatin1(body.data(), qsizetype(body.size()));
}

} // namespace orvik
