// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/AnswerList.h"
#include "analysis/Report.h"

#include "model/ES.h"
#include "report/ReportPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command, its options and their values stay, the words in capitals
//: stand for what the user gives
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "orvik-kb report", "orvik-kb report ФАЙЛ.exs [--answers СПИСОК] -o ОТЧЁТ.pdf|ОТЧЁТ.html");

// The context given here has to match the one reportCommand() passes as KbCommand::context: help()
// looks the text up under that context, and a mismatch would leave the Russian source text on
// screen.
constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb report",
    "Пишет отчёт о базе знаний, который можно сдать или напечатать: цель и\n"
    "пояснения к ней, переменные со значениями, правила с условием, пояснением,\n"
    "весом и родителем, дерево целей и консультацию с ответами, выводами и\n"
    "объяснением каждого правила: PDF на листах A4 с номерами страниц или\n"
    "документ HTML в UTF-8, по окончанию имени файла. Код выхода: 0 —\n"
    "отчёт записан, 1 — базу не удалось прочитать или отчёт не записан, 2 — ошибка\n"
    "в командной строке.\n"
    "\n"
    "  --answers СПИСОК  ответы консультации по порядку переменных через запятую:\n"
    "                    1, 2 или 3, 0 — без ответа; без списка все без ответа\n"
    "  -o ОТЧЁТ.pdf      куда записать отчёт (.pdf или .html)\n");

struct ReportArguments
{
    QString file;
    QString output;
    // In the order of the variables, the first answer at index 0; stays empty when --answers is
    // not given.
    QList<qint16> answers;
    bool pdf = false;
};

// Returns the message for a wrong command line, or nullopt once parsed is complete. After an error
// parsed may be partly filled, so the caller must not use it.
std::optional<QString> parseArguments(const QStringList &arguments, ReportArguments &parsed)
{
    const KbOption options[] = {
        { u"--answers", QCoreApplication::translate("orvik-kb report", "списка ответов") },
        { u"-o", QCoreApplication::translate("orvik-kb report", "файла отчёта") },
    };
    const QString files[] = { knowledgeBaseFile() };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, options, files, line))
        return error;
    // One file was asked for and parseCommandLine succeeded, so front() has an element to return.
    parsed.file = line.files.front();
    const std::optional<QString> output = line.value(u"-o");
    // The parser accepts a command line without -o, so the requirement is enforced here; an empty
    // value counts as missing.
    if (!output || output->isEmpty())
        return QCoreApplication::translate("orvik-kb report", "не указан файл отчёта (-o).");
    parsed.output = *output;
    // The format follows from the file name alone. Settling it here turns an unsuitable name into
    // a usage error before the knowledge base is read.
    const ReportFormat format = ReportFormatOf(parsed.output);
    parsed.pdf = format == ReportFormat::Pdf;
    if (format == ReportFormat::Unknown) {
        //: %1 is the file given after -o
        return QCoreApplication::translate("orvik-kb report",
                                           "отчёт «%1»: нужен файл .pdf или .html.")
            .arg(parsed.output);
    }
    if (const std::optional<QString> list = line.value(u"--answers")) {
        const QString where = QCoreApplication::translate("orvik-kb report", " в --answers");
        if (std::optional<QString> error = parseAnswerList(*list, parsed.answers, where))
            return *error + u'.';
    }
    return std::nullopt;
}

int runReport(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    ReportArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);
    // The loader has already written its message to stderr, so a null result only needs the exit
    // code.
    const std::unique_ptr<ES> es = loadKnowledgeBase(io, parsed.file);
    if (!es)
        return KbFailed;
    // The shorter of the two lengths limits the loop. With answers 1,0,3 and two variables,
    // positions is 2: Answers gets 1 at position 1 and 0 at position 2, and the 3 is dropped.
    // Answers counts from 1, the parsed list from 0, hence p + 1.
    const qsizetype positions = std::min<qsizetype>(parsed.answers.size(), es->VarList.count());
    for (qsizetype p = 0; p < positions; ++p)
        es->Answers.set(p + 1, parsed.answers.at(p));
    // The PDF's layout needs the fonts of Qt Gui, which the program sets up for this command.
    if (parsed.pdf && !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // An HTML report skips this check and can be written under a plain QCoreApplication.
        return fail(io, KbFailed,
                    QCoreApplication::translate(
                        "orvik-kb report", "отчёт в PDF здесь не сделать: нет шрифтов Qt Gui."));
    }
    // Both formats start from the same HTML, and the output path is passed along with it. An empty
    // reason means the report was written; otherwise the reason becomes the end of the message,
    // which adds the full stop itself.
    if (const QString reason = WriteReport(parsed.output, ReportHtml(*es), io.writeDevice);
        !reason.isEmpty()) {
        //: %1 is the report's file, %2 why it could not be written
        return fail(
            io, KbFailed,
            QCoreApplication::translate("orvik-kb report", "не удалось записать отчёт «%1»: %2.")
                .arg(QDir::toNativeSeparators(parsed.output), reason));
    }
    return KbOk;
}

} // namespace

KbCommand reportCommand()
{
    // KbCommand keeps bare pointers to these texts, so they must have static storage, as literals
    // do.
    return KbCommand { u"report", "orvik-kb report",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP("orvik-kb report",
                                         "отчёт о базе знаний и консультации в PDF или HTML"),
                       Usage, Help, &runReport };
}

} // namespace orvik
