// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/check/Check.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command, its options and their values stay, the words in capitals
//: stand for what the user gives
constexpr const char *Usage
    = QT_TRANSLATE_NOOP("orvik-kb check", "orvik-kb check ФАЙЛ.exs... [--format text|json|csv]");

constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb check",
    "Проверка баз знаний из файлов сессий: каждый файл читается так же, как его читает\n"
    "программа, и о каждой найденной ошибке или странности выводится строка файла\n"
    "и одно предложение о том, что происходит и как это исправить. Файлов можно\n"
    "указать сколько угодно, например все работы группы: orvik-kb check *.exs.\n"
    "\n"
    "  --format text  по строке на замечание: ФАЙЛ:СТРОКА: ошибка: …  или\n"
    "                 ФАЙЛ:СТРОКА: предупреждение: …, в конце итоговая строка, а для\n"
    "                 нескольких файлов таблица с числом ошибок и предупреждений\n"
    "                 в каждом (так по умолчанию);\n"
    "  --format json  всё одним документом JSON для других программ:\n"
    "                 {\"files\": [{\"file\": …, \"readable\": …, \"loads\": …,\n"
    "                 \"findings\": […], \"errors\": N, \"warnings\": M, …}, …],\n"
    "                 \"errors\": …, \"warnings\": …};\n"
    "  --format csv   таблица для электронной таблицы, строка на замечание (файл,\n"
    "                 строка, важность, код, правило, переменная, текст, откуда\n"
    "                 следует, загружается ли файл): UTF-8 с меткой порядка байтов,\n"
    "                 разделитель «;».\n"
    "\n"
    "Ошибка: правило не может работать так, как задумано; предупреждение: оно\n"
    "работает, но, вероятно, не так, как задумано. Замечание, которое лишь следует\n"
    "из другого (исправив то, исправите и это), помечено «следствие» и считается\n"
    "отдельно, чтобы одна ошибка не считалась несколько раз. Запятая, разбившая поле\n"
    "файла, называется один раз, а дальше файл читается так, как его задумал автор;\n"
    "если из-за неё программа файл не загружает, это сказано отдельно (в JSON\n"
    "\"loads\": false при \"readable\": true), чтобы такой файл не путался с файлом,\n"
    "в котором просто много ошибок.\n"
    "Файл, который не удалось прочитать, даёт одно замечание, остальные файлы\n"
    "проверяются.\n"
    "\n"
    "Код выхода: 0 без ошибок (предупреждения допустимы), 1 при ошибках, 2 при\n"
    "неверной командной строке или если какой-то файл не удалось прочитать.\n");

enum class Format { Text, Json, Csv };

struct CheckArguments
{
    QStringList files;
    Format format = Format::Text;
};

std::optional<QString> parseFormat(const QString &value, Format &format)
{
    static constexpr struct
    {
        QStringView name;
        Format format;
    } Formats[] = { { u"text", Format::Text }, { u"json", Format::Json }, { u"csv", Format::Csv } };
    for (const auto &known : Formats) {
        if (value == known.name) {
            format = known.format;
            return std::nullopt;
        }
    }
    //: %1 is the format given
    return QCoreApplication::translate("orvik-kb check",
                                       "неизвестный формат «%1»: нужен text, json или csv.")
        .arg(value);
}

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, CheckArguments &parsed)
{
    const KbOption options[] = {
        //: What has to follow --format, in «после --format нет %1.»
        { u"--format",
          QCoreApplication::translate("orvik-kb check", "формата: нужен text, json или csv") },
    };
    const QString files[] = { knowledgeBaseFile() };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, options, files, line, true))
        return error;
    parsed.files = line.files;
    if (const std::optional<QString> format = line.value(u"--format"))
        return parseFormat(*format, parsed.format);
    return std::nullopt;
}

// One file as given on the command line, and what checking it found.
struct Checked
{
    QString file;
    FileCheck result;
    FindingCounts counts;
};

QString summaryLine(const FindingCounts &counts)
{
    return CountsText(counts) + u'\n';
}

QString fileText(const Checked &checked)
{
    QString text;
    for (const Finding &f : checked.result.check.findings) {
        text += checked.file + u':';
        if (f.line > 0)
            text += QString::number(f.line) + u':';
        // A finding may quote a text of the knowledge base; its own line stays one line.
        text += u' ' + SeverityWord(f.severity) + u": "_s + oneLine(f.message);
        if (f.follows)
            text += u' ' + ConsequenceText(*f.follows);
        text += u'\n';
    }
    // The findings of a file read only as its author meant it are about a knowledge base the
    // program never sees: say so, so that it is not taken for a file with errors that loads.
    if (checked.result.readable && !checked.result.loads) {
        //: %1 is the file
        text += QCoreApplication::translate("orvik-kb check",
                                            "%1: примечание: программа этот файл не загружает; "
                                            "замечания выше — о базе, какой её задумал автор.")
                    .arg(checked.file)
            + u'\n';
    }
    const ExploredSets &sets = checked.result.check.sets;
    if (checked.result.readable && !sets.explored) {
        //: %1 is the file, %2 the note that its answer sets were too many to run them all
        text += QCoreApplication::translate("orvik-kb check", "%1: примечание: %2")
                    .arg(checked.file, UnexploredNote(sets, u"orvik-kb explore"_s))
            + u'\n';
    }
    return text;
}

// The counts of every file in columns, and their sums.
QString table(const QList<Checked> &checked, const FindingCounts &total)
{
    //: The heads of the columns of the table of files: the file, whether the program loads it,
    //: its errors, its warnings and the findings among them that follow from others
    const QStringList heads = { QCoreApplication::translate("orvik-kb check", "Файл"),
                                QCoreApplication::translate("orvik-kb check", "Загружается"),
                                QCoreApplication::translate("orvik-kb check", "Ошибок"),
                                QCoreApplication::translate("orvik-kb check", "Предупреждений"),
                                QCoreApplication::translate("orvik-kb check", "Следствий") };
    QList<QStringList> rows;
    //: Whether the program loads the file, in the table of files
    const QString yes = QCoreApplication::translate("orvik-kb check", "да");
    const QString no = QCoreApplication::translate("orvik-kb check", "нет");
    qsizetype loading = 0;
    for (const Checked &c : checked) {
        loading += c.result.loads ? 1 : 0;
        rows.append({ c.file, c.result.loads ? yes : no, QString::number(c.counts.errors),
                      QString::number(c.counts.warnings), QString::number(c.counts.following) });
    }
    //: The last row of the table of files, the sums of its columns
    rows.append({ QCoreApplication::translate("orvik-kb check", "Всего"), QString::number(loading),
                  QString::number(total.errors), QString::number(total.warnings),
                  QString::number(total.following) });
    QList<qsizetype> widths;
    for (qsizetype column = 0; column < heads.size(); ++column) {
        qsizetype width = heads.at(column).size();
        for (const QStringList &row : rows)
            width = std::max(width, row.at(column).size());
        widths.append(width);
    }
    QString text;
    const auto line = [&](const QStringList &cells) {
        text += cells.at(0).leftJustified(widths.at(0));
        for (qsizetype column = 1; column < cells.size(); ++column)
            text += u"  "_s + cells.at(column).rightJustified(widths.at(column));
        text += u'\n';
    };
    line(heads);
    for (const QStringList &row : rows)
        line(row);
    return text;
}

QString asText(const QList<Checked> &checked, const FindingCounts &total)
{
    QString text;
    for (const Checked &c : checked)
        text += fileText(c);
    if (checked.size() == 1) {
        text += checked.front().result.check.findings.isEmpty()
            ? QCoreApplication::translate("orvik-kb check", "Замечаний нет.") + u'\n'
            : summaryLine(total);
        return text;
    }
    if (!text.isEmpty())
        text += u'\n';
    return text + table(checked, total);
}

// A number, or null where the finding is about no line, rule or variable.
QJsonValue orNull(qint64 n)
{
    return n > 0 ? QJsonValue(n) : QJsonValue(QJsonValue::Null);
}

void addCounts(QJsonObject &object, const FindingCounts &counts)
{
    object.insert(u"errors"_s, qint64(counts.errors));
    object.insert(u"warnings"_s, qint64(counts.warnings));
    object.insert(u"consequences"_s, qint64(counts.following));
}

QJsonObject fileJson(const Checked &checked)
{
    QJsonArray list;
    for (const Finding &f : checked.result.check.findings) {
        QJsonValue follows(QJsonValue::Null);
        if (f.follows) {
            follows = QJsonObject { { u"line"_s, orNull(f.follows->line) },
                                    { u"code"_s, f.follows->code } };
        }
        list.append(QJsonObject {
            { u"line"_s, orNull(f.line) },
            { u"severity"_s, QString(SeverityCode(f.severity)) },
            { u"code"_s, f.code },
            { u"message"_s, f.message },
            { u"rule"_s, orNull(f.rule) },
            { u"variable"_s, orNull(f.variable) },
            { u"follows"_s, follows },
        });
    }
    QJsonObject object { { u"file"_s, checked.file },
                         { u"readable"_s, checked.result.readable },
                         { u"loads"_s, checked.result.loads },
                         { u"findings"_s, list } };
    addCounts(object, checked.counts);
    if (checked.result.readable) {
        const ExploredSets &sets = checked.result.check.sets;
        // A double holds whole numbers exactly up to 2^53; past that the count is left out.
        constexpr quint64 Exact = quint64(1) << 53;
        object.insert(
            u"answer_sets"_s,
            QJsonObject {
                { u"variables"_s, sets.positions },
                { u"count"_s, sets.total <= Exact ? QJsonValue(qint64(sets.total)) : QJsonValue() },
                { u"explored"_s, sets.explored } });
    }
    return object;
}

QString asJson(const QList<Checked> &checked, const FindingCounts &total)
{
    QJsonArray files;
    for (const Checked &c : checked)
        files.append(fileJson(c));
    QJsonObject document { { u"files"_s, files } };
    addCounts(document, total);
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

QByteArray asCsv(const QList<Checked> &checked)
{
    const auto number = [](qint64 n) { return n > 0 ? QByteArray::number(n) : QByteArray(); };
    // The byte order mark tells a spreadsheet that the text is UTF-8.
    QByteArray csv = "\xEF\xBB\xBF"
                     "file;line;severity;code;rule;variable;message;follows_line;follows_code;"
                     "loads\n";
    for (const Checked &c : checked) {
        for (const Finding &f : c.result.check.findings) {
            const QLatin1StringView severity = SeverityCode(f.severity);
            csv += csvField(c.file) + ';' + number(f.line) + ';'
                + QByteArray(severity.data(), severity.size()) + ';' + csvField(f.code) + ';'
                + number(f.rule) + ';' + number(f.variable) + ';' + csvField(oneLine(f.message))
                + ';'
                + (f.follows ? number(f.follows->line) + ';' + csvField(f.follows->code)
                             : QByteArray(";"))
                + (c.result.loads ? ";1\n" : ";0\n");
        }
    }
    return csv;
}

int runCheck(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    CheckArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);

    QList<Checked> checked;
    FindingCounts total;
    bool unreadable = false;
    bool errors = false;
    for (const QString &file : parsed.files) {
        Checked c { file, CheckSessionFile(file), {} };
        c.counts = CountFindings(c.result.check.findings);
        total += c.counts;
        unreadable = unreadable || !c.result.readable;
        errors = errors
            || std::any_of(c.result.check.findings.cbegin(), c.result.check.findings.cend(),
                           [](const Finding &f) { return f.severity == Finding::Severity::Error; });
        checked.append(std::move(c));
    }

    switch (parsed.format) {
    case Format::Text:
        writeText(io.out, asText(checked, total));
        break;
    case Format::Json:
        writeText(io.out, asJson(checked, total));
        break;
    case Format::Csv:
        io.out.write(asCsv(checked));
        break;
    }
    // A file that cannot be read has nothing to check: that is no verdict on a knowledge base,
    // so it takes the code of a call that could not be carried out.
    if (unreadable)
        return KbBadUsage;
    return errors ? KbFailed : KbOk;
}

} // namespace

KbCommand checkCommand()
{
    return KbCommand { u"check", "orvik-kb check",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP(
                           "orvik-kb check",
                           "проверка баз знаний: ошибки и странности с номерами строк файла"),
                       Usage, Help, &runCheck };
}

} // namespace orvik
