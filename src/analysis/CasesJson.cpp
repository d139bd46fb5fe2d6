// SPDX-License-Identifier: MIT
// The JSON syntax of the cases file: {"cases": [{"name": …, "answers": […], …}, …]}.
#include "CasesSyntax.h"

#include "model/AnswerTable.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik::cases {

namespace {

// The keys of the JSON format.
const QString JsonCases = u"cases"_s;
const QString JsonName = u"name"_s;
const QString JsonAnswers = u"answers"_s;
const QString JsonValue = u"value"_s;
const QString JsonComment = u"comment"_s;
const QString JsonExplanations = u"explanations"_s;

qint64 lineOfOffset(const QByteArray &bytes, qsizetype offset)
{
    return bytes.left(offset).count('\n') + 1;
}

// A JSON string with its quotes, as QJsonDocument escapes it.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// The fields of a case's object into testCase; what is wrong with them otherwise, in the words
// that follow "случай N: ". A name that an earlier case has is the caller's to find.
std::optional<QString> readCase(const QJsonObject &object, TestCase &testCase)
{
    const QStringList known { JsonName, JsonAnswers, JsonValue, JsonComment, JsonExplanations };
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            return QCoreApplication::translate(
                       "CasesJson",
                       "неизвестный ключ «%1»: бывают name, answers, value, comment и "
                       "explanations")
                .arg(it.key());
        }
    }
    testCase.name = object.value(JsonName).toString();
    if (testCase.name.isEmpty())
        return QCoreApplication::translate("CasesJson", "нет имени (строка «name»)");
    return std::nullopt;
}

// The fields after the name, checked in the order the messages assume.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): each field checked where it is read
std::optional<QString> readFields(const QJsonObject &object, TestCase &testCase)
{
    const QJsonValue answers = object.value(JsonAnswers);
    if (!answers.isUndefined() && !answers.isArray())
        return QCoreApplication::translate("CasesJson", "«answers» должен быть массивом чисел 0–3");
    const QJsonArray answerArray = answers.toArray();
    if (answerArray.size() > AnswerTable::Size) {
        return QCoreApplication::translate("CasesJson",
                                           "ответов %1, а переменных бывает не больше %2")
            .arg(answerArray.size())
            .arg(AnswerTable::Size);
    }
    for (qsizetype k = 0; k < answerArray.size(); ++k) {
        const double a = answerArray.at(k).toDouble(-1);
        if (a != 0 && a != 1 && a != 2 && a != 3)
            return QCoreApplication::translate("CasesJson",
                                               "ответ %1 должен быть числом 0, 1, 2 или 3")
                .arg(k + 1);
        testCase.answers.append(qint16(a));
    }

    if (object.contains(JsonValue)) {
        if (!object.value(JsonValue).isString())
            return QCoreApplication::translate("CasesJson",
                                               "«value» пишется строкой, например \"0.75\"");
        const QString value = object.value(JsonValue).toString();
        if (std::optional<QString> wrong = valueError(value))
            return wrong;
        testCase.value = canonicalValue(value);
    }
    if (object.contains(JsonComment)) {
        if (!object.value(JsonComment).isString())
            return QCoreApplication::translate("CasesJson", "«comment» должен быть строкой");
        testCase.comment = object.value(JsonComment).toString();
    }
    if (object.contains(JsonExplanations)) {
        const QJsonValue list = object.value(JsonExplanations);
        if (!list.isArray())
            return QCoreApplication::translate("CasesJson",
                                               "«explanations» должен быть массивом строк");
        QStringList explanations;
        for (const QJsonValue item : list.toArray()) {
            if (!item.isString())
                return QCoreApplication::translate(
                    "CasesJson", "в «explanations» каждый вывод должен быть строкой");
            explanations.append(item.toString());
        }
        testCase.explanations = explanations;
    }
    return std::nullopt;
}

// The object of bytes[begin, end), when it is one.
std::optional<QJsonObject> objectAt(const QByteArray &bytes, qsizetype begin, qsizetype end)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.constData() + begin, end - begin), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the case objects stand in a file of the one shape that is written and meant, {"cases":
// [{…}, …]}, each object a case without fault and every name its own: found a case at a time,
// so that the file's bytes are all that is held. None for a file of any other shape or with
// anything wrong: that one is read whole, by the reader that words each fault.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): a scanner of one shape, in one place
std::optional<std::vector<Mark>> scanCases(const QByteArray &bytes, qsizetype begin)
{
    const qsizetype size = bytes.size();
    qsizetype p = begin;
    const auto blanks = [&] {
        while (p < size && isJsonBlank(bytes.at(p)))
            ++p;
    };
    const auto take = [&](QByteArrayView what) {
        blanks();
        if (!QByteArrayView(bytes).sliced(p).startsWith(what))
            return false;
        p += what.size();
        return true;
    };
    if (!take("{") || !take("\"cases\"") || !take(":") || !take("["))
        return std::nullopt;

    std::vector<Mark> marks;
    std::vector<quint32> nameHashes;
    for (;;) {
        blanks();
        if (p >= size || bytes.at(p) != '{')
            return std::nullopt;
        // The object's end: its brackets counted, its strings passed over.
        const qsizetype start = p;
        int depth = 0;
        for (; p < size; ++p) {
            const char c = bytes.at(p);
            if (c == '"') {
                for (++p; p < size && bytes.at(p) != '"'; ++p) {
                    if (bytes.at(p) == '\\')
                        ++p;
                }
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                ++p;
                break;
            }
        }
        if (depth != 0)
            return std::nullopt;
        const std::optional<QJsonObject> object = objectAt(bytes, start, p);
        TestCase testCase;
        if (!object || readCase(*object, testCase) || readFields(*object, testCase))
            return std::nullopt;
        marks.push_back({ quint32(start), quint32(p), 0 });
        const size_t hash = qHash(testCase.name);
        nameHashes.push_back(quint32(hash ^ (quint64(hash) >> 32)));
        if (take(","))
            continue;
        if (take("]"))
            break;
        return std::nullopt;
    }
    if (!take("}"))
        return std::nullopt;
    blanks();
    if (p != size)
        return std::nullopt;
    const auto repeated = firstRepeatedName(
        qsizetype(marks.size()), [&](qsizetype i) { return size_t(nameHashes[size_t(i)]); },
        [&](qsizetype i) {
            const Mark &mark = marks[size_t(i)];
            return objectAt(bytes, mark.begin, mark.end)->value(JsonName).toString();
        });
    if (repeated)
        return std::nullopt;
    return marks;
}

// The whole document read at once: every fault in the words of Qt's reader, or, for a file that
// is right but not of the shape scanCases takes, its cases written out compactly, one object
// after another, to be held as those of the usual shape are.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
CasesLoad parseDocument(const QByteArray &bytes, const QString &fileName, Source &source)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return failAt(fileName, lineOfOffset(bytes, parseError.offset),
                      QCoreApplication::translate("CasesJson", "в JSON ошибка: %1")
                          .arg(parseError.errorString()));
    }
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != JsonCases)
            return failAt(
                fileName, 0,
                QCoreApplication::translate("CasesJson", "неизвестный ключ «%1»: ожидался «cases»")
                    .arg(it.key()));
    }
    if (!root.value(JsonCases).isArray())
        return failAt(fileName, 0,
                      QCoreApplication::translate("CasesJson", "нет массива «cases» со случаями"));
    const QJsonArray cases = root.value(JsonCases).toArray();
    if (cases.isEmpty())
        return failAt(
            fileName, 0,
            QCoreApplication::translate("CasesJson", "в массиве «cases» нет ни одного случая"));

    QSet<QString> names;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const auto fail = [&](const QString &what) {
            return failAt(
                fileName, 0,
                //: %1 is the case's position in the array, %2 what is wrong.
                QCoreApplication::translate("CasesJson", "случай %1: %2").arg(i + 1).arg(what));
        };
        if (!cases.at(i).isObject())
            return fail(QCoreApplication::translate(
                "CasesJson", "ожидался объект { \"name\": …, \"answers\": […], … }"));
        const QJsonObject object = cases.at(i).toObject();
        TestCase testCase;
        if (std::optional<QString> wrong = readCase(object, testCase))
            return fail(*wrong);
        if (names.contains(testCase.name))
            return fail(QCoreApplication::translate(
                            "CasesJson", "случай «%1» уже есть выше; дайте случаю своё имя")
                            .arg(testCase.name));
        names.insert(testCase.name);
        if (std::optional<QString> wrong = readFields(object, testCase))
            return fail(*wrong);

        const QByteArray compact = QJsonDocument(object).toJson(QJsonDocument::Compact);
        const auto at = quint32(source.json.size());
        source.json += compact;
        source.marks.push_back({ at, quint32(source.json.size()), 0 });
    }
    CasesLoad load;
    load.ok = true;
    return load;
}

} // namespace

CasesLoad parseJson(QByteArray bytes, qsizetype begin, const QString &fileName)
{
    auto source = std::make_shared<Source>();
    source->format = CasesFormat::Json;
    CasesLoad load;
    if (std::optional<std::vector<Mark>> marks = scanCases(bytes, begin)) {
        source->marks = std::move(*marks);
        source->json = std::move(bytes);
        load.ok = true;
    } else {
        load = parseDocument(bytes.sliced(begin), fileName, *source);
        if (!load.ok)
            return load;
    }
    load.file.format = CasesFormat::Json;
    load.file.cases = CaseList(std::move(source));
    return load;
}

TestCase jsonCase(const Source &source, qsizetype i)
{
    const Mark &mark = source.marks[size_t(i)];
    TestCase testCase;
    const std::optional<QJsonObject> object = objectAt(source.json, mark.begin, mark.end);
    Q_ASSERT(object);
    readCase(*object, testCase);
    readFields(*object, testCase);
    return testCase;
}

// Written by hand rather than through QJsonObject, which sorts its keys: a case reads best with
// its name first and its answers before what they give.
QByteArray recordJsonStart()
{
    return "{\n    \"cases\": [";
}

void recordJsonCase(const CasesFile &file, qsizetype i, const CaseResult &result, QByteArray &out)
{
    const TestCase testCase = file.cases.at(i);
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

QByteArray recordJsonEnd(QByteArray out)
{
    out += "\n    ]\n}\n";
    return out;
}

// Written by hand for the reason recordJsonStart gives.
QByteArray appendJson(const CasesFile &file, const TestCase &added)
{
    QByteArray out = "{\n    \"cases\": [";
    for (qsizetype i = 0; i <= file.cases.size(); ++i) {
        const TestCase testCase = i < file.cases.size() ? file.cases.at(i) : added;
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

} // namespace orvik::cases
