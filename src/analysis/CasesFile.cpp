// SPDX-License-Identifier: MIT
#include "CasesSyntax.h"

#include "model/Numbers.h"
#include "session/FileError.h"
#include "session/FileRead.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>
#include <limits>
#include <new>

using namespace Qt::StringLiterals;

namespace orvik {

namespace cases {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

QString escaped(const QString &text, bool quote)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        case u'"':
            out += quote ? u"\\\""_s : u"\""_s;
            break;
        default:
            if (isControl(c))
                out += u"\\u%1"_s.arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out;
}

namespace {

// The shape of NumToText's texts, with the zero before the point optional and any number of
// digits.
bool isValueText(const QString &text)
{
    static const QRegularExpression shape(
        uR"(^(-?(\d+(\.\d*)?|\.\d+)([Ee][+-]?\d+)?|-?Infinity|NaN)$)"_s);
    return shape.match(text).hasMatch();
}

} // namespace

QString canonicalValue(const QString &text)
{
    if (text.startsWith(u'.'))
        return u'0' + text;
    if (text.startsWith(u"-."))
        return u"-0"_s + text.sliced(1);
    return text;
}

double valueNumber(const QString &text)
{
    if (text == u"Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == u"-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (text == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    return QLocale::c().toDouble(text);
}

std::optional<QString> valueError(const QString &text)
{
    if (!isValueText(text)) {
        return u"значение «%1» записано не так, как его показывает программа: число с точкой, "
               u"например 0.75, -1 или 1.192093E-08"_s.arg(text);
    }
    // Beyond the single-precision range the goal value is an infinity, which is written so.
    const double number = valueNumber(text);
    if (std::isfinite(number) && std::fabs(number) > double(std::numeric_limits<float>::max())) {
        return u"значение «%1» больше, чем бывает значение цели (по модулю не больше "
               u"3.402823E+38; бесконечность пишется Infinity или -Infinity)"_s.arg(text);
    }
    return std::nullopt;
}

CasesLoad failAt(const QString &fileName, qint64 line, const QString &what)
{
    CasesLoad load;
    load.line = line;
    load.error = line > 0
        ? u"Файл случаев «%1», строка %2: %3."_s.arg(fileName, QString::number(line), what)
        : u"Файл случаев «%1»: %2."_s.arg(fileName, what);
    return load;
}

} // namespace cases

using namespace cases;

QByteArray AppendCase(const CasesFile &file, const TestCase &testCase)
{
    return file.format == CasesFormat::Json ? appendJson(file, testCase)
                                            : appendText(file, testCase);
}

CasesLoad ParseCases(const QByteArray &bytes, const QString &fileName)
{
    // The decoder drops a byte-order mark; --record writes it back if the file had one.
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return failAt(fileName, 0, u"он не в кодировке UTF-8"_s);
    const QStringView start = QStringView(text).trimmed();
    CasesLoad load = start.startsWith(u'{')
        ? parseJson(bytes.sliced(byteOrderMark ? 3 : 0), fileName)
        : parseText(text, fileName);
    load.file.byteOrderMark = byteOrderMark;
    return load;
}

CasesLoad ReadCases(const QString &path)
{
    FileRead file = ReadWholeFile(path);
    if (!file.ok()) {
        const QString what = file.failure == FileRead::Failure::Open ? u"не удалось открыть: "_s
                                                                     : u"не удалось прочитать: "_s;
        return failAt(path, 0, what + file.reason);
    }
    try {
        const QByteArray bytes = std::move(file.bytes);
        return ParseCases(bytes, path);
    } catch (const std::bad_alloc &) {
        return failAt(path, 0, u"не удалось прочитать: "_s + SystemErrorReason(ENOMEM));
    }
}

QString CaseValueText(float value)
{
    return canonicalValue(NumToText(value).trimmed());
}

QString ShownText(const QString &text)
{
    return u'«' + escaped(text, false) + u'»';
}

QByteArray RecordCases(const CasesFile &file, const QList<CaseResult> &results)
{
    Q_ASSERT(results.size() == file.cases.size());
    return file.format == CasesFormat::Json ? recordJson(file, results) : recordText(file, results);
}

} // namespace orvik
