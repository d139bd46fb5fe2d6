// SPDX-License-Identifier: MIT
#pragma once

// Taking the decoded session file apart into its fields. Private to the session reader.

#include "SessionFields.h"
#include "SharedText.h"

#include <QString>
#include <QStringView>

namespace orvik::sessionfile {

enum class FieldStatus { Ok, EndOfFile, UnclosedQuote };

// Walks the decoded file field by field, keeping the 1-based line on which each field begins.
class FieldReader
{
public:
    FieldReader(SharedText &text, FieldBreaks breaks)
        : m_text(text)
        , m_data(text.data())
        , m_size(text.size())
        , m_commas(breaks == FieldBreaks::CommasAndLineEnds)
    { }

    FieldStatus next(QString &field);

    qint64 fieldLine() const { return m_fieldLine; }

    // How the last field was taken: blanks skipped in front of it, whether it was quoted, and
    // what stood behind its closing quote.
    qsizetype skipped() const { return m_skipped; }
    bool quoted() const { return m_quoted; }
    QStringView dropped() const
    {
        return { m_data + m_droppedBegin, m_droppedEnd - m_droppedBegin };
    }
    // Whether a comma ended the last field, or the one before it.
    bool endedAtComma() const { return m_endedAtComma; }
    bool afterComma() const { return m_afterComma; }

    // The line of the first character from here on that is neither a blank nor a line end; 0
    // when only such characters are left.
    qint64 nextContentLine() const;

private:
    // CR LF is one line end; a lone CR or a lone LF is one as well. Once a field, so inline.
    void consumeDelimiter()
    {
        if (m_pos == m_size)
            return;
        const QChar c = m_data[m_pos++];
        m_endedAtComma = c == Comma;
        if (c == CR) {
            if (m_pos < m_size && m_data[m_pos] == LF)
                ++m_pos;
            ++m_line;
        } else if (c == LF) {
            ++m_line;
        }
    }
    void countLineEnds(qsizetype begin, qsizetype end);

    SharedText &m_text;
    QChar *m_data;
    qsizetype m_size;
    bool m_commas;
    bool m_endedAtComma = false;
    bool m_afterComma = false;
    qsizetype m_pos = 0;
    qint64 m_line = 1;
    qint64 m_fieldLine = 1;
    qsizetype m_skipped = 0;
    bool m_quoted = false;
    qsizetype m_droppedBegin = 0;
    qsizetype m_droppedEnd = 0;
};

} // namespace orvik::sessionfile
