// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/Coverage.h"
#include "analysis/TestCases.h"

#include "session/FileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QIODevice>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command and its option stay, the words in capitals stand for what the
//: user gives
constexpr const char *Usage
    = QT_TRANSLATE_NOOP("orvik-kb test", "orvik-kb test [--record] [--coverage] ФАЙЛ.exs СЛУЧАИ");

//: The words of the cases file («случай:», «ответы:», «значение:», «рекомендация:», «выводы:»)
//: and the JSON keys are the file's format: they stay as they are
constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb test",
    "Прогоняет случаи из файла СЛУЧАИ: для каждого проводит консультацию с его\n"
    "ответами и сравнивает итог с ожидаемым (значение цели, рекомендация, выводы\n"
    "по порядку); поле, которого в случае нет, не проверяется. Код выхода: 0 — все\n"
    "случаи пройдены, 1 — какой-то не пройден или базу не удалось прочитать,\n"
    "2 — ошибка в командной строке или в файле случаев.\n"
    "\n"
    "  --record  записать нынешние итоги в СЛУЧАИ как ожидаемые: имена и ответы\n"
    "            остаются, поля значение, рекомендация и выводы каждого случая\n"
    "            пишутся заново под его ответами; комментарии и пустые строки\n"
    "            остаются на своих местах. Сообщается, какие ожидания изменились.\n"
    "  --coverage  после итогов назвать правила, которых нет в выводах ни одного\n"
    "              случая, и рекомендации, которых не достигает ни один случай.\n"
    "\n"
    "Файл случаев — текст в UTF-8. Строка, начинающаяся с «#», — комментарий;\n"
    "пустые строки ничего не значат. Случай начинается строкой «случай: имя»,\n"
    "за ней идут его поля:\n"
    "  ответы: 1,0,3        ответы по порядку переменных: 1, 2, 3 или 0 (без\n"
    "                       ответа); переменные после последнего ответа — без ответа\n"
    "  значение: 0.75       значение цели, число с точкой: -1, 2.5, 1.192093E-08;\n"
    "                       сравнивается как число одинарной точности, каким его\n"
    "                       показала бы программа, так что -1.0 и -1 совпадают\n"
    "  рекомендация: текст  рекомендация без пробелов, дополняющих её до 50 знаков\n"
    "  выводы:              выводы по порядку, каждый на своей строке с отступом;\n"
    "                       «выводы:» без строк под ним — выводов быть не должно\n"
    "Текст поля берётся как есть, без пробелов по краям. В двойных кавычках можно\n"
    "записать пробелы по краям и знаки \\r, \\n, \\t, \\\", \\\\ и \\uXXXX; перевод строки\n"
    "внутри вывода записывается как \\r\\n.\n"
    "\n"
    "Пример:\n"
    "  # Машина исправна\n"
    "  случай: всё в порядке\n"
    "  ответы: 1,1,1\n"
    "  значение: 1\n"
    "  рекомендация: Автомобиль готов к поездке\n"
    "  выводы:\n"
    "    Аккумулятор заряжен\n"
    "    Стартер провернёт двигатель\n"
    "\n"
    "Файл, первый непустой знак которого «{», читается как JSON с теми же полями:\n"
    "  {\"cases\": [{\"name\": \"всё в порядке\", \"answers\": [1, 1, 1], \"value\": \"1\",\n"
    "              \"comment\": \"Автомобиль готов к поездке\",\n"
    "              \"explanations\": [\"Аккумулятор заряжен\", \"Стартер провернёт "
    "двигатель\"]}]}\n"
    "--record переписывает такой файл целиком.\n");

struct TestArguments
{
    bool record = false;
    bool coverage = false;
    QString knowledgeBase;
    QString cases;
};

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, TestArguments &parsed)
{
    const KbOption options[] = { { u"--record", {} }, { u"--coverage", {} } };
    //: What the command misses in «не указан %1.»
    const QString files[]
        = { knowledgeBaseFile(), QCoreApplication::translate("orvik-kb test", "файл случаев") };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, options, files, line))
        return error;
    parsed.record = line.flags.contains(u"--record"_s);
    parsed.coverage = line.flags.contains(u"--coverage"_s);
    parsed.knowledgeBase = line.files.at(0);
    parsed.cases = line.files.at(1);
    return std::nullopt;
}

// The report goes out a piece at a time, so that its text is never held whole.
constexpr qsizetype ReportPiece = qsizetype(1) << 16;

int record(const TestArguments &parsed, const ES &es, const CasesFile &file, KbStreams &io)
{
    // Each case is run, and its result goes into the new file, before the next one: only the new
    // file is held, and the first case that cannot be run stops the recording.
    CasesRecorder recorder(file);
    std::vector<bool> changed(size_t(file.cases.size()));
    qsizetype changes = 0;
    for (qsizetype i = 0; i < file.cases.size(); ++i) {
        const TestCase testCase = file.cases.at(i);
        const CaseResult result = RunCase(es, testCase);
        if (!result.error.isEmpty()) {
            //: %1 is the case's name, %2 why it could not be run
            return fail(io, KbFailed,
                        QCoreApplication::translate("orvik-kb test",
                                                    "случай %1: %2. Файл случаев не изменён.")
                            .arg(ShownText(testCase.name), result.error));
        }
        changed[size_t(i)] = !RecordedChanges(testCase, result).isEmpty();
        changes += changed[size_t(i)] ? 1 : 0;
        recorder.add(result);
    }
    // Put in the old file's place only when whole, so a failed write leaves the teacher's cases
    // as they were.
    const QByteArray bytes = recorder.finish();
    if (const QString reason = WriteWholeFile(parsed.cases, bytes, io.writeDevice);
        !reason.isEmpty()) {
        //: %1 is the cases file, %2 the reason
        return fail(io, KbFailed,
                    QCoreApplication::translate(
                        "orvik-kb test",
                        "не удалось записать файл случаев «%1»: %2. Файл случаев не изменён.")
                        .arg(QDir::toNativeSeparators(parsed.cases), reason));
    }
    // Which expectations the recording changed, said once it is written. The cases that changed
    // are run again for it, rather than their words held all the while: a first recording of a
    // large file changes every case.
    QString text;
    for (qsizetype i = 0; i < file.cases.size(); ++i) {
        if (!changed[size_t(i)])
            continue;
        const TestCase testCase = file.cases.at(i);
        //: %1 is the case's name
        text += QCoreApplication::translate("orvik-kb test", "Случай %1: ожидания изменены.")
                    .arg(ShownText(testCase.name))
            + u'\n';
        for (const QString &line : RecordedChanges(testCase, RunCase(es, testCase)))
            text += u"  "_s + line + u'\n';
        if (text.size() >= ReportPiece)
            writeText(io.out, std::exchange(text, QString()));
    }
    const QString count = QString::number(file.cases.size());
    const QString shown = QDir::toNativeSeparators(parsed.cases);
    text += (changes == 0
                 //: %1 is the number of cases, %2 the cases file
                 ? QCoreApplication::translate("orvik-kb test",
                                               "Записаны итоги случаев (%1) как ожидаемые в «%2»: "
                                               "ничего не изменилось.")
                       .arg(count, shown)
                 //: %1 is the number of cases, %2 the cases file, %3 the number of cases whose
                 //: expectations changed
                 : QCoreApplication::translate("orvik-kb test",
                                               "Записаны итоги случаев (%1) как ожидаемые в «%2»; "
                                               "изменились ожидания случаев: %3.")
                       .arg(count, shown, QString::number(changes)))
        + u'\n';
    writeText(io.out, std::move(text));
    return KbOk;
}

int report(const ES &es, const CasesFile &file, bool coverage, KbStreams &io)
{
    QString text;
    qsizetype passed = 0;
    for (const TestCase &testCase : file.cases) {
        const QStringList differences = CompareCase(testCase, RunCase(es, testCase));
        const QString name = ShownText(testCase.name);
        if (differences.isEmpty()) {
            ++passed;
            const bool checksNothing
                = !testCase.value && !testCase.comment && !testCase.explanations;
            //: %1 is the case's name
            text += (checksNothing
                         ? QCoreApplication::translate(
                             "orvik-kb test",
                             "Случай %1: пройден, но проверять в нём нечего: нет ни значения, ни "
                             "рекомендации, ни выводов.")
                         : QCoreApplication::translate("orvik-kb test", "Случай %1: пройден."))
                        .arg(name)
                + u'\n';
        } else {
            //: %1 is the case's name
            text += QCoreApplication::translate("orvik-kb test", "Случай %1: не пройден.").arg(name)
                + u'\n';
            for (const QString &difference : differences)
                text += u"  "_s + difference + u'\n';
        }
        if (text.size() >= ReportPiece)
            writeText(io.out, std::exchange(text, QString()));
    }
    const qsizetype failed = file.cases.size() - passed;
    //: %1 is the number of cases passed, %2 of those that failed
    text += QCoreApplication::translate("orvik-kb test", "Пройдено: %1, не пройдено: %2.")
                .arg(QString::number(passed), QString::number(failed))
        + u'\n';
    if (coverage) {
        for (const QString &line : CoverageLines(es, CoverCases(es, file)))
            text += line + u'\n';
    }
    writeText(io.out, std::move(text));
    return failed == 0 ? KbOk : KbFailed;
}

int runTest(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    TestArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);

    // The cases file is rewritten by --record: it must not be the knowledge base it is run on.
    if (parsed.record && SameFile(parsed.cases, parsed.knowledgeBase)) {
        //: %1 is the cases file, %2 the knowledge base's
        return fail(io, KbBadUsage,
                    QCoreApplication::translate(
                        "orvik-kb test",
                        "файл случаев «%1» — это файл базы знаний «%2»: --record записал бы случаи "
                        "на место базы. Укажите отдельный файл случаев.")
                        .arg(QDir::toNativeSeparators(parsed.cases),
                             QDir::toNativeSeparators(parsed.knowledgeBase)));
    }

    // The cases first: a file that cannot be used is the caller's mistake, whatever the base.
    const CasesLoad cases = ReadCases(parsed.cases);
    if (!cases.ok)
        return fail(io, KbBadUsage, cases.error);

    const std::unique_ptr<ES> es = loadKnowledgeBase(io, parsed.knowledgeBase);
    if (!es)
        return KbFailed;

    return parsed.record ? record(parsed, *es, cases.file, io)
                         : report(*es, cases.file, parsed.coverage, io);
}

} // namespace

KbCommand testCommand()
{
    return KbCommand { u"test", "orvik-kb test",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP(
                           "orvik-kb test",
                           "прогон случаев: ответы и ожидаемые выводы, значение и рекомендация"),
                       Usage, Help, &runTest };
}

} // namespace orvik
