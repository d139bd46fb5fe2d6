// SPDX-License-Identifier: MIT
// The text syntax of the cases file: "поле: значение" lines, a case from its "случай:" line to
// the next one.
#include "AnswerList.h"
#include "CasesSyntax.h"

#include <QHash>
#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;

namespace orvik::cases {

namespace {

constexpr QStringView CrLf = u"\r\n";
constexpr QStringView ListIndent = u"  ";

// The keys of the text format, in the order --record writes them.
const QString KeyCase = u"случай"_s;
const QString KeyAnswers = u"ответы"_s;
const QString KeyValue = u"значение"_s;
const QString KeyComment = u"рекомендация"_s;
const QString KeyExplanations = u"выводы"_s;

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
                error
                    = u"после закрывающей кавычки стоит «%1»; кавычку внутри текста пишите как \\\""_s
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
                error = u"после \\u нужны четыре шестнадцатеричные цифры"_s;
                return std::nullopt;
            }
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default:
            error = u"неизвестная последовательность «\\%1»: в кавычках пишутся \\\\, \\\", \\r, "
                    u"\\n, \\t и \\uXXXX"_s.arg(value.at(i));
            return std::nullopt;
        }
    }
    error = u"кавычка не закрыта до конца строки"_s;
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

} // namespace

// A reader of a line format is one long loop over its lines by nature.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
CasesLoad parseText(const QString &text, const QString &fileName)
{
    CasesLoad load;
    CasesFile &file = load.file;
    file.format = CasesFormat::Text;
    const qsizetype firstEnd = text.indexOf(u'\n');
    file.crlf = firstEnd > 0 && text.at(firstEnd - 1) == u'\r';
    file.lines = text.split(u'\n');
    for (QString &line : file.lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }

    QHash<QString, qint64> nameLines;
    QHash<QString, qint64> keyLines; // of the current case
    bool inList = false;
    const auto fail
        = [&](qsizetype index, const QString &what) { return failAt(fileName, index + 1, what); };

    for (qsizetype index = 0; index < file.lines.size(); ++index) {
        const QString &line = file.lines.at(index);
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        QString error;
        if (inList && isBlank(line.front())) {
            const std::optional<QString> item = decodeValue(line, error);
            if (!item)
                return fail(index, error);
            file.cases.last().explanations->append(*item);
            file.places.last().expectedLines.append(index);
            continue;
        }
        inList = false;

        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            return fail(index,
                        u"ожидалась строка «поле: значение», а стоит «%1» (выводы после «выводы:» "
                        u"пишутся с отступом)"_s.arg(trimmed.toString()));
        }
        const QString key = QStringView(line).left(colon).trimmed().toString();
        const QStringView raw = QStringView(line).sliced(colon + 1);

        if (key == KeyCase) {
            const std::optional<QString> name = decodeValue(raw, error);
            if (!name)
                return fail(index, error);
            if (name->isEmpty())
                return fail(index, u"у случая нет имени"_s);
            if (const qint64 earlier = nameLines.value(*name)) {
                return fail(index,
                            u"случай «%1» уже есть в строке %2; дайте случаю своё имя"_s.arg(
                                *name, QString::number(earlier)));
            }
            nameLines.insert(*name, index + 1);
            keyLines.clear();
            TestCase testCase;
            testCase.name = *name;
            testCase.line = index + 1;
            file.cases.append(testCase);
            file.places.append(CasesFile::Place { index, {} });
            continue;
        }

        const QStringList others { KeyAnswers, KeyValue, KeyComment, KeyExplanations };
        if (!others.contains(key)) {
            return fail(index,
                        u"неизвестное поле «%1»: бывают поля случай, ответы, значение, "
                        u"рекомендация и выводы"_s.arg(key));
        }
        if (file.cases.isEmpty())
            return fail(index, u"поле «%1» стоит до первой строки «случай:»"_s.arg(key));
        if (const qint64 earlier = keyLines.value(key))
            return fail(index,
                        u"поле «%1» уже задано в строке %2"_s.arg(key, QString::number(earlier)));
        keyLines.insert(key, index + 1);

        TestCase &testCase = file.cases.last();
        CasesFile::Place &place = file.places.last();
        if (key == KeyAnswers) {
            if (std::optional<QString> wrong = parseAnswerList(raw, testCase.answers, {}))
                return fail(index, *wrong);
            place.insertAfter = index;
        } else if (key == KeyExplanations) {
            if (!raw.trimmed().isEmpty()) {
                return fail(index,
                            u"выводы пишутся каждый на своей строке с отступом под "
                            u"«выводы:», а не в той же строке"_s);
            }
            testCase.explanations = QStringList();
            place.expectedLines.append(index);
            inList = true;
        } else {
            const std::optional<QString> value = decodeValue(raw, error);
            if (!value)
                return fail(index, error);
            if (key == KeyValue) {
                if (std::optional<QString> wrong = valueError(*value))
                    return fail(index, *wrong);
                testCase.value = canonicalValue(*value);
            } else {
                testCase.comment = *value;
            }
            place.expectedLines.append(index);
        }
    }
    if (file.cases.isEmpty())
        return failAt(fileName, 0, u"в нём нет ни одного случая (строки «случай: имя»)"_s);
    load.ok = true;
    return load;
}

QByteArray recordText(const CasesFile &file, const QList<CaseResult> &results)
{
    QSet<qsizetype> dropped;
    QMap<qsizetype, QStringList> inserted;
    for (qsizetype i = 0; i < file.cases.size(); ++i) {
        const CasesFile::Place &place = file.places.at(i);
        for (const qsizetype index : place.expectedLines)
            dropped.insert(index);
        const CaseResult &result = results.at(i);
        QStringList &lines = inserted[place.insertAfter];
        lines << KeyValue + u": "_s + result.value;
        lines << KeyComment + u": "_s + encodeValue(result.comment);
        lines << KeyExplanations + u':';
        for (const QString &explanation : result.explanations)
            lines << ListIndent + encodeValue(explanation);
    }
    QStringList out;
    for (qsizetype index = 0; index < file.lines.size(); ++index) {
        if (!dropped.contains(index))
            out << file.lines.at(index);
        out << inserted.value(index);
    }
    QByteArray bytes = out.join(file.crlf ? CrLf : u"\n").toUtf8();
    if (file.byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

QByteArray appendText(const CasesFile &file, const TestCase &testCase)
{
    QStringList lines = file.lines;
    // A file that ends with its last line's end splits into one empty line more.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty())
        lines << QString();
    lines << caseLines(testCase) << QString();
    QByteArray bytes = lines.join(file.crlf ? CrLf : u"\n").toUtf8();
    if (file.byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

} // namespace orvik::cases
