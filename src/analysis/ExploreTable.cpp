// SPDX-License-Identifier: MIT
#include "ExploreTable.h"

#include "model/Numbers.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace orvik {

QByteArray CsvField(const QString &text)
{
    // Blanks at either end force quotes too, as does any separator, quote or line break inside.
    const bool quote = text.contains(u';') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r')
        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text.toUtf8();
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b".
    quoted.replace(u"\""_s, u"\"\""_s);
    return '"' + quoted.toUtf8() + '"';
}

// Builds the header and, for each goal kind, the fixed end of a row, so that write() only appends
// bytes. The header stays in the buffer until the first flush.
ExploreTable::ExploreTable(const ES &es, const QString &path, const WriteDeviceWrap &wrap)
    : m_file(path, wrap)
{
    for (GoalKind kind :
         { GoalKind::Minus, GoalKind::Zero, GoalKind::Plus, GoalKind::None, GoalKind::TooLarge }) {
        //: The range column of the explore table: which goal comment the goal value chose.
        static constexpr const char *Names[] = {
            QT_TRANSLATE_NOOP("ExploreTable", "минус"),
            QT_TRANSLATE_NOOP("ExploreTable", "ноль"),
            QT_TRANSLATE_NOOP("ExploreTable", "плюс"),
            QT_TRANSLATE_NOOP("ExploreTable", "нет"),
            QT_TRANSLATE_NOOP("ExploreTable", "выводов слишком много"),
        };
        const FixedText *comment = GoalKindComment(es, kind);
        // The kind's number indexes both Names and m_tails, so the order of Names must follow the
        // enum. A kind without a comment still gets its empty last field.
        m_tails[size_t(kind)] = ';'
            + CsvField(QCoreApplication::translate("ExploreTable", Names[size_t(kind)])) + ';'
            + (comment ? CsvField(comment->unpadded()) : QByteArray()) + "\r\n";
    }
    // The byte-order mark has to be the first bytes of the file, ahead of the header.
    m_buffer = "\xEF\xBB\xBF";
    const qsizetype positions = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    for (qsizetype p = 1; p <= positions; ++p)
        m_buffer += CsvField(es.VarList.at(p).VarName()) + ';';
    m_buffer += CsvField(QCoreApplication::translate("ExploreTable", "Значение цели")) + ';'
        + CsvField(QCoreApplication::translate("ExploreTable", "Диапазон")) + ';'
        + CsvField(QCoreApplication::translate("ExploreTable", "Рекомендация")) + "\r\n";
}

bool ExploreTable::write(const ExploreRow &row)
{
    for (const qint16 answer : row.answers) {
        // One character per answer, which holds only for values 0 to 9.
        m_buffer += char('0' + answer);
        m_buffer += ';';
    }
    // The tail starts with its own semicolon, so skipping the value leaves an empty field and the
    // columns stay aligned.
    if (row.kind != GoalKind::TooLarge)
        m_buffer += NumToText(row.value).trimmed().toLatin1();
    m_buffer += m_tails[size_t(row.kind)];
    // Below FlushSize the row is only buffered, so a write failure can surface rows later or in
    // commit().
    return m_buffer.size() < FlushSize || flush();
}

bool ExploreTable::flush()
{
    const bool ok = m_file.write(m_buffer);
    m_buffer.clear();
    return ok;
}

} // namespace orvik
