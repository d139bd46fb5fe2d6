// SPDX-License-Identifier: MIT
// The JSON syntax of the cases file: {"cases": [{"name": …, "answers": […], …}, …]}.
#include "CasesSyntax.h"

#include "model/AnswerTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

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

} // namespace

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

} // namespace orvik::cases
