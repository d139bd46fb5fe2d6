// SPDX-License-Identifier: MIT
// The session file's reader: the decoded file, record by record, into a knowledge base.
#include "SessionReader.h"

#include "CodePage.h"
#include "FieldScan.h"
#include "SessionFields.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <limits>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

using namespace sessionfile;

namespace {

// The reader stops behind the last rule: the end marker and anything behind it are never read.
constexpr size_t ReadRecords = std::size(RecordOrder) - 1;
static_assert(RecordOrder[ReadRecords] == SessionField::End);

// Blanks around, an optional sign, decimal digits and nothing else. Values far beyond any
// limit are held at the limit of the type so that the caller's range check still sees them.
bool parseCount(QStringView text, qint64 &value)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == Blank)
        ++i;
    while (end > i && text.at(end - 1) == Blank)
        --end;
    bool negative = false;
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == end)
        return false;
    constexpr qint64 cap = std::numeric_limits<qint32>::max();
    qint64 v = 0;
    for (; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = qMin(cap, v * 10 + (c - u'0'));
    }
    value = negative ? -v : v;
    return true;
}

// What a field shows in a message: short, on one line.
QString shownText(const QString &field)
{
    constexpr qsizetype maxShown = 40;
    QString shown = field.left(maxShown);
    shown.replace(QChar(CR), QChar(Blank)).replace(QChar(LF), QChar(Blank));
    if (field.size() > maxShown)
        shown.append(u'…');
    return shown;
}

// What the reader expects at a field; the words for a message are made only when it fails.
using Item = SessionField;

class SessionParser
{
public:
    SessionParser(SharedText &text, const QString &fileName, LoadReport &report,
                  SessionLines *lines, FieldBreaks breaks)
        : m_reader(text, breaks)
        , m_fileName(fileName)
        , m_report(report)
        , m_lines(lines)
    { }

    bool text(QString &out, Item item, qint64 k = 0)
    {
        switch (m_reader.next(out)) {
        case FieldStatus::Ok:
            if (m_lines)
                record(out, item, k);
            return true;
        case FieldStatus::EndOfFile:
            return fail(item, k, QCoreApplication::translate("SessionFile", "но файл закончился"));
        case FieldStatus::UnclosedQuote:
            return fail(
                item, k,
                QCoreApplication::translate(
                    "SessionFile", "но поле, начатое кавычкой, не закрыто второй кавычкой"));
        }
        return false;
    }

    // Reads one of the file's own text records into its place in out.
    bool store(KnowledgeBase &out, const FieldHome &home)
    {
        if (!text(m_field, home.info.field))
            return false;
        home.storeFile(out, std::move(m_field));
        return true;
    }

    // Reads count entries of a list, each made of the records given, and appends them to list.
    template<typename Entry>
    bool entries(OrderedList<Entry> &list, qint64 count, std::span<const FieldHome *const> records,
                 Store<Entry> FieldHome::*store)
    {
        list.reserve(qMax<qint64>(count, 0));
        for (qint64 k = 1; k <= count; ++k) {
            Entry entry;
            for (const FieldHome *record : records) {
                if (!text(m_field, record->info.field, k))
                    return false;
                (record->*store)(entry, std::move(m_field));
            }
            list.append(std::move(entry));
        }
        return true;
    }

    bool count(qint64 &out, Item item, qint64 limit)
    {
        if (!text(m_field, item))
            return false;
        if (!parseCount(m_field, out))
            return fail(item, 0, written());
        if (out > limit)
            return fail(item, 0, written(),
                        //: Follows the record expected, "the number of rules": %1 is the largest
                        //: number allowed.
                        QCoreApplication::translate("SessionFile", " не больше %1")
                            .arg(QString::number(limit)));
        return true;
    }

    // Where the records behind the last rule stand, for tools that check a file: the reader
    // itself never looks at them.
    void readEnd()
    {
        if (!m_lines)
            return;
        QString field;
        const FieldStatus status = m_reader.next(field);
        LineOf(*m_lines, RecordOrder[ReadRecords], 0) = m_reader.fieldLine();
        if (status == FieldStatus::EndOfFile)
            return;
        m_lines->hasEnd = true;
        // An unclosed quote takes the rest of the file, which is no marker whatever it holds.
        m_lines->endMarker = status == FieldStatus::Ok ? field : QString(QChar(Quote));
        if (status != FieldStatus::Ok)
            return;
        m_lines->trailing = m_reader.nextContentLine();
        // Whole rules behind the place where reading stops were written but are never read: a
        // count smaller than the rules written, or rules put after the marker.
        // Empty lines at the very end are no records of a rule.
        const bool marked = field == EndMarker;
        qint64 records = marked ? 0 : 1;
        qint64 filled = records;
        while (m_reader.next(field) == FieldStatus::Ok && !(!marked && field == EndMarker)) {
            ++records;
            if (!field.trimmed().isEmpty())
                filled = records;
        }
        m_lines->recordsBehind = filled;
    }

private:
    void record(const QString &field, Item item, qint64 k)
    {
        SessionLines &lines = *m_lines;
        const qint64 line = m_reader.fieldLine();
        if (m_reader.endedAtComma() || m_reader.afterComma())
            lines.splits.append({ item, k, line, field, m_reader.endedAtComma() });
        const SessionFieldInfo &info = FieldInfo(item);
        if (info.owner == SessionFieldInfo::Owner::Variable && k > lines.vars.size())
            lines.vars.append(SessionLines::Var {});
        else if (info.owner == SessionFieldInfo::Owner::Rule && k > lines.rules.size())
            lines.rules.append(SessionLines::Rule {});
        LineOf(lines, item, k) = line;
        if (item == Item::Marker)
            lines.marker = field;
        if (info.inside[0] == '\0')
            return; // the marker and the counts hold no text of the knowledge base

        quint8 treatments = 0;
        QString dropped;
        if (m_reader.quoted()) {
            treatments |= SessionLines::Quoted;
            const QStringView behind = m_reader.dropped();
            if (std::any_of(behind.begin(), behind.end(), [](QChar c) { return c != Blank; })) {
                treatments |= SessionLines::DroppedAfterQuote;
                dropped = behind.toString();
            }
        } else if (m_reader.skipped() > 0 && !field.isEmpty()) {
            treatments |= SessionLines::BlanksSkipped;
        }
        if (info.fixed && field.size() > FixedText::Width)
            treatments |= SessionLines::Cut;
        if (treatments == 0)
            return;
        SessionLines::Note note;
        note.field = item;
        note.index = k;
        note.line = line;
        note.treatments = treatments;
        note.length = field.size();
        note.dropped = std::move(dropped);
        lines.notes.append(std::move(note));
    }

    QString written() const
    {
        //: Follows "expected …, ": %1 is what the line holds.
        return QCoreApplication::translate("SessionFile", "а записано «%1»")
            .arg(shownText(m_field));
    }

    bool fail(Item item, qint64 k, const QString &found, const QString &bound = QString())
    {
        m_report.ok = false;
        m_report.line = m_reader.fieldLine();
        m_report.expected = FieldName(item, k) + bound;
        m_report.reason = u"%1 %2, %3"_s.arg(
            QCoreApplication::translate("SessionFile", FieldInfo(item).expected), m_report.expected,
            found);
        //: %1 is the file's name, %2 the line, %3 what was expected and what was found there.
        m_report.error = QCoreApplication::translate("SessionFile", "Файл «%1», строка %2: %3.")
                             .arg(m_fileName, QString::number(m_report.line), m_report.reason);
        return false;
    }

    FieldReader m_reader;
    const QString &m_fileName;
    LoadReport &m_report;
    SessionLines *m_lines;
    QString m_field;
};

bool parseContent(SessionParser &p, KnowledgeBase &out)
{
    QString ignored;
    for (size_t at = 0; at < ReadRecords; ++at) {
        const SessionField field = RecordOrder[at];
        const FieldHome &home = HomeOf(field);
        switch (home.form) {
        case RecordForm::Text:
        case RecordForm::Fixed:
            if (!p.store(out, home))
                return false;
            break;
        case RecordForm::Marker:
            // Read and thrown away: whatever the line holds is accepted.
            if (!p.text(ignored, field))
                return false;
            break;
        case RecordForm::Count: {
            qint64 entries = 0;
            if (!p.count(entries, field, EntryLimit(home.entries)))
                return false;
            const std::span<const FieldHome *const> records = EntryRecords(at);
            const bool read = home.entries == SessionFieldInfo::Owner::Variable
                ? p.entries(out.VarList, entries, records, &FieldHome::storeVar)
                : p.entries(out.RuleList, entries, records, &FieldHome::storeRule);
            if (!read)
                return false;
            at += records.size();
            break;
        }
        }
    }
    return true;
}

} // namespace

namespace sessionfile {

LoadReport EmptyFileReport(const QString &fileName)
{
    // The create command leaves a zero-byte file until the editor first closes.
    LoadReport report;
    report.line = 1;
    report.expected = FieldName(SessionField::Name);
    //: %1 is "ожидалось" (expected) in the gender of %2, the record expected.
    report.reason = QCoreApplication::translate("SessionFile", "%1 %2, но файл пуст")
                        .arg(QCoreApplication::translate("SessionFile",
                                                         FieldInfo(SessionField::Name).expected),
                             report.expected);
    report.error = QCoreApplication::translate("SessionFile", "Файл «%1», строка 1: %2.")
                       .arg(fileName, report.reason);
    return report;
}

LoadReport ParseText(QString &&text, SessionReading reading, const QString &fileName,
                     KnowledgeBase &out, SessionLines *lines, FieldBreaks breaks)
{
    LoadReport report;
    if (lines) {
        lines->reading = reading;
        lines->looksUtf8 = reading != SessionReading::CodePage;
    }
    SharedText shared(std::move(text));
    SessionParser parser(shared, fileName, report, lines, breaks);
    report.ok = parseContent(parser, out);
    if (report.ok)
        parser.readEnd();
    return report;
}

} // namespace sessionfile

LoadReport ParseSession(const QByteArray &bytes, const QString &fileName, KnowledgeBase &out,
                        SessionLines *lines, FieldBreaks breaks)
{
    out = KnowledgeBase();
    if (lines)
        *lines = SessionLines();
    if (bytes.isEmpty())
        return EmptyFileReport(fileName);
    // Saving writes the code page again, whichever way the file came.
    const SessionReading reading = ReadingOf(bytes);
    return ParseText(DecodedText(bytes, reading), reading, fileName, out, lines, breaks);
}

} // namespace orvik
