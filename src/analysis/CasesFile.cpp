// SPDX-License-Identifier: MIT
#include "CasesSyntax.h"

#include "model/Numbers.h"
#include "session/FileError.h"
#include "session/FileRead.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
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
        return QCoreApplication::translate(
                   "CasesFile",
                   "значение «%1» записано не так, как его показывает программа: число с точкой, "
                   "например 0.75, -1 или 1.192093E-08")
            .arg(text);
    }
    // Beyond the single-precision range the goal value is an infinity, which is written so.
    const double number = valueNumber(text);
    if (std::isfinite(number) && std::fabs(number) > double(std::numeric_limits<float>::max())) {
        return QCoreApplication::translate(
                   "CasesFile",
                   "значение «%1» больше, чем бывает значение цели (по модулю не больше "
                   "3.402823E+38; бесконечность пишется Infinity или -Infinity)")
            .arg(text);
    }
    return std::nullopt;
}

CasesLoad failAt(const QString &fileName, qint64 line, const QString &what)
{
    CasesLoad load;
    load.line = line;
    load.error = line > 0
        //: %1 is the cases file's name, %2 the line, %3 what is wrong.
        ? QCoreApplication::translate("CasesFile", "Файл случаев «%1», строка %2: %3.")
              .arg(fileName, QString::number(line), what)
        : QCoreApplication::translate("CasesFile", "Файл случаев «%1»: %2.").arg(fileName, what);
    return load;
}

std::optional<std::pair<qsizetype, qsizetype>>
firstRepeatedName(qsizetype count, const std::function<size_t(qsizetype)> &hashOf,
                  const std::function<QString(qsizetype)> &nameOf)
{
    // The cases by the hash of their name, in their order where hashes agree: only those are
    // compared, case by case, with the first of each name among them.
    std::vector<std::pair<quint32, quint32>> byHash(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const size_t hash = hashOf(i);
        byHash[size_t(i)] = { quint32(hash ^ (quint64(hash) >> 32)), quint32(i) };
    }
    std::sort(byHash.begin(), byHash.end());
    std::optional<std::pair<qsizetype, qsizetype>> first;
    std::vector<std::pair<qsizetype, QString>> names; // the first case of each name in a run
    for (size_t run = 0; run < byHash.size();) {
        size_t end = run + 1;
        while (end < byHash.size() && byHash[end].first == byHash[run].first)
            ++end;
        if (end - run > 1) {
            names.clear();
            for (size_t k = run; k < end; ++k) {
                const auto i = qsizetype(byHash[k].second);
                QString name = nameOf(i);
                const auto same = std::find_if(names.begin(), names.end(), [&](const auto &seen) {
                    return seen.second == name;
                });
                if (same == names.end())
                    names.emplace_back(i, std::move(name));
                else if (!first || i < first->first)
                    first = std::pair { i, same->first };
            }
        }
        run = end;
    }
    return first;
}

LineWriter::LineWriter(bool crlf, bool byteOrderMark)
    : m_end(crlf ? QByteArrayView("\r\n") : QByteArrayView("\n"))
{
    if (byteOrderMark)
        m_bytes = "\xEF\xBB\xBF";
}

void LineWriter::add(QStringView line)
{
    if (!m_first)
        m_bytes += m_end;
    m_first = false;
    m_bytes += line.toUtf8();
}

namespace {

// UTF-8 is read a piece of about this many bytes at a time where only whether it is UTF-8 matters.
constexpr qsizetype DecodedPiece = qsizetype(1) << 20;

// Where a piece of UTF-8 that starts at from and is about DecodedPiece long may end: before a
// byte that begins a character, so that each piece decodes as its part of the whole does (four
// continuation bytes in a row are no UTF-8, wherever the piece ends).
qsizetype pieceEnd(const QByteArray &bytes, qsizetype from)
{
    const qsizetype end = std::min(bytes.size(), from + DecodedPiece);
    for (qsizetype at = end; at > end - 4 && at > from; --at) {
        if (at == bytes.size() || (uchar(bytes.at(at)) & 0xC0) != 0x80)
            return at;
    }
    return end;
}

// Whether bytes are UTF-8, read a piece at a time as one decoding of the whole would read them
// (a byte-order mark dropped at the start only); sets json when the text's first character
// other than blanks is "{".
bool isUtf8(const QByteArray &bytes, bool &json)
{
    json = false;
    bool found = false;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype end = pieceEnd(bytes, from);
        QStringDecoder decoder(QStringDecoder::Utf8,
                               from == 0 ? QStringDecoder::Flag::Stateless
                                         : QStringDecoder::Flag::Stateless
                                       | QStringDecoder::Flag::ConvertInitialBom);
        const QString piece = decoder.decode(QByteArrayView(bytes).sliced(from, end - from));
        if (decoder.hasError())
            return false;
        if (!found) {
            const QStringView start = QStringView(piece).trimmed();
            found = !start.isEmpty();
            json = start.startsWith(u'{');
        }
        from = end;
    }
    return true;
}

// Parses the bytes of a cases file. JSON is kept as its bytes, the text syntax as its text, and
// the bytes go once it is decoded.
CasesLoad parseCases(QByteArray bytes, const QString &fileName)
{
    Q_ASSERT(bytes.size() <= MaxReadFileSize);
    // The decoder drops a byte-order mark; --record writes it back if the file had one.
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    bool json = false;
    if (!isUtf8(bytes, json))
        return failAt(fileName, 0,
                      QCoreApplication::translate("CasesFile", "он не в кодировке UTF-8"));
    CasesLoad load;
    if (json) {
        load = parseJson(std::move(bytes), byteOrderMark ? 3 : 0, fileName);
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes);
        bytes = QByteArray();
        load = parseText(std::move(text), fileName);
    }
    load.file.byteOrderMark = byteOrderMark;
    return load;
}

} // namespace

} // namespace cases

using namespace cases;

CaseList::CaseList(std::shared_ptr<const Source> source)
    : m_source(std::move(source))
{ }

qsizetype CaseList::size() const
{
    return m_source ? qsizetype(m_source->marks.size()) : 0;
}

TestCase CaseList::at(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < size());
    return m_source->format == CasesFormat::Json ? jsonCase(*m_source, i) : textCase(*m_source, i);
}

QByteArray AppendCase(const CasesFile &file, const TestCase &testCase)
{
    return file.format == CasesFormat::Json ? appendJson(file, testCase)
                                            : appendText(file, testCase);
}

CasesLoad ParseCases(const QByteArray &bytes, const QString &fileName)
{
    return parseCases(bytes, fileName);
}

CasesLoad ReadCases(const QString &path)
{
    FileRead file = ReadWholeFile(path);
    if (!file.ok()) {
        const QString what = file.failure == FileRead::Failure::Open
            ? QCoreApplication::translate("CasesFile", "не удалось открыть: ")
            : QCoreApplication::translate("CasesFile", "не удалось прочитать: ");
        return failAt(path, 0, what + file.reason);
    }
    try {
        return parseCases(std::move(file.bytes), path);
    } catch (const std::bad_alloc &) {
        return failAt(path, 0,
                      QCoreApplication::translate("CasesFile", "не удалось прочитать: ")
                          + SystemErrorReason(ENOMEM));
    }
}

QString CaseValueText(float value)
{
    return canonicalValue(NumToText(value).trimmed());
}

QString ShownText(const QString &text)
{
    //: A case's name or a text of a case, quoted in a report.
    return QCoreApplication::translate("CasesFile", "«%1»").arg(escaped(text, false));
}

struct CasesRecorder::State
{
    explicit State(const CasesFile &file)
        : file(file)
        , lines(file.crlf, file.byteOrderMark)
    { }

    CasesFile file;
    qsizetype next = 0;
    LineWriter lines; // the text syntax
    QByteArray json;
};

CasesRecorder::CasesRecorder(const CasesFile &file)
    : m_state(std::make_unique<State>(file))
{
    if (file.format == CasesFormat::Json)
        m_state->json = recordJsonStart();
    else
        recordTextStart(file, m_state->lines);
}

CasesRecorder::~CasesRecorder() = default;

void CasesRecorder::add(const CaseResult &result)
{
    State &state = *m_state;
    Q_ASSERT(state.next < state.file.cases.size());
    if (state.file.format == CasesFormat::Json)
        recordJsonCase(state.file, state.next, result, state.json);
    else
        recordTextCase(state.file, state.next, result, state.lines);
    ++state.next;
}

QByteArray CasesRecorder::finish()
{
    State &state = *m_state;
    Q_ASSERT(state.next == state.file.cases.size());
    if (state.file.format == CasesFormat::Json)
        return recordJsonEnd(std::move(state.json));
    return state.lines.take();
}

} // namespace orvik
