// SPDX-License-Identifier: MIT
#include "FieldScan.h"

#include "model/Simd.h"

#include <bit>

namespace orvik::sessionfile {

namespace {

// The first position from `from` whose character is a field's break (a comma when commas
// break fields, a CR or an LF), or size. Eight characters at a time where the processor can:
// Qt has no search for any of three characters, and a character at a time reads the largest
// file about a fifth slower.
qsizetype breakFrom(const QChar *data, qsizetype from, qsizetype size, bool commas)
{
    qsizetype i = from;
#if defined(ORVIK_USE_SSE2)
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    const __m128i comma = _mm_set1_epi16(short(commas ? u',' : u'\r'));
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i hit
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)),
                           _mm_cmpeq_epi16(v, comma));
        if (const auto mask = unsigned(_mm_movemask_epi8(hit)); mask != 0)
            return i + std::countr_zero(mask) / 2;
    }
#endif
    for (; i < size; ++i) {
        const QChar c = data[i];
        if (c == CR || c == LF || (commas && c == Comma))
            return i;
    }
    return size;
}

// The first position from `from` whose character is a double quote, or size. Qt's search for
// one character is vectorised already; only quoted fields come here.
qsizetype quoteFrom(const QChar *data, qsizetype from, qsizetype size)
{
    const qsizetype at = QStringView(data, size).indexOf(QChar(Quote), from);
    return at < 0 ? size : at;
}

} // namespace

FieldStatus FieldReader::next(QString &field)
{
    const qsizetype start = m_pos;
    while (m_pos < m_size && m_data[m_pos] == Blank)
        ++m_pos;
    m_skipped = m_pos - start;
    m_afterComma = m_endedAtComma;
    m_endedAtComma = false;
    m_quoted = false;
    m_droppedBegin = m_droppedEnd = 0;
    m_fieldLine = m_line;
    if (m_pos == m_size)
        return FieldStatus::EndOfFile;

    if (m_data[m_pos] == Quote) {
        m_quoted = true;
        const qsizetype begin = m_pos + 1;
        const qsizetype end = quoteFrom(m_data, begin, m_size);
        if (end == m_size)
            return FieldStatus::UnclosedQuote;
        field = m_text.slice(begin, end - begin);
        countLineEnds(begin, end);
        // Whatever stands between the closing quote and the end of the field is dropped:
        // our writer puts the line end right behind the quote, and a quoted field with
        // something glued to it can only come from another hand, which meant the quoted
        // part as the value.
        m_pos = breakFrom(m_data, end + 1, m_size, m_commas);
        m_droppedBegin = end + 1;
        m_droppedEnd = m_pos;
        consumeDelimiter();
        m_data[end] = QChar(u'\0'); // the closing quote, read
        return FieldStatus::Ok;
    }

    const qsizetype begin = m_pos;
    m_pos = breakFrom(m_data, m_pos, m_size, m_commas);
    const qsizetype end = m_pos;
    field = m_text.slice(begin, end - begin);
    consumeDelimiter();
    if (end < m_size)
        m_data[end] = QChar(u'\0'); // the comma or line end, read
    return FieldStatus::Ok;
}

qint64 FieldReader::nextContentLine() const
{
    qint64 line = m_line;
    for (qsizetype i = m_pos; i < m_size; ++i) {
        const QChar c = m_data[i];
        if (c == LF) {
            ++line;
        } else if (c == CR) {
            ++line;
            if (i + 1 < m_size && m_data[i + 1] == LF)
                ++i;
        } else if (c != Blank) {
            return line;
        }
    }
    return 0;
}

void FieldReader::countLineEnds(qsizetype begin, qsizetype end)
{
    for (qsizetype i = begin; i < end; ++i) {
        if (m_data[i] == LF) {
            ++m_line;
        } else if (m_data[i] == CR) {
            ++m_line;
            if (i + 1 < end && m_data[i + 1] == LF)
                ++i;
        }
    }
}

} // namespace orvik::sessionfile
