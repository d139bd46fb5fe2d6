// SPDX-License-Identifier: MIT
// The session file's writer: the knowledge base as the bytes of its file.
#include "CodePage.h"
#include "SessionFields.h"
#include "SessionFile.h"

#include <algorithm>
#include <iterator>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

using namespace sessionfile;

namespace {

bool breaksField(QChar c)
{
    return c == Comma || c == CR || c == LF;
}

// A text that the reader gives back as itself when written plainly: leading blanks would be
// skipped, a leading quote would open a quoted field, and commas and line ends split fields.
bool readsBackPlain(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (text.front() == Blank || text.front() == Quote)
        return false;
    return std::none_of(text.begin(), text.end(), breaksField);
}

// The same question for a 50-character goal field, which the reader fills up with blanks
// again: a field of blanks only reads back as itself although it begins with a blank.
bool fixedReadsBackPlain(QStringView text)
{
    for (QChar c : text) {
        if (breaksField(c))
            return false;
    }
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == Blank)
        ++first;
    if (first == text.size())
        return true;
    return first == 0 && text.front() != Quote;
}

class Writer
{
public:
    Writer(QString &out, SaveReport &report)
        : m_out(out)
        , m_report(report)
    { }

    void text(QStringView text) { field(text, readsBackPlain(text)); }
    void fixed(QStringView text) { field(text, fixedReadsBackPlain(text)); }
    void number(qsizetype n)
    {
        m_out.append(QChar(Blank));
        m_out.append(QString::number(n));
        m_out.append(QChar(Blank));
        endLine();
    }

private:
    // Texts the plain layout cannot carry go between double quotes, which the reader takes
    // verbatim up to the next quote; any quote of the text itself would end the field early and
    // shift every later one, so it is written as the closing typographic quote.
    void field(QStringView text, bool plain)
    {
        // The reader would take the file's first bytes for UTF-8's byte-order mark.
        if (plain && m_out.isEmpty() && BeginsAsUtf8Mark(text))
            plain = false;
        if (plain) {
            m_out.append(text);
        } else {
            m_out.append(QChar(Quote));
            for (QChar c : text) {
                if (c == Quote) {
                    m_out.append(QChar(QuoteStandIn));
                    ++m_report.replacedQuotes;
                } else {
                    m_out.append(c);
                }
            }
            m_out.append(QChar(Quote));
        }
        endLine();
    }

    void endLine() { m_out.append(u"\r\n"); }

    QString &m_out;
    SaveReport &m_report;
};

// Calls visit(home, index) for every record of kb's file, in file order: index is the 1-based
// entry of a list's record, the number of entries for a count and 0 for the others.
template<typename Visit>
void forEachRecord(const KnowledgeBase &kb, Visit &&visit)
{
    for (size_t at = 0; at < std::size(RecordOrder); ++at) {
        const FieldHome &home = HomeOf(RecordOrder[at]);
        if (home.form != RecordForm::Count) {
            visit(home, 0);
            continue;
        }
        const qsizetype entries = EntryCount(kb, home.entries);
        visit(home, entries);
        const std::span<const FieldHome *const> entry = EntryRecords(at);
        for (qsizetype k = 1; k <= entries; ++k) {
            for (const FieldHome *record : entry)
                visit(*record, k);
        }
        at += entry.size();
    }
}

qsizetype estimatedLength(const KnowledgeBase &kb)
{
    // Each line gets its CR LF and room for a pair of quotes; a count has at most 7 characters.
    constexpr qsizetype perLine = 4;
    constexpr qsizetype countLength = 7;
    qsizetype n = 0;
    forEachRecord(kb, [&](const FieldHome &home, qsizetype k) {
        switch (home.form) {
        case RecordForm::Text:
        case RecordForm::Fixed:
            n += home.text(kb, k).size();
            break;
        case RecordForm::Marker:
            n += home.marker.size();
            break;
        case RecordForm::Count:
            n += countLength;
            break;
        }
        n += perLine;
    });
    return n;
}

// Makes bytes that would pass for UTF-8 fail it where the reader never looks: the end marker
// goes between quotes, and behind them stands a word of Cyrillic letters, two of which side by
// side UTF-8 cannot hold in the code page. What follows a closing quote is dropped, so the
// marker still reads as itself for the tools that look at it.
void markCodePage(QByteArray &bytes)
{
    const QByteArray end = EncodedText(EndMarker.toString() + u"\r\n"_s);
    Q_ASSERT(bytes.endsWith(end));
    bytes.chop(end.size());
    bytes += EncodedText(QChar(Quote) + EndMarker.toString()
                         + QChar(Quote)
                         // data: the code-page marker is part of the file, read back by the reader
                         + u" кодировка Windows-1251\r\n"_s);
    Q_ASSERT(ReadingOf(bytes) == SessionReading::CodePage);
}

} // namespace

bool WrittenInQuotes(QStringView text, bool fixed)
{
    return fixed ? !fixedReadsBackPlain(text) : !readsBackPlain(text);
}

QByteArray SessionBytes(const KnowledgeBase &kb, SaveReport *report)
{
    SaveReport local;
    SaveReport &r = report ? *report : local;
    r.unencodable = 0;
    r.replacedQuotes = 0;

    QString content;
    content.reserve(estimatedLength(kb));
    Writer w(content, r);
    forEachRecord(kb, [&](const FieldHome &home, qsizetype k) {
        switch (home.form) {
        case RecordForm::Text:
            w.text(home.text(kb, k));
            break;
        case RecordForm::Fixed:
            w.fixed(home.text(kb, k));
            break;
        case RecordForm::Marker:
            w.text(home.marker);
            break;
        case RecordForm::Count:
            w.number(k);
            break;
        }
    });

    r.unencodable = ReplaceLacking(content);
    QByteArray bytes = EncodedText(content);
    if (ReadingOf(bytes) != SessionReading::CodePage)
        markCodePage(bytes);
    return bytes;
}

} // namespace orvik
