// SPDX-License-Identifier: MIT
#include "SessionFile.h"

#include "FileError.h"
#include "FileRead.h"
#include "FileWrite.h"
#include "model/Simd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

// The session file's code page: the Cyrillic one of the program's texts and window fonts.
constexpr char CodePage[] = "windows-1251";

// The answers table has 10000 entries, so no knowledge base may hold more variables; rule
// counts and positions are 16-bit signed, which leaves 32766 rules.
constexpr qint64 MaxVariables = AnswerTable::Size;
constexpr qint64 MaxRules = 32766;

constexpr char16_t Blank = u' ';
constexpr char16_t Quote = u'"';
constexpr char16_t Comma = u',';
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
// Stands for a double quote inside a quoted field, where the quote itself would end the field.
constexpr char16_t QuoteStandIn = u'\u201D';

using RepresentableTable = std::array<bool, 0x10000>;

// Which UTF-16 code units the code page holds. Built from the converters themselves, so it
// agrees with them by construction: a code unit counts only when it decodes from a byte and
// encodes back to that same byte. The encoder cannot be asked afterwards, because it writes one
// substitute for a whole surrogate pair and we want one "?" per code unit.
const RepresentableTable &representable()
{
    static const RepresentableTable table = [] {
        RepresentableTable t {};
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        QStringDecoder decoder(CodePage);
        const QString chars = decoder.decode(bytes);
        if (chars.size() != 256)
            return t;
        QStringEncoder encoder(CodePage);
        const QByteArray back = encoder.encode(chars);
        if (back.size() != 256)
            return t;
        for (int b = 0; b < 256; ++b) {
            if (uchar(back.at(b)) == b && chars.at(b) != QChar::ReplacementCharacter)
                t[chars.at(b).unicode()] = true;
        }
        return t;
    }();
    return table;
}

// Each byte's character in the code page, from the decoder itself, so that decoding a file a
// byte at a time through it gives what the decoder gives.
struct CodePageTable
{
    std::array<char16_t, 256> chars {};
    bool asciiAsItself = false; // the bytes below 0x80 are their own characters
};

// Null if the decoder cannot say.
const CodePageTable *codePageTable()
{
    static const std::optional<CodePageTable> table = []() -> std::optional<CodePageTable> {
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        QStringDecoder decoder(CodePage, QStringDecoder::Flag::Stateless);
        const QString chars = decoder.decode(bytes);
        if (chars.size() != 256 || decoder.hasError())
            return std::nullopt;
        CodePageTable t;
        t.asciiAsItself = true;
        for (int b = 0; b < 256; ++b) {
            t.chars[size_t(b)] = chars.at(b).unicode();
            if (b < 0x80 && chars.at(b).unicode() != b)
                t.asciiAsItself = false;
        }
        return t;
    }();
    return table ? &*table : nullptr;
}

// The first position from `from` whose character is a field's break (a comma when commas
// break fields, a CR or an LF), or size. Eight characters at a time where the processor can.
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

// The first position from `from` whose character is a double quote, or size.
qsizetype quoteFrom(const QChar *data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#if defined(ORVIK_USE_SSE2)
    const __m128i quote = _mm_set1_epi16(short(u'"'));
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        if (const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, quote))); mask != 0)
            return i + std::countr_zero(mask) / 2;
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == Quote)
            return i;
    }
    return size;
}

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
    void fixed(const FixedText &text) { field(text.text(), fixedReadsBackPlain(text.text())); }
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

qsizetype estimatedLength(const ES &es)
{
    // Each line gets its CR LF and room for a pair of quotes.
    constexpr qsizetype perLine = 4;
    qsizetype n = es.SessionName.size() + 4 * FixedText::Width + 64 + 9 * perLine;
    for (const ORVvar &v : es.VarList)
        n += v.VarName().size() + v.var1().size() + v.var2().size() + v.var3().size() + 4 * perLine;
    for (const ORVrule &r : es.RuleList) {
        n += r.RuleName().size() + r.RuleCondition().size() + r.RuleExplanation().size()
            + r.RuleParent().size() + 4 * perLine;
    }
    return n;
}

// ---- the records ----

// Each record once: what it is, where its line is kept and where the knowledge base holds its
// text. The reader, the tools' line numbers and the checks all take them from here.
struct FieldHome
{
    SessionFieldInfo info;
    const qint64 &(*line)(const SessionLines &lines, qsizetype index);
    QString (*text)(const ES &es, qsizetype index);
};

using Owner = SessionFieldInfo::Owner;
using Lines = const SessionLines &;
using Line = const qint64 &;

// clang-format off
constexpr FieldHome Fields[] = {
    { { SessionField::Name, Owner::File, false, false,
        u"имя экспертной системы", u"ожидалось", u"в имени экспертной системы" },
      [](Lines l, qsizetype) -> Line { return l.name; },
      [](const ES &es, qsizetype) { return es.SessionName; } },
    { { SessionField::Goal, Owner::File, true, false,
        u"цель", u"ожидалась", u"в цели" },
      [](Lines l, qsizetype) -> Line { return l.goal; },
      [](const ES &es, qsizetype) { return es.GoalText.text(); } },
    { { SessionField::GoalPlus, Owner::File, true, false,
        u"комментарий к положительному результату", u"ожидался",
        u"в комментарии к положительному результату" },
      [](Lines l, qsizetype) -> Line { return l.plus; },
      [](const ES &es, qsizetype) { return es.GoalPlus.text(); } },
    { { SessionField::GoalZero, Owner::File, true, false,
        u"комментарий к нулевому результату", u"ожидался",
        u"в комментарии к нулевому результату" },
      [](Lines l, qsizetype) -> Line { return l.zero; },
      [](const ES &es, qsizetype) { return es.GoalZero.text(); } },
    { { SessionField::GoalMinus, Owner::File, true, false,
        u"комментарий к отрицательному результату", u"ожидался",
        u"в комментарии к отрицательному результату" },
      [](Lines l, qsizetype) -> Line { return l.minus; },
      [](const ES &es, qsizetype) { return es.GoalMinus.text(); } },
    { { SessionField::VarName, Owner::Variable, false, true,
        u"имя переменной %1", u"ожидалось", u"в имени переменной" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].name; },
      [](const ES &es, qsizetype k) { return es.VarList.at(k).VarName(); } },
    { { SessionField::Var1, Owner::Variable, false, false,
        u"первое значение переменной %1", u"ожидалось", u"в значении 1" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[0]; },
      [](const ES &es, qsizetype k) { return es.VarList.at(k).var1(); } },
    { { SessionField::Var2, Owner::Variable, false, false,
        u"второе значение переменной %1", u"ожидалось", u"в значении 2" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[1]; },
      [](const ES &es, qsizetype k) { return es.VarList.at(k).var2(); } },
    { { SessionField::Var3, Owner::Variable, false, false,
        u"третье значение переменной %1", u"ожидалось", u"в значении 3" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[2]; },
      [](const ES &es, qsizetype k) { return es.VarList.at(k).var3(); } },
    { { SessionField::RuleName, Owner::Rule, false, true,
        u"имя правила %1", u"ожидалось", u"в имени правила" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].name; },
      [](const ES &es, qsizetype k) { return es.RuleList.at(k).RuleName(); } },
    { { SessionField::RuleCondition, Owner::Rule, false, false,
        u"условие правила %1", u"ожидалось", u"в условии" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].condition; },
      [](const ES &es, qsizetype k) { return es.RuleList.at(k).RuleCondition(); } },
    { { SessionField::RuleExplanation, Owner::Rule, false, false,
        u"объяснение правила %1", u"ожидалось", u"в объяснении" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].explanation; },
      [](const ES &es, qsizetype k) { return es.RuleList.at(k).RuleExplanation(); } },
    { { SessionField::RuleParent, Owner::Rule, false, false,
        u"имя родителя правила %1", u"ожидалось", u"в имени родителя" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].parent; },
      [](const ES &es, qsizetype k) { return es.RuleList.at(k).RuleParent(); } },
    { { SessionField::Marker, Owner::File, false, false,
        u"метка GOAL", u"ожидалась", {} },
      [](Lines l, qsizetype) -> Line { return l.markerLine; },
      [](const ES &, qsizetype) { return QString(); } },
    { { SessionField::VarCount, Owner::File, false, false,
        u"число переменных", u"ожидалось", {} },
      [](Lines l, qsizetype) -> Line { return l.varCount; },
      [](const ES &, qsizetype) { return QString(); } },
    { { SessionField::RuleCount, Owner::File, false, false,
        u"число правил", u"ожидалось", {} },
      [](Lines l, qsizetype) -> Line { return l.ruleCount; },
      [](const ES &, qsizetype) { return QString(); } },
};
// clang-format on

constexpr bool inFieldOrder()
{
    for (size_t i = 0; i < std::size(Fields); ++i) {
        if (size_t(Fields[i].info.field) != i)
            return false;
    }
    return std::size(Fields) == size_t(SessionField::RuleCount) + 1
        && !Fields[SessionTextFields - 1].info.inside.isEmpty()
        && Fields[SessionTextFields].info.inside.isEmpty();
}
static_assert(inFieldOrder(), "one entry per record, in the order of SessionField");

const FieldHome &homeOf(SessionField field)
{
    return Fields[size_t(field)];
}

// The reader fills in the lines through the same table; they are its own to change.
qint64 &LineOf(SessionLines &lines, SessionField field, qsizetype index)
{
    return const_cast<qint64 &>(homeOf(field).line(lines, index));
}

// ---- reading ----

enum class FieldStatus { Ok, EndOfFile, UnclosedQuote };

// The decoded file, which its fields share: each field is a text over a stretch of it, so a
// file of 170000 fields makes one allocation where it made 170000, and its texts lie one behind
// the other in the order of the file. The buffer lives while any field does. A field's end in
// the buffer is overwritten with a NUL once it has been read, so every field ends in one as a
// text of its own does.
class SharedText
{
public:
    explicit SharedText(QString &&text)
        : m_text(std::move(text))
        , m_data(m_text.data())
        , m_header(m_text.data_ptr().d_ptr())
    { }
    ~SharedText()
    {
        if (m_reserved > 0)
            m_header->ref_.fetchAndAddRelaxed(-m_reserved);
    }
    SharedText(const SharedText &) = delete;
    SharedText &operator=(const SharedText &) = delete;

    QChar *data() const { return m_data; }
    qsizetype size() const { return m_text.size(); }

    // The text of [begin, begin + length), sharing the buffer.
    QString slice(qsizetype begin, qsizetype length)
    {
        if (length == 0 || !m_header)
            return QString(m_data + begin, length);
        // References are taken a batch at a time: one atomic addition instead of one a field.
        if (m_reserved == 0) {
            m_header->ref_.fetchAndAddRelaxed(Batch);
            m_reserved = Batch;
        }
        --m_reserved;
        return QString(
            QStringPrivate(m_header, reinterpret_cast<char16_t *>(m_data) + begin, length));
    }

private:
    static constexpr int Batch = 4096;

    QString m_text;
    QChar *m_data;
    QTypedArrayData<char16_t> *m_header;
    int m_reserved = 0; // references taken for fields not made yet
};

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

    FieldStatus next(QString &field)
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
    qint64 nextContentLine() const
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

private:
    // CR LF is one line end; a lone CR or a lone LF is one as well.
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

    void countLineEnds(qsizetype begin, qsizetype end)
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
            return fail(item, k, u"но файл закончился"_s);
        case FieldStatus::UnclosedQuote:
            return fail(item, k, u"но поле, начатое кавычкой, не закрыто второй кавычкой"_s);
        }
        return false;
    }

    bool fixed(FixedText &out, Item item)
    {
        if (!text(m_field, item))
            return false;
        out.assign(m_field);
        return true;
    }

    bool count(qint64 &out, Item item, qint64 limit)
    {
        if (!text(m_field, item))
            return false;
        if (!parseCount(m_field, out))
            return fail(item, 0, written());
        if (out > limit)
            return fail(item, 0, written(), u" не больше %1"_s.arg(QString::number(limit)));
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
        m_lines->end = m_reader.fieldLine();
        if (status == FieldStatus::EndOfFile)
            return;
        m_lines->hasEnd = true;
        // An unclosed quote takes the rest of the file, which is no marker whatever it holds.
        m_lines->endMarker = status == FieldStatus::Ok ? field : QString(QChar(Quote));
        if (status == FieldStatus::Ok)
            m_lines->trailing = m_reader.nextContentLine();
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
        if (info.inside.isEmpty())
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

    QString written() const { return u"а записано «%1»"_s.arg(shownText(m_field)); }

    bool fail(Item item, qint64 k, const QString &found, const QString &bound = QString())
    {
        m_report.ok = false;
        m_report.line = m_reader.fieldLine();
        m_report.expected = FieldName(item, k) + bound;
        m_report.reason = u"%1 %2, %3"_s.arg(FieldInfo(item).expected, m_report.expected, found);
        m_report.error = u"Файл «%1», строка %2: %3."_s.arg(
            m_fileName, QString::number(m_report.line), m_report.reason);
        return false;
    }

    FieldReader m_reader;
    const QString &m_fileName;
    LoadReport &m_report;
    SessionLines *m_lines;
    QString m_field;
};

bool parseContent(SessionParser &p, SessionContent &out)
{
    QString ignored;
    if (!p.text(out.SessionName, Item::Name) || !p.text(ignored, Item::Marker)
        || !p.fixed(out.GoalText, Item::Goal) || !p.fixed(out.GoalPlus, Item::GoalPlus)
        || !p.fixed(out.GoalZero, Item::GoalZero) || !p.fixed(out.GoalMinus, Item::GoalMinus))
        return false;

    qint64 varCount = 0;
    if (!p.count(varCount, Item::VarCount, MaxVariables))
        return false;
    out.VarList.reserve(qMax<qint64>(varCount, 0));
    QString name;
    QString first;
    QString second;
    QString third;
    for (qint64 k = 1; k <= varCount; ++k) {
        if (!p.text(name, Item::VarName, k) || !p.text(first, Item::Var1, k)
            || !p.text(second, Item::Var2, k) || !p.text(third, Item::Var3, k))
            return false;
        ORVvar var;
        var.setVarName(std::move(name));
        var.setvar1(std::move(first));
        var.setvar2(std::move(second));
        var.setvar3(std::move(third));
        out.VarList.append(std::move(var));
    }

    qint64 ruleCount = 0;
    if (!p.count(ruleCount, Item::RuleCount, MaxRules))
        return false;
    out.RuleList.reserve(qMax<qint64>(ruleCount, 0));
    QString condition;
    QString explanation;
    QString parent;
    for (qint64 k = 1; k <= ruleCount; ++k) {
        if (!p.text(name, Item::RuleName, k) || !p.text(condition, Item::RuleCondition, k)
            || !p.text(explanation, Item::RuleExplanation, k)
            || !p.text(parent, Item::RuleParent, k))
            return false;
        ORVrule rule;
        rule.setRuleName(std::move(name));
        rule.setRuleCondition(std::move(condition));
        rule.setRuleExplanation(std::move(explanation));
        rule.setRuleParent(std::move(parent));
        out.RuleList.append(std::move(rule));
    }
    // The end marker and anything behind the last rule are left unread.
    return true;
}

// A text editor saves in UTF-8 by default today, so a session file a student edited may come
// back in it. Such a file begins with the byte-order mark, or else is valid UTF-8 that holds a
// letter beyond ASCII. A Windows-1251 file whose text holds Cyrillic letters is next to never
// valid UTF-8: its letters are bytes from 0xC0 up, which UTF-8 allows only as the lead of a
// sequence of bytes below 0xC0, and two such letters side by side already break it.
bool takenAsUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    // Stops at the first byte that breaks it, which in a Windows-1251 file is its first pair of
    // Cyrillic letters.
    return bytes.isValidUtf8();
}

// The file's text, decoded the way takenAsUtf8 tells. A code-page file goes through the table,
// a byte at a time, into a text made at its full length at once.
QString decodedText(const QByteArray &bytes, bool utf8)
{
    if (utf8) {
        // The byte-order mark is dropped, so the name does not begin with it.
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder.decode(bytes);
    }
    const CodePageTable *table = codePageTable();
    if (!table) {
        QStringDecoder decoder(CodePage);
        return decoder.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    auto *to = reinterpret_cast<char16_t *>(text.data());
    const auto *from = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(ORVIK_USE_SSE2)
    // Sixteen bytes below 0x80 at a time are widened as they are; any other block goes byte by
    // byte through the table.
    if (table->asciiAsItself) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
            if (_mm_movemask_epi8(v) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8),
                                 _mm_unpackhi_epi8(v, zero));
            } else {
                for (qsizetype k = i; k < i + 16; ++k)
                    to[k] = table->chars[from[k]];
            }
        }
    }
#endif
    for (; i < n; ++i)
        to[i] = table->chars[from[i]];
    return text;
}

LoadReport emptyFileReport(const QString &fileName)
{
    // The create command leaves a zero-byte file until the editor first closes.
    LoadReport report;
    report.line = 1;
    report.expected = FieldName(SessionField::Name);
    report.reason
        = u"%1 %2, но файл пуст"_s.arg(FieldInfo(SessionField::Name).expected, report.expected);
    report.error = u"Файл «%1», строка 1: %2."_s.arg(fileName, report.reason);
    return report;
}

LoadReport parseText(QString &&text, bool utf8, const QString &fileName, SessionContent &out,
                     SessionLines *lines, FieldBreaks breaks)
{
    LoadReport report;
    if (lines)
        lines->looksUtf8 = utf8;
    SharedText shared(std::move(text));
    SessionParser parser(shared, fileName, report, lines, breaks);
    report.ok = parseContent(parser, out);
    if (report.ok)
        parser.readEnd();
    return report;
}

} // namespace

qint64 SessionLines::line(Field field, qsizetype index) const
{
    const Owner owner = homeOf(field).info.owner;
    if ((owner == Owner::Variable && (index < 1 || index > vars.size()))
        || (owner == Owner::Rule && (index < 1 || index > rules.size())))
        return 0;
    return homeOf(field).line(*this, index);
}

const SessionFieldInfo &FieldInfo(SessionField field)
{
    return homeOf(field).info;
}

QString FieldName(SessionField field, qsizetype index)
{
    const QStringView name = homeOf(field).info.name;
    return name.contains(u"%1") ? name.toString().arg(index) : name.toString();
}

QString FieldText(const ES &es, SessionField field, qsizetype index)
{
    return homeOf(field).text(es, index);
}

bool WrittenInQuotes(QStringView text, bool fixed)
{
    return fixed ? !fixedReadsBackPlain(text) : !readsBackPlain(text);
}

qsizetype UnencodableCount(QStringView text)
{
    const RepresentableTable &table = representable();
    return std::count_if(text.begin(), text.end(), [&](QChar c) { return !table[c.unicode()]; });
}

QByteArray SessionBytes(const ES &es, SaveReport *report)
{
    SaveReport local;
    SaveReport &r = report ? *report : local;
    r.unencodable = 0;
    r.replacedQuotes = 0;

    QString content;
    content.reserve(estimatedLength(es));
    Writer w(content, r);
    w.text(es.SessionName);
    w.text(u"GOAL");
    w.fixed(es.GoalText);
    w.fixed(es.GoalPlus);
    w.fixed(es.GoalZero);
    w.fixed(es.GoalMinus);
    w.number(es.VarList.count());
    for (const ORVvar &v : es.VarList) {
        w.text(v.VarName());
        w.text(v.var1());
        w.text(v.var2());
        w.text(v.var3());
    }
    w.number(es.RuleList.count());
    for (const ORVrule &rule : es.RuleList) {
        w.text(rule.RuleName());
        w.text(rule.RuleCondition());
        w.text(rule.RuleExplanation());
        w.text(rule.RuleParent());
    }
    w.text(u"END");

    // One "?" per code unit the code page lacks, so a surrogate pair gives two and every
    // character keeps its one byte.
    const RepresentableTable &table = representable();
    QChar *data = content.data();
    for (qsizetype i = 0, n = content.size(); i < n; ++i) {
        if (!table[data[i].unicode()]) {
            data[i] = QChar(u'?');
            ++r.unencodable;
        }
    }

    QStringEncoder encoder(CodePage);
    return encoder.encode(content);
}

SaveReport SaveSession(const ES &es, const QString &path, const WriteDeviceWrap &wrap)
{
    SaveReport report;
    if (path.isEmpty()) {
        report.error = u"Не удалось сохранить сессию: не задано имя файла."_s;
        return report;
    }
    const QByteArray bytes = SessionBytes(es, &report);
    if (const QString reason = WriteWholeFile(path, bytes, wrap); !reason.isEmpty()) {
        report.error
            = u"Не удалось сохранить файл «%1»: %2."_s.arg(QDir::toNativeSeparators(path), reason);
        return report;
    }
    report.ok = true;
    return report;
}

LoadReport ParseSession(const QByteArray &bytes, const QString &fileName, SessionContent &out,
                        SessionLines *lines, FieldBreaks breaks)
{
    out = SessionContent();
    if (lines)
        *lines = SessionLines();
    if (bytes.isEmpty())
        return emptyFileReport(fileName);
    // Saving writes the code page again, whichever way the file came.
    const bool utf8 = takenAsUtf8(bytes);
    return parseText(decodedText(bytes, utf8), utf8, fileName, out, lines, breaks);
}

LoadReport ReadSession(const QString &path, SessionContent &out, SessionLines *lines,
                       FieldBreaks breaks)
{
    LoadReport report;
    const QString shownPath = QDir::toNativeSeparators(path);
    if (path.isEmpty()) {
        report.error = u"Не удалось открыть сессию: не задано имя файла."_s;
        return report;
    }
    FileRead file = ReadWholeFile(path);
    if (!file.ok()) {
        const QString message = file.failure == FileRead::Failure::Open
            ? u"Не удалось открыть файл «%1»: %2."_s
            : u"Не удалось прочитать файл «%1»: %2."_s;
        report.error = message.arg(shownPath, file.reason);
        return report;
    }

    // Messages about the content name the file only: where it lies is known to whoever chose it.
    try {
        const QString fileName = QFileInfo(path).fileName();
        out = SessionContent();
        if (lines)
            *lines = SessionLines();
        if (file.bytes.isEmpty())
            return emptyFileReport(fileName);
        // The bytes go as soon as they are decoded, so the file is not held twice while its
        // records are made.
        const bool utf8 = takenAsUtf8(file.bytes);
        QString text = decodedText(file.bytes, utf8);
        file.bytes = QByteArray();
        return parseText(std::move(text), utf8, fileName, out, lines, breaks);
    } catch (const std::bad_alloc &) {
        // What the parse held is gone again by now, so the message can still be made.
        report.error
            = u"Не удалось прочитать файл «%1»: %2."_s.arg(shownPath, SystemErrorReason(ENOMEM));
        return report;
    }
}

void ApplySession(ES &es, SessionContent &&content)
{
    // A load replaces the knowledge base instead of adding to it, so loading the same file
    // twice does not double every record.
    es.SessionName = std::move(content.SessionName);
    es.GoalText = std::move(content.GoalText);
    es.GoalPlus = std::move(content.GoalPlus);
    es.GoalZero = std::move(content.GoalZero);
    es.GoalMinus = std::move(content.GoalMinus);
    es.VarList = std::move(content.VarList);
    es.RuleList = std::move(content.RuleList);
}

LoadReport LoadSession(ES &es, const QString &path)
{
    SessionContent content;
    LoadReport report = ReadSession(path, content);
    if (report.ok)
        ApplySession(es, std::move(content));
    return report;
}

} // namespace orvik
