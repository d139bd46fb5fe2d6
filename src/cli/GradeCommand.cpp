// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/Grade.h"
#include "analysis/TestCases.h"

#include <QCoreApplication>
#include <QDir>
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
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "orvik-kb grade", "orvik-kb grade СЛУЧАИ ФАЙЛ.exs... [--format text|json|csv]");

// The exit codes, JSON keys and CSV columns promised here are produced by runGrade, asJson and
// asCsv, so a change in one of those has to be made in this text as well.
constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb grade",
    "Прогоняет случаи из файла СЛУЧАИ (эталон преподавателя, orvik-kb test --help)\n"
    "на каждом файле ФАЙЛ.exs и выводит одну таблицу: файл, читается ли он, сколько\n"
    "в нём ошибок и предупреждений проверки (orvik-kb check), сколько случаев\n"
    "пройдено и не пройдено, а под таблицей для каждого не пройденного случая —\n"
    "первое расхождение. Код выхода: 0 — все случаи пройдены во всех файлах,\n"
    "1 — какой-то случай не пройден, 2 — какой-то файл не читается, ошибка в\n"
    "командной строке или в файле случаев.\n"
    "\n"
    "  --format text  таблица для человека (по умолчанию)\n"
    "  --format json  один документ JSON: cases и files, у каждого файла file,\n"
    "                 loads, errors, warnings, а у читаемого — passed, failed и\n"
    "                 failures (case, difference), у нечитаемого — error\n"
    "  --format csv   таблица для электронной таблицы в UTF-8, строка на файл:\n"
    "                 file, loads, errors, warnings, passed, failed, first_differences\n");

enum class Format { Text, Json, Csv };

struct GradeArguments
{
    QString cases;
    QStringList files;
    Format format = Format::Text;
};

// Returns an error message for a wrong command line, or nullopt once parsed is filled in. On an
// error parsed may be partly filled, and runGrade does not use it then.
std::optional<QString> parseArguments(const QStringList &arguments, GradeArguments &parsed)
{
    // The text beside --format does two jobs: being non-empty, it makes parseCommandLine expect a
    // value, and it is also the wording of the error when that value is missing.
    const KbOption Options[] = {
        //: What has to follow --format
        { u"--format",
          QCoreApplication::translate("orvik-kb grade", "формата: нужен text, json или csv") },
    };
    // The order gives the positions: the first file argument is the cases file, the second the
    // first knowledge base. The true passed below lets further files follow instead of being
    // refused as extra.
    const QString Files[]
        = { QCoreApplication::translate("orvik-kb grade", "файл случаев"), knowledgeBaseFile() };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, Options, Files, line, true))
        return error;
    // parseCommandLine has already refused fewer than two files, so at(0) exists and the slice
    // holds at least one. With the arguments «cases a.exs b.exs», cases is the first and files is
    // a.exs and b.exs.
    parsed.cases = line.files.at(0);
    parsed.files = line.files.sliced(1);
    // Without the option the format stays Text. The comparison is case-sensitive, so «JSON» is
    // refused as unknown.
    if (const std::optional<QString> format = line.value(u"--format")) {
        if (*format == u"text")
            parsed.format = Format::Text;
        else if (*format == u"json")
            parsed.format = Format::Json;
        else if (*format == u"csv")
            parsed.format = Format::Csv;
        else
            //: %1 is what was given after --format
            return QCoreApplication::translate("orvik-kb grade",
                                               "неизвестный формат «%1»: нужен text, json или csv.")
                .arg(*format);
    }
    return std::nullopt;
}

QString yesNo(bool yes)
{
    return yes ? QCoreApplication::translate("orvik-kb grade", "да")
               : QCoreApplication::translate("orvik-kb grade", "нет");
}

// One column per count, the file's name first; a file that does not load has run no case.
QString table(const QList<GradedFile> &graded)
{
    const QStringList heads = { QCoreApplication::translate("orvik-kb grade", "Файл"),
                                QCoreApplication::translate("orvik-kb grade", "Загружается"),
                                QCoreApplication::translate("orvik-kb grade", "Ошибок"),
                                QCoreApplication::translate("orvik-kb grade", "Предупреждений"),
                                QCoreApplication::translate("orvik-kb grade", "Пройдено"),
                                QCoreApplication::translate("orvik-kb grade", "Не пройдено") };
    QList<QStringList> rows;
    for (const GradedFile &g : graded) {
        const QString dash = u"—"_s; // data: no number, the same sign in every language
        // Errors and warnings are shown even for a file that does not load; only the passed and
        // failed cells turn into a dash.
        rows.append({ QDir::toNativeSeparators(g.file), yesNo(g.loads),
                      QString::number(g.counts.errors), QString::number(g.counts.warnings),
                      g.loads ? QString::number(g.passed) : dash,
                      g.loads ? QString::number(g.failed) : dash });
    }
    // Each column is as wide as its longest cell, heading included. All rows must be complete
    // before this, and each needs as many cells as heads, since row.at(column) is read for every
    // heading.
    QList<qsizetype> widths;
    for (qsizetype column = 0; column < heads.size(); ++column) {
        qsizetype width = heads.at(column).size();
        for (const QStringList &row : rows)
            width = std::max(width, row.at(column).size());
        widths.append(width);
    }
    QString text;
    // The two text columns are aligned left and the counts right, so that digits line up. Under
    // «Ошибок», six characters wide, the count 12 gets four spaces in front besides the two
    // between columns.
    const auto line = [&](const QStringList &cells) {
        text += cells.at(0).leftJustified(widths.at(0));
        text += u"  "_s + cells.at(1).leftJustified(widths.at(1));
        for (qsizetype column = 2; column < cells.size(); ++column)
            text += u"  "_s + cells.at(column).rightJustified(widths.at(column));
        text += u'\n';
    };
    line(heads);
    for (const QStringList &row : rows)
        line(row);
    return text;
}

// Shared by the text and CSV output, where a failure has to stay on one line. asJson takes the
// name and difference unchanged instead.
QString failureText(const GradedFailure &failure)
{
    //: %1 is the case's name in quotes, %2 what differs
    return QCoreApplication::translate("orvik-kb grade", "случай %1: %2")
        .arg(ShownText(failure.name), oneLine(failure.difference));
}

// Puts the details of unreadable and failing files under the table, then a closing line of totals.
// Each file is counted in exactly one of clean, failing and unreadable, so the three add up to the
// number of files.
QString asText(const QList<GradedFile> &graded, qsizetype cases)
{
    QString text = table(graded);
    QString details;
    qsizetype clean = 0;
    qsizetype failing = 0;
    qsizetype unreadable = 0;
    for (const GradedFile &g : graded) {
        const QString file = QDir::toNativeSeparators(g.file);
        // Tested before the failed count, because a file that does not load has no case results
        // and must not be counted as clean.
        if (!g.loads) {
            ++unreadable;
            //: %1 is the file, %2 the reader's message
            details += QCoreApplication::translate("orvik-kb grade", "%1: не читается: %2\n")
                           .arg(file, oneLine(g.error));
            continue;
        }
        // A loaded file with no failed case counts as clean and adds no detail line; it appears
        // only in the table and the totals.
        if (g.failed == 0) {
            ++clean;
            continue;
        }
        ++failing;
        for (const GradedFailure &failure : g.failures)
            details += file + u": "_s + failureText(failure) + u'\n';
    }
    if (!details.isEmpty())
        text += u'\n' + details;
    //: %1 the number of files, %2 of cases; then of files that pass every case, that fail some,
    //: that do not load
    text += u'\n'
        + QCoreApplication::translate(
              "orvik-kb grade",
              "Файлов: %1, случаев: %2. Все случаи пройдены: %3, какой-то не пройден: %4, не "
              "читается: %5.\n")
              .arg(QString::number(graded.size()), QString::number(cases), QString::number(clean),
                   QString::number(failing), QString::number(unreadable));
    return text;
}

// Unlike the text table, this keeps file names as they were given, without native separators, and
// messages keep their line breaks, which JSON escapes.
QString asJson(const QList<GradedFile> &graded, qsizetype cases)
{
    QJsonArray files;
    for (const GradedFile &g : graded) {
        QJsonArray failures;
        for (const GradedFailure &failure : g.failures)
            failures.append(QJsonObject { { u"case"_s, failure.name },
                                          { u"difference"_s, failure.difference } });
        QJsonObject object { { u"file"_s, g.file },
                             { u"loads"_s, g.loads },
                             { u"errors"_s, qint64(g.counts.errors) },
                             { u"warnings"_s, qint64(g.counts.warnings) } };
        // A reader of the document has to look at loads first: passed, failed and failures exist
        // only when it is true, error only when it is false.
        if (g.loads) {
            object.insert(u"passed"_s, qint64(g.passed));
            object.insert(u"failed"_s, qint64(g.failed));
            object.insert(u"failures"_s, failures);
        } else {
            object.insert(u"error"_s, g.error);
        }
        files.append(object);
    }
    const QJsonObject document { { u"cases"_s, qint64(cases) }, { u"files"_s, files } };
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

QByteArray asCsv(const QList<GradedFile> &graded)
{
    // The byte order mark tells a spreadsheet that the text is UTF-8. One row per file, whether
    // it passes, fails or does not load.
    QByteArray csv = "\xEF\xBB\xBF"
                     "file;loads;errors;warnings;passed;failed;first_differences\n";
    for (const GradedFile &g : graded) {
        QStringList failures;
        for (const GradedFailure &failure : g.failures)
            failures.append(failureText(failure));
        // Each row keeps seven fields, whatever the outcome. A file that does not load leaves
        // passed and failed empty and puts its error in the last field, as in
        // a.exs;0;1;0;;;message. Several failures share that field, joined by « | ».
        csv += csvField(g.file) + ';' + (g.loads ? "1;" : "0;")
            + QByteArray::number(g.counts.errors) + ';' + QByteArray::number(g.counts.warnings)
            + ';' + (g.loads ? QByteArray::number(g.passed) : QByteArray()) + ';'
            + (g.loads ? QByteArray::number(g.failed) : QByteArray()) + ';'
            + csvField(g.loads ? failures.join(u" | "_s) : oneLine(g.error)) + '\n';
    }
    return csv;
}

// Reads the cases once, grades every file against them, and only then writes the output, so a
// wrong command line or cases file ends the run before any result appears.
int runGrade(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    GradeArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);

    const CasesLoad cases = ReadCases(parsed.cases);
    if (!cases.ok)
        return fail(io, KbBadUsage, cases.error);

    QList<GradedFile> graded;
    bool unreadable = false;
    bool failing = false;
    // A file that does not load is recorded like the others and does not stop the loop, so the
    // remaining files are still graded.
    for (const QString &file : parsed.files) {
        io.file = file;
        GradedFile g = GradeFile(cases.file, file);
        unreadable = unreadable || !g.loads;
        failing = failing || g.failed > 0;
        // The flags above are taken from g first, because its contents are moved away here.
        graded.append(std::move(g));
        releaseFreeMemory();
    }

    switch (parsed.format) {
    case Format::Text:
        writeText(io.out, asText(graded, cases.file.cases.size()));
        break;
    case Format::Json:
        writeText(io.out, asJson(graded, cases.file.cases.size()));
        break;
    case Format::Csv:
        // The CSV is already encoded and starts with its byte order mark, so the bytes go out
        // directly rather than through writeText.
        io.out.write(asCsv(graded));
        break;
    }
    // An unreadable file outranks a failed case: with one of each the exit code is KbBadUsage, not
    // KbFailed.
    if (unreadable)
        return KbBadUsage;
    return failing ? KbFailed : KbOk;
}

} // namespace

// QT_TRANSLATE_NOOP only marks the texts for translation. Their context has to stay the same as
// the «orvik-kb grade» given here.
KbCommand gradeCommand()
{
    return KbCommand { u"grade", "orvik-kb grade",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP("orvik-kb grade",
                                         "оценка группы: случаи преподавателя на файлах студентов"),
                       Usage, Help, &runGrade };
}

} // namespace orvik
