// SPDX-License-Identifier: MIT
// The text syntax of the cases file: "поле: значение" lines, a case from its "случай:" line to
// the next one.
#include "AnswerList.h"
#include "CasesSyntax.h"

#include <QCoreApplication>
#include <QHash>

#include <array>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvik::cases {

namespace {

constexpr QStringView CrLf = u"\r\n";
constexpr QStringView ListIndent = u"  ";

// The keys of the text format, in the order --record writes them. They are the format's own
// words, read and written the same in every language of the program.
const QString KeyCase = u"случай"_s; // data: a keyword of the cases file
const QString KeyAnswers = u"ответы"_s; // data: a keyword of the cases file
const QString KeyValue = u"значение"_s; // data: a keyword of the cases file
const QString KeyComment = u"рекомендация"_s; // data: a keyword of the cases file
const QString KeyExplanations = u"выводы"_s; // data: a keyword of the cases file

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A value as the text format writes it: plain when reading it back gives the text itself,
// quoted otherwise.
QString encodeValue(const QString &text)
{
    bool plain = !text.isEmpty() && !isBlank(text.front()) && !isBlank(text.back())
        && text.front() != u'"' && text.front() != u'#';
    for (qsizetype i = 0; plain && i < text.size(); ++i)
        plain = !isControl(text.at(i));
    return plain ? text : u'"' + escaped(text, true) + u'"';
}

// Reads a value: blanks around it are dropped; a value that begins with '"' is quoted and
// its escapes are decoded, every other one is taken as it stands.
std::optional<QString> decodeValue(QStringView raw, QString &error)
{
    const QStringView value = raw.trimmed();
    if (!value.startsWith(u'"'))
        return value.toString();
    QString out;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'"') {
            if (i + 1 != value.size()) {
                error = QCoreApplication::translate("CasesText",
                                                    "после закрывающей кавычки стоит «%1»; кавычку "
                                                    "внутри текста пишите как \\\"")
                            .arg(value.sliced(i + 1).trimmed().toString());
                return std::nullopt;
            }
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == value.size())
            break;
        switch (value.at(i).unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'"':
            out += u'"';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'u': {
            bool ok = false;
            const uint code = value.sliced(i + 1).left(4).toUInt(&ok, 16);
            if (!ok || value.size() < i + 5) {
                error = QCoreApplication::translate(
                    "CasesText", "после \\u нужны четыре шестнадцатеричные цифры");
                return std::nullopt;
            }
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default:
            error
                = QCoreApplication::translate(
                      "CasesText",
                      "неизвестная последовательность «\\%1»: в кавычках пишутся \\\\, \\\", \\r, "
                      "\\n, \\t и \\uXXXX")
                      .arg(value.at(i));
            return std::nullopt;
        }
    }
    error = QCoreApplication::translate("CasesText", "кавычка не закрыта до конца строки");
    return std::nullopt;
}

QStringList caseLines(const TestCase &testCase)
{
    QStringList answers;
    for (const qint16 a : testCase.answers)
        answers << QString::number(a);
    QStringList lines { KeyCase + u": "_s + encodeValue(testCase.name),
                        KeyAnswers + u": "_s + answers.join(u',') };
    if (testCase.value)
        lines << KeyValue + u": "_s + *testCase.value;
    if (testCase.comment)
        lines << KeyComment + u": "_s + encodeValue(*testCase.comment);
    if (testCase.explanations) {
        lines << KeyExplanations + u':';
        for (const QString &explanation : *testCase.explanations)
            lines << ListIndent + encodeValue(explanation);
    }
    return lines;
}

// Calls line(index, line, offset) for the lines of text[from, to), index counting on from its
// first, offset where each begins, as QString::split(u'\n') splits the whole text (so a text that
// ends with a line end has an empty line more), each without a '\r' at its end. to is the text's
// end or the start of a line. Stops early where line gives false.
template<typename Line>
void forEachLine(QStringView text, qsizetype from, qsizetype to, qsizetype index, Line line)
{
    if (from == to && to < text.size())
        return;
    qsizetype start = from;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0 || end >= to)
            end = to;
        QStringView current = text.sliced(start, end - start);
        if (current.endsWith(u'\r'))
            current.chop(1);
        if (!line(index, current, start) || end == to)
            return;
        ++index;
        start = end + 1;
        if (start == to && to < text.size())
            return;
    }
}

// The fields a case may have besides its name, in the order of TextReader's key lines.
enum class Key : quint8 { Answers, Value, Comment, Explanations, None };

Key keyOf(QStringView key)
{
    if (key == KeyAnswers)
        return Key::Answers;
    if (key == KeyValue)
        return Key::Value;
    if (key == KeyComment)
        return Key::Comment;
    if (key == KeyExplanations)
        return Key::Explanations;
    return Key::None;
}

// The reader of the text syntax, a line at a time. The whole file is read so once, to find
// what is wrong and where each case stands; a case alone is read again from its place.
class TextReader
{
public:
    // Told every "случай:" line read: the case's name, its 0-based line and where it begins.
    using Header = std::function<void(const QString &name, qsizetype index, qsizetype offset)>;

    explicit TextReader(Header header = {})
        : m_header(std::move(header))
    { }

    // Reads the lines of text[from, to), the first of them line index of the file. Gives the
    // fault and the 0-based line it is on, or none.
    std::optional<std::pair<qsizetype, QString>> read(QStringView text, qsizetype from,
                                                      qsizetype to, qsizetype index)
    {
        std::optional<std::pair<qsizetype, QString>> fault;
        forEachLine(text, from, to, index, [&](qsizetype at, QStringView line, qsizetype offset) {
            std::optional<QString> what = readLine(at, line, offset);
            if (!what)
                return true;
            fault = std::pair { at, std::move(*what) };
            return false;
        });
        return fault;
    }

    // The case read last, and where --record writes its expected fields.
    TestCase &current() { return m_case; }
    Place &place() { return m_place; }

private:
    // A reader of a line format is one long switch over what a line can be by nature.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    std::optional<QString> readLine(qsizetype index, QStringView line, qsizetype offset)
    {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            return std::nullopt;
        QString error;
        if (m_inList && isBlank(line.front())) {
            std::optional<QString> item = decodeValue(line, error);
            if (!item)
                return error;
            m_case.explanations->append(std::move(*item));
            m_place.expectedLines.append(index);
            return std::nullopt;
        }
        m_inList = false;

        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            return QCoreApplication::translate(
                       "CasesText",
                       "ожидалась строка «поле: значение», а стоит «%1» (выводы после «выводы:» "
                       "пишутся с отступом)")
                .arg(trimmed.toString());
        }
        const QStringView key = line.left(colon).trimmed();
        const QStringView raw = line.sliced(colon + 1);

        if (key == KeyCase) {
            std::optional<QString> name = decodeValue(raw, error);
            if (!name)
                return error;
            if (name->isEmpty())
                return QCoreApplication::translate("CasesText", "у случая нет имени");
            if (m_header)
                m_header(*name, index, offset);
            m_anyCase = true;
            m_keyLines.fill(0);
            m_case = TestCase();
            m_case.name = std::move(*name);
            m_case.line = index + 1;
            m_place = Place { index, {} };
            return std::nullopt;
        }

        const Key which = keyOf(key);
        if (which == Key::None) {
            return QCoreApplication::translate(
                       "CasesText",
                       "неизвестное поле «%1»: бывают поля случай, ответы, значение, "
                       "рекомендация и выводы")
                .arg(key.toString());
        }
        if (!m_anyCase)
            return QCoreApplication::translate("CasesText",
                                               "поле «%1» стоит до первой строки «случай:»")
                .arg(key.toString());
        qint64 &keyLine = m_keyLines[size_t(which)];
        if (keyLine != 0) {
            //: %1 is a field's keyword (left in Russian: the file format's word), %2 a line.
            return QCoreApplication::translate("CasesText", "поле «%1» уже задано в строке %2")
                .arg(key.toString(), QString::number(keyLine));
        }
        keyLine = index + 1;

        switch (which) {
        case Key::Answers:
            if (std::optional<QString> wrong = parseAnswerList(raw, m_case.answers, {}))
                return wrong;
            m_place.insertAfter = index;
            break;
        case Key::Explanations:
            if (!raw.trimmed().isEmpty()) {
                return QCoreApplication::translate(
                    "CasesText",
                    "выводы пишутся каждый на своей строке с отступом под «выводы:», а не в "
                    "той же строке");
            }
            m_case.explanations = QStringList();
            m_place.expectedLines.append(index);
            m_inList = true;
            break;
        case Key::Value:
        case Key::Comment: {
            std::optional<QString> value = decodeValue(raw, error);
            if (!value)
                return error;
            if (which == Key::Value) {
                if (std::optional<QString> wrong = valueError(*value))
                    return wrong;
                m_case.value = canonicalValue(*value);
            } else {
                m_case.comment = std::move(*value);
            }
            m_place.expectedLines.append(index);
            break;
        }
        case Key::None:
            break;
        }
        return std::nullopt;
    }

    Header m_header;
    bool m_anyCase = false;
    bool m_inList = false;
    TestCase m_case;
    Place m_place;
    std::array<qint64, 4> m_keyLines {}; // the lines of the current case's fields, by Key
};

// The name on the "случай:" line that begins at offset.
QString nameAt(QStringView text, qsizetype offset)
{
    qsizetype end = text.indexOf(u'\n', offset);
    QStringView line = text.sliced(offset, (end < 0 ? text.size() : end) - offset);
    if (line.endsWith(u'\r'))
        line.chop(1);
    QString error;
    return decodeValue(line.sliced(line.indexOf(u':') + 1), error).value_or(QString());
}

} // namespace

CasesLoad parseText(QString text, const QString &fileName)
{
    auto source = std::make_shared<Source>();
    source->format = CasesFormat::Text;
    source->text = std::move(text);
    const QStringView whole = source->text;
    std::vector<Mark> &marks = source->marks;

    // The names are compared once the file is read, through their hashes, so that the file's
    // text stays the one copy of them.
    std::vector<quint32> nameHashes;
    TextReader reader([&](const QString &name, qsizetype index, qsizetype offset) {
        if (!marks.empty())
            marks.back().end = quint32(offset);
        marks.push_back({ quint32(offset), quint32(whole.size()), quint32(index) });
        const size_t hash = qHash(name);
        nameHashes.push_back(quint32(hash ^ (quint64(hash) >> 32)));
    });
    const std::optional<std::pair<qsizetype, QString>> fault
        = reader.read(whole, 0, whole.size(), 0);

    // A name given twice stands before any other fault, which ended the reading.
    const std::optional<std::pair<qsizetype, qsizetype>> repeated = firstRepeatedName(
        qsizetype(marks.size()), [&](qsizetype i) { return size_t(nameHashes[size_t(i)]); },
        [&](qsizetype i) { return nameAt(whole, marks[size_t(i)].begin); });
    if (repeated) {
        const Mark &later = marks[size_t(repeated->first)];
        const Mark &earlier = marks[size_t(repeated->second)];
        return failAt(fileName, later.line + 1,
                      QCoreApplication::translate(
                          "CasesText", "случай «%1» уже есть в строке %2; дайте случаю своё имя")
                          .arg(nameAt(whole, later.begin), QString::number(earlier.line + 1)));
    }
    if (fault)
        return failAt(fileName, fault->first + 1, fault->second);
    if (marks.empty())
        return failAt(fileName, 0,
                      QCoreApplication::translate(
                          "CasesText", "в нём нет ни одного случая (строки «случай: имя»)"));

    CasesLoad load;
    load.ok = true;
    load.file.format = CasesFormat::Text;
    const qsizetype firstEnd = whole.indexOf(u'\n');
    load.file.crlf = firstEnd > 0 && whole.at(firstEnd - 1) == u'\r';
    load.file.cases = CaseList(std::move(source));
    return load;
}

TestCase textCase(const Source &source, qsizetype i, Place *place)
{
    const Mark &mark = source.marks[size_t(i)];
    TextReader reader;
    [[maybe_unused]] const auto fault = reader.read(source.text, mark.begin, mark.end, mark.line);
    Q_ASSERT(!fault);
    if (place)
        *place = std::move(reader.place());
    return std::move(reader.current());
}

void recordTextStart(const CasesFile &file, LineWriter &out)
{
    const Source *source = file.cases.source();
    if (!source)
        return;
    forEachLine(source->text, 0, source->marks.front().begin, 0,
                [&](qsizetype, QStringView line, qsizetype) {
                    out.add(line);
                    return true;
                });
}

void recordTextCase(const CasesFile &file, qsizetype i, const CaseResult &result, LineWriter &out)
{
    const Source &source = *file.cases.source();
    const Mark &mark = source.marks[size_t(i)];
    Place place;
    textCase(source, i, &place);
    qsizetype dropped = 0; // into place.expectedLines, which ascend
    forEachLine(source.text, mark.begin, mark.end, mark.line,
                [&](qsizetype index, QStringView line, qsizetype) {
                    if (dropped < place.expectedLines.size()
                        && place.expectedLines.at(dropped) == index) {
                        ++dropped;
                    } else {
                        out.add(line);
                    }
                    if (index == place.insertAfter) {
                        out.add(QString(KeyValue + u": "_s + result.value));
                        out.add(QString(KeyComment + u": "_s + encodeValue(result.comment)));
                        out.add(QString(KeyExplanations + u':'));
                        for (const QString &explanation : result.explanations)
                            out.add(QString(ListIndent + encodeValue(explanation)));
                    }
                    return true;
                });
}

QByteArray appendText(const CasesFile &file, const TestCase &testCase)
{
    LineWriter out(file.crlf, file.byteOrderMark);
    // The file's lines but the blank ones at its end (a file that ends with its last line's end
    // splits into one empty line more), then an empty line before the case.
    if (const Source *source = file.cases.source()) {
        const QStringView text = source->text;
        qsizetype last = -1;
        forEachLine(text, 0, text.size(), 0, [&](qsizetype index, QStringView line, qsizetype) {
            if (!line.trimmed().isEmpty())
                last = index;
            return true;
        });
        forEachLine(text, 0, text.size(), 0, [&](qsizetype index, QStringView line, qsizetype) {
            if (index > last)
                return false;
            out.add(line);
            return true;
        });
        if (last >= 0)
            out.add(u"");
    }
    for (const QString &line : caseLines(testCase))
        out.add(line);
    out.add(u"");
    return out.take();
}

} // namespace orvik::cases
