// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/KbCheck.h"

#include "model/ES.h"
#include "session/SessionFile.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView Usage = u"orvik-kb check ФАЙЛ.exs [--format text|json]";

constexpr QStringView Help
    = u"Проверка базы знаний из файла сессии: файл читается так же, как его читает\n"
      u"программа, и о каждой найденной ошибке или странности выводится строка файла\n"
      u"и одно предложение о том, что происходит и как это исправить.\n"
      u"\n"
      u"  --format text  по строке на замечание: ФАЙЛ:СТРОКА: ошибка: …  или\n"
      u"                 ФАЙЛ:СТРОКА: предупреждение: …, в конце итоговая строка\n"
      u"                 (так по умолчанию);\n"
      u"  --format json  то же одним документом JSON для других программ.\n"
      u"\n"
      u"Ошибка: правило не может работать так, как задумано; предупреждение: оно\n"
      u"работает, но, вероятно, не так, как задумано.\n"
      u"\n"
      u"Код выхода: 0 без ошибок (предупреждения допустимы), 1 при ошибках, 2 при\n"
      u"неверной командной строке или файле, который не удалось прочитать.\n";

enum class Format { Text, Json };

struct CheckArguments
{
    QString file;
    Format format = Format::Text;
};

std::optional<QString> parseFormat(const QString &value, Format &format)
{
    if (value == u"text") {
        format = Format::Text;
        return std::nullopt;
    }
    if (value == u"json") {
        format = Format::Json;
        return std::nullopt;
    }
    return u"неизвестный формат «%1»: нужен text или json."_s.arg(value);
}

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, CheckArguments &parsed)
{
    static constexpr KbOption Options[] = { { u"--format", u"формата: нужен text или json" } };
    static constexpr QStringView Files[] = { u"файл базы знаний" };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, Options, Files, line))
        return error;
    parsed.file = line.files.front();
    if (const std::optional<QString> format = line.value(u"--format"))
        return parseFormat(*format, parsed.format);
    return std::nullopt;
}

struct Counts
{
    qsizetype errors = 0;
    qsizetype warnings = 0;
};

Counts countOf(const QList<Finding> &findings)
{
    Counts counts;
    for (const Finding &f : findings) {
        if (f.severity == Finding::Severity::Error)
            ++counts.errors;
        else
            ++counts.warnings;
    }
    return counts;
}

QString asText(const QString &file, const QList<Finding> &findings, const Counts &counts)
{
    QString text;
    for (const Finding &f : findings) {
        text += file + u':';
        if (f.line > 0)
            text += QString::number(f.line) + u':';
        text += f.severity == Finding::Severity::Error ? u" ошибка: "_s : u" предупреждение: "_s;
        // A finding may quote a text of the knowledge base; its own line stays one line.
        text += oneLine(f.message) + u'\n';
    }
    if (findings.isEmpty())
        text += u"Замечаний нет.\n"_s;
    else
        text += u"Ошибок: %1, предупреждений: %2.\n"_s.arg(counts.errors).arg(counts.warnings);
    return text;
}

// A number, or null where the finding is about no line, rule or variable.
QJsonValue orNull(qint64 n)
{
    return n > 0 ? QJsonValue(n) : QJsonValue(QJsonValue::Null);
}

QString asJson(const QString &file, const QList<Finding> &findings, const Counts &counts)
{
    QJsonArray list;
    for (const Finding &f : findings) {
        list.append(QJsonObject {
            { u"line"_s, orNull(f.line) },
            { u"severity"_s, f.severity == Finding::Severity::Error ? u"error"_s : u"warning"_s },
            { u"code"_s, f.code },
            { u"message"_s, f.message },
            { u"rule"_s, orNull(f.rule) },
            { u"variable"_s, orNull(f.variable) },
        });
    }
    const QJsonObject document {
        { u"file"_s, file },
        { u"findings"_s, list },
        { u"errors"_s, qint64(counts.errors) },
        { u"warnings"_s, qint64(counts.warnings) },
    };
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

int runCheck(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    CheckArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage, *error);

    SessionLines lines;
    const std::unique_ptr<ES> es = loadKnowledgeBase(io, parsed.file, &lines);
    // A file that cannot be read has nothing to check: that is no verdict on a knowledge base,
    // so it takes the code of a call that could not be carried out.
    if (!es)
        return KbBadUsage;

    const QList<Finding> findings = CheckKnowledgeBase(*es, lines);
    const Counts counts = countOf(findings);
    writeText(io.out,
              parsed.format == Format::Json ? asJson(parsed.file, findings, counts)
                                            : asText(parsed.file, findings, counts));
    return counts.errors > 0 ? KbFailed : KbOk;
}

} // namespace

KbCommand checkCommand()
{
    return KbCommand { u"check",
                       u"проверка базы знаний: ошибки и странности с номерами строк файла", Usage,
                       Help, &runCheck };
}

} // namespace orvik
