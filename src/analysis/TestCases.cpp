// SPDX-License-Identifier: MIT
#include "TestCases.h"
#include "AnswerList.h"

#include "inference/Conclude.h"
#include "model/Numbers.h"
#include "session/FileError.h"
#include "session/FileRead.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView CrLf = u"\r\n";
constexpr QStringView ListIndent = u"  ";

// The keys of the text format, in the order --record writes them.
const QString KeyCase = u"случай"_s;
const QString KeyAnswers = u"ответы"_s;
const QString KeyValue = u"значение"_s;
const QString KeyComment = u"рекомендация"_s;
const QString KeyExplanations = u"выводы"_s;

// The keys of the JSON format.
const QString JsonCases = u"cases"_s;
const QString JsonName = u"name"_s;
const QString JsonAnswers = u"answers"_s;
const QString JsonValue = u"value"_s;
const QString JsonComment = u"comment"_s;
const QString JsonExplanations = u"explanations"_s;

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The escapes shared by quoted values and reports; quote tells whether '"' is escaped too.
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

// The shape of NumToText's texts, with the zero before the point optional and any number of
// digits.
bool isValueText(const QString &text)
{
    static const QRegularExpression shape(
        uR"(^(-?(\d+(\.\d*)?|\.\d+)([Ee][+-]?\d+)?|-?Infinity|NaN)$)"_s);
    return shape.match(text).hasMatch();
}

QString canonicalValue(const QString &text)
{
    if (text.startsWith(u'.'))
        return u'0' + text;
    if (text.startsWith(u"-."))
        return u"-0"_s + text.sliced(1);
    return text;
}

// The number of a value text of isValueText's shape, in double precision.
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

// A goal value as the program would show it: the text's number rounded to single precision,
// written by NumToText. Two texts agree when they show the same, so "-1.0" agrees with "-1".
QString shownValue(const QString &text)
{
    return NumToText(ToSingle(valueNumber(text)));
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

qint64 lineOfOffset(const QByteArray &bytes, qsizetype offset)
{
    return bytes.left(offset).count('\n') + 1;
}

// Each field of a case is checked where it is read, which is what makes this one long.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
CasesLoad parseJson(const QByteArray &bytes, const QString &fileName)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return failAt(fileName, lineOfOffset(bytes, parseError.offset),
                      u"в JSON ошибка: %1"_s.arg(parseError.errorString()));
    }
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != JsonCases)
            return failAt(fileName, 0, u"неизвестный ключ «%1»: ожидался «cases»"_s.arg(it.key()));
    }
    if (!root.value(JsonCases).isArray())
        return failAt(fileName, 0, u"нет массива «cases» со случаями"_s);
    const QJsonArray cases = root.value(JsonCases).toArray();
    if (cases.isEmpty())
        return failAt(fileName, 0, u"в массиве «cases» нет ни одного случая"_s);

    CasesLoad load;
    load.file.format = CasesFormat::Json;
    QSet<QString> names;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const auto fail = [&](const QString &what) {
            return failAt(fileName, 0, u"случай %1: %2"_s.arg(i + 1).arg(what));
        };
        if (!cases.at(i).isObject())
            return fail(u"ожидался объект { \"name\": …, \"answers\": […], … }"_s);
        const QJsonObject object = cases.at(i).toObject();
        const QStringList known { JsonName, JsonAnswers, JsonValue, JsonComment, JsonExplanations };
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key())) {
                return fail(u"неизвестный ключ «%1»: бывают name, answers, value, comment и "
                            u"explanations"_s.arg(it.key()));
            }
        }

        TestCase testCase;
        testCase.name = object.value(JsonName).toString();
        if (testCase.name.isEmpty())
            return fail(u"нет имени (строка «name»)"_s);
        if (names.contains(testCase.name))
            return fail(u"случай «%1» уже есть выше; дайте случаю своё имя"_s.arg(testCase.name));
        names.insert(testCase.name);

        const QJsonValue answers = object.value(JsonAnswers);
        if (!answers.isUndefined() && !answers.isArray())
            return fail(u"«answers» должен быть массивом чисел 0–3"_s);
        const QJsonArray answerArray = answers.toArray();
        if (answerArray.size() > AnswerTable::Size) {
            return fail(u"ответов %1, а переменных бывает не больше %2"_s.arg(answerArray.size())
                            .arg(AnswerTable::Size));
        }
        for (qsizetype k = 0; k < answerArray.size(); ++k) {
            const double a = answerArray.at(k).toDouble(-1);
            if (a != 0 && a != 1 && a != 2 && a != 3)
                return fail(u"ответ %1 должен быть числом 0, 1, 2 или 3"_s.arg(k + 1));
            testCase.answers.append(qint16(a));
        }

        if (object.contains(JsonValue)) {
            if (!object.value(JsonValue).isString())
                return fail(u"«value» пишется строкой, например \"0.75\""_s);
            const QString value = object.value(JsonValue).toString();
            if (std::optional<QString> wrong = valueError(value))
                return fail(*wrong);
            testCase.value = canonicalValue(value);
        }
        if (object.contains(JsonComment)) {
            if (!object.value(JsonComment).isString())
                return fail(u"«comment» должен быть строкой"_s);
            testCase.comment = object.value(JsonComment).toString();
        }
        if (object.contains(JsonExplanations)) {
            const QJsonValue list = object.value(JsonExplanations);
            if (!list.isArray())
                return fail(u"«explanations» должен быть массивом строк"_s);
            QStringList explanations;
            for (const QJsonValue item : list.toArray()) {
                if (!item.isString())
                    return fail(u"в «explanations» каждый вывод должен быть строкой"_s);
                explanations.append(item.toString());
            }
            testCase.explanations = explanations;
        }
        load.file.cases.append(testCase);
    }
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

// A JSON string with its quotes, as QJsonDocument escapes it.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// Written by hand rather than through QJsonObject, which sorts its keys: a case reads best with
// its name first and its answers before what they give.
QByteArray recordJson(const CasesFile &file, const QList<CaseResult> &results)
{
    QByteArray out = "{\n    \"cases\": [";
    for (qsizetype i = 0; i < file.cases.size(); ++i) {
        const TestCase &testCase = file.cases.at(i);
        const CaseResult &result = results.at(i);
        QByteArrayList answers;
        for (const qint16 a : testCase.answers)
            answers << QByteArray::number(a);
        QByteArrayList explanations;
        for (const QString &explanation : result.explanations)
            explanations << "\n                " + jsonString(explanation);
        out += i == 0 ? "\n" : ",\n";
        out += "        {\n            \"name\": " + jsonString(testCase.name)
            + ",\n            \"answers\": [" + answers.join(", ") + "],\n            \"value\": "
            + jsonString(result.value) + ",\n            \"comment\": " + jsonString(result.comment)
            + ",\n            \"explanations\": [" + explanations.join(',')
            + (explanations.isEmpty() ? "" : "\n            ") + "]\n        }";
    }
    out += "\n    ]\n}\n";
    return out;
}

// A case's lines in the text format, with the expected fields it has.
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

// Written by hand for the reason recordJson gives.
QByteArray appendJson(const CasesFile &file, const TestCase &added)
{
    QList<TestCase> cases = file.cases;
    cases << added;
    QByteArray out = "{\n    \"cases\": [";
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const TestCase &testCase = cases.at(i);
        QByteArrayList answers;
        for (const qint16 a : testCase.answers)
            answers << QByteArray::number(a);
        out += i == 0 ? "\n" : ",\n";
        out += "        {\n            \"name\": " + jsonString(testCase.name)
            + ",\n            \"answers\": [" + answers.join(", ") + "]";
        if (testCase.value)
            out += ",\n            \"value\": " + jsonString(*testCase.value);
        if (testCase.comment)
            out += ",\n            \"comment\": " + jsonString(*testCase.comment);
        if (testCase.explanations) {
            QByteArrayList explanations;
            for (const QString &explanation : *testCase.explanations)
                explanations << "\n                " + jsonString(explanation);
            out += ",\n            \"explanations\": [" + explanations.join(',')
                + (explanations.isEmpty() ? "" : "\n            ") + "]";
        }
        out += "\n        }";
    }
    out += "\n    ]\n}\n";
    if (file.byteOrderMark)
        out.prepend("\xEF\xBB\xBF");
    return out;
}

} // namespace

TestCase RecordedCase(const QString &name, const QList<qint16> &answers, const CaseResult &result)
{
    TestCase testCase;
    testCase.name = name;
    testCase.answers = answers;
    testCase.value = result.value;
    testCase.comment = result.comment;
    testCase.explanations = result.explanations;
    return testCase;
}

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

CaseResult RunCase(const ES &base, const TestCase &testCase)
{
    CaseResult result;
    const qsizetype variables = base.VarList.count();
    if (testCase.answers.size() > variables) {
        result.error = u"ответов %1, а переменных в базе %2: случай составлен для другой базы"_s
                           .arg(testCase.answers.size())
                           .arg(variables);
        return result;
    }

    // The answers table alone is 20 kB: keep it off the stack.
    auto es = std::make_unique<ES>(base);
    es->Answers = AnswerTable();
    es->GoalValue = 0.0f;
    for (qsizetype p = 0; p < testCase.answers.size(); ++p)
        es->Answers.set(p + 1, testCase.answers.at(p));
    for (ORVrule &rule : es->RuleList)
        rule.setRuleResult(false);

    ConcludeTrace trace;
    const Conclusions conclusions = Conclude(*es, &trace);
    if (!conclusions.error.isEmpty()) {
        result.error = conclusions.error;
        return result;
    }
    const float value = trace.goalValues.empty() ? 0.0f : trace.goalValues.back();
    // Taken from the run itself: the conclusions text cannot be split back into explanations
    // when one of them holds a line end followed by a number.
    for (const qsizetype p : trace.listed)
        result.explanations.append(es->RuleList.at(p).RuleExplanation());
    if (const FixedText *comment = GoalComment(*es, value))
        result.comment = comment->unpadded();
    result.value = CaseValueText(value);
    return result;
}

namespace {

QString valueDifference(const QString &expected, const QString &got)
{
    return u"значение цели: ожидалось %1, получено %2"_s.arg(expected, got);
}

QString commentDifference(const QString &expected, const QString &got)
{
    return u"рекомендация: ожидалось %1, получено %2"_s.arg(ShownText(expected), ShownText(got));
}

// Which lines of two lists are the same line: pairs (i, j) of equal lines, ascending in both,
// as many as there can be (a longest common subsequence). Beyond a size where that costs too
// much, the middle that differs is paired by position.
std::vector<std::pair<qsizetype, qsizetype>> alignLists(const QStringList &a, const QStringList &b)
{
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head)) {
        pairs.emplace_back(head, head);
        ++head;
    }
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head
           && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail)) {
        ++tail;
    }
    const qsizetype n = a.size() - head - tail;
    const qsizetype m = b.size() - head - tail;
    constexpr qsizetype MostCells = qsizetype(16) * 1024 * 1024;
    if (n > 0 && m > 0 && n * m <= MostCells) {
        // lengths[i * (m + 1) + j]: the longest common part of a's middle from i and b's from j.
        std::vector<quint32> lengths(size_t((n + 1) * (m + 1)));
        const auto at = [&](qsizetype i, qsizetype j) -> quint32 & {
            return lengths[size_t(i * (m + 1) + j)];
        };
        for (qsizetype i = n - 1; i >= 0; --i) {
            for (qsizetype j = m - 1; j >= 0; --j) {
                at(i, j) = a.at(head + i) == b.at(head + j) ? at(i + 1, j + 1) + 1
                                                            : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < n && j < m) {
            if (a.at(head + i) == b.at(head + j)) {
                pairs.emplace_back(head + i++, head + j++);
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    for (qsizetype k = 0; k < tail; ++k)
        pairs.emplace_back(a.size() - tail + k, b.size() - tail + k);
    return pairs;
}

// The lines that differ between an expected list and the listed one, aligned so that a line
// lost or added shows as that line alone: between two agreeing lines, the expected ones and
// the listed ones are paired as "expected, got", and the rest are missing or extra. Numbers
// are those of the conclusions' lines.
QStringList explanationDifferences(const QStringList &expected, const QStringList &got)
{
    QStringList differences;
    if (expected.size() != got.size())
        differences << u"выводов: ожидалось %1, получено %2"_s.arg(expected.size()).arg(got.size());
    std::vector<std::pair<qsizetype, qsizetype>> pairs = alignLists(expected, got);
    pairs.emplace_back(expected.size(), got.size()); // the end, as a last agreeing pair
    qsizetype i = 0;
    qsizetype j = 0;
    for (const auto &[nextI, nextJ] : pairs) {
        for (; i < nextI || j < nextJ; ++i, ++j) {
            const QString number = QString::number(j + 1);
            if (i < nextI && j < nextJ) {
                differences << u"вывод %1: ожидался %2, получен %3"_s.arg(
                    number, ShownText(expected.at(i)), ShownText(got.at(j)));
            } else if (i < nextI) {
                differences << u"вывод %1: ожидался %2, его нет"_s.arg(number,
                                                                       ShownText(expected.at(i)));
                --j; // no listed line is used up
            } else {
                differences << u"вывод %1: лишний %2"_s.arg(number, ShownText(got.at(j)));
                --i;
            }
        }
        ++i;
        ++j;
    }
    return differences;
}

} // namespace

bool SameCaseValue(const QString &expected, const QString &got)
{
    return shownValue(expected) == shownValue(got);
}

QStringList CompareCase(const TestCase &testCase, const CaseResult &result)
{
    if (!result.error.isEmpty())
        return { result.error };
    QStringList differences;
    if (testCase.value && !SameCaseValue(*testCase.value, result.value))
        differences << valueDifference(*testCase.value, result.value);
    if (testCase.comment && *testCase.comment != result.comment)
        differences << commentDifference(*testCase.comment, result.comment);
    if (testCase.explanations && *testCase.explanations != result.explanations)
        differences << explanationDifferences(*testCase.explanations, result.explanations);
    return differences;
}

QStringList RecordedChanges(const TestCase &testCase, const CaseResult &result)
{
    QStringList changes;
    if (!testCase.value)
        changes << u"значение цели: записано %1"_s.arg(result.value);
    else if (!SameCaseValue(*testCase.value, result.value))
        changes << valueDifference(*testCase.value, result.value);
    if (!testCase.comment)
        changes << u"рекомендация: записана %1"_s.arg(ShownText(result.comment));
    else if (*testCase.comment != result.comment)
        changes << commentDifference(*testCase.comment, result.comment);
    if (!testCase.explanations)
        changes << u"выводы: записаны, %1"_s.arg(result.explanations.size());
    else if (*testCase.explanations != result.explanations)
        changes << explanationDifferences(*testCase.explanations, result.explanations);
    return changes;
}

QByteArray RecordCases(const CasesFile &file, const QList<CaseResult> &results)
{
    Q_ASSERT(results.size() == file.cases.size());
    return file.format == CasesFormat::Json ? recordJson(file, results) : recordText(file, results);
}

} // namespace orvik
