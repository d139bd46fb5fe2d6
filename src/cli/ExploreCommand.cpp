// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/Explore.h"
#include "analysis/ExploreTable.h"

#include "model/Numbers.h"
#include "session/FileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QIODevice>

#include <limits>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command and its options stay, the words in capitals stand for what the
//: user gives
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "orvik-kb explore",
    "orvik-kb explore ФАЙЛ.exs [--answered] [--limit N] [--seed S] [--table ТАБЛИЦА.csv]");

constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb explore",
    "Консультация по каждому возможному набору ответов: для каждой переменной\n"
    "ответ 0 (без ответа), 1, 2 или 3, всего 4^n наборов для n переменных. Выводы,\n"
    "значение цели и рекомендация для каждого набора те же, что дала бы консультация.\n"
    "Сообщаются наименьшее и наибольшее значение цели с набором, который первым его\n"
    "даёт (в виде списка для orvik-kb consult --answers), сколько наборов получает\n"
    "каждую рекомендацию и первый такой набор, сколько наборов принимает каждое\n"
    "правило, правила, которые не принимает ни один набор, и правила, которые\n"
    "принимает каждый. Правило принято, если оно есть в выводах хотя бы раз\n"
    "(правило-потомок выводится при выполненном родителе, даже если его собственное\n"
    "условие не выполнено).\n"
    "\n"
    "  --answered         только ответы 1, 2 и 3 (3^n наборов), как после полного\n"
    "                     опроса.\n"
    "  --limit N          наибольшее число наборов для полного перебора (по умолчанию\n"
    "                     10000000); если наборов больше, рассматривается случайная\n"
    "                     выборка из N разных наборов.\n"
    "  --seed S           зерно случайной выборки (по умолчанию 0): одно и то же\n"
    "                     зерно всегда даёт одну и ту же выборку.\n"
    "  --table ФАЙЛ.csv   записать таблицу: строка на каждый набор (ответы по\n"
    "                     переменным, значение цели, диапазон и текст рекомендации).\n"
    "                     Кодировка UTF-8 с меткой порядка байтов, разделитель «;»,\n"
    "                     поле с «;», кавычкой, переводом строки или пробелом по краям\n"
    "                     заключается в двойные кавычки, кавычка внутри удваивается.\n"
    "                     Значение цели записано, как его показывает программа:\n"
    "                     точка как десятичный разделитель, без нуля перед ней\n"
    "                     (.5, -.25), до 7 значащих цифр, очень большие и малые\n"
    "                     числа с порядком (1E+07, -1.5E-05), Infinity, -Infinity,\n"
    "                     NaN; если выводов слишком много, значение пустое.\n"
    "                     Таблица в LibreOffice или Excel с русскими настройками:\n"
    "                     при импорте укажите точку десятичным разделителем.\n"
    "\n"
    "Работает на всех ядрах, на которых процессу разрешено работать (см. taskset).\n"
    "Код выхода 0, если перебор выполнен; 1, если файл не прочитан или таблица\n"
    "не записана; 2 при ошибке в командной строке.\n");

struct ExploreArguments
{
    QString file;
    QString table; // empty: no table
    ExploreOptions options;
};

std::optional<QString> parseNumber(const QString &option, const QString &text, quint64 &number)
{
    bool ok = !text.isEmpty();
    for (const QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    if (ok)
        number = text.toULongLong(&ok);
    if (!ok) {
        //: %1 is the option, %2 the value given
        return QCoreApplication::translate(
                   "orvik-kb explore", "%1: «%2» — не целое число от 0 до 18446744073709551615.")
            .arg(option, text);
    }
    return std::nullopt;
}

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, ExploreArguments &parsed)
{
    //: What has to follow an option, in «после --limit нет %1.»
    const QString value = QCoreApplication::translate("orvik-kb explore", "значения");
    const KbOption options[] = {
        { u"--answered", {} },
        { u"--limit", value },
        { u"--seed", value },
        { u"--table", value },
    };
    const QString files[] = { knowledgeBaseFile() };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, options, files, line))
        return error;
    parsed.file = line.files.front();
    parsed.options.answeredOnly = line.flags.contains(u"--answered"_s);
    const std::optional<QString> limit = line.value(u"--limit");
    const std::optional<QString> seed = line.value(u"--seed");
    const std::optional<QString> table = line.value(u"--table");
    if (limit) {
        if (std::optional<QString> error = parseNumber(u"--limit"_s, *limit, parsed.options.limit))
            return error;
        if (parsed.options.limit == 0)
            return QCoreApplication::translate("orvik-kb explore",
                                               "--limit: нужен хотя бы один набор.");
    }
    if (seed) {
        if (std::optional<QString> error = parseNumber(u"--seed"_s, *seed, parsed.options.seed))
            return error;
    }
    if (table) {
        if (table->isEmpty())
            return QCoreApplication::translate("orvik-kb explore",
                                               "--table: не указано имя файла таблицы.");
        parsed.table = *table;
    }
    return std::nullopt;
}

QString report(const ES &es, const ExploreOptions &options, const ExploreResult &result)
{
    //: %1 is the number of variables, %2 the number of rules
    QString text = QCoreApplication::translate("orvik-kb explore", "Переменных: %1, правил: %2.")
                       .arg(QString::number(result.positions), QString::number(es.RuleList.count()))
        + u'\n';
    text += SetsLine(options, result) + u'\n';

    // Every heading in two wordings: for all the sets, and for a sample of them.
    const bool all = result.exhaustive;
    const auto extreme
        = [&](const QString &label, const std::optional<ExploreSet> &set) -> QString {
        if (!set) {
            //: %1 is «Наименьшее значение цели» or «Наибольшее значение цели»
            return QCoreApplication::translate("orvik-kb explore",
                                               "%1: нет (ни один набор не даёт числа).")
                       .arg(label)
                + u'\n';
        }
        const QString answers = set->answers.empty()
            ? QCoreApplication::translate("orvik-kb explore", "без ответов")
            //: %1 is an answer list, such as 1,0,3
            : QCoreApplication::translate("orvik-kb explore", "ответы %1")
                  .arg(AnswerListText(set->answers));
        return u"%1: %2 (%3)\n"_s.arg(label, NumToText(set->value), answers);
    };
    text += extreme(
        all ? QCoreApplication::translate("orvik-kb explore", "Наименьшее значение цели")
            : QCoreApplication::translate("orvik-kb explore", "Наименьшее значение цели в выборке"),
        result.lowest);
    text += extreme(
        all ? QCoreApplication::translate("orvik-kb explore", "Наибольшее значение цели")
            : QCoreApplication::translate("orvik-kb explore", "Наибольшее значение цели в выборке"),
        result.highest);

    const auto share = [&](quint64 count) { return SetShareText(count, result.sets); };
    const auto kindCount = [&](GoalKind kind) { return result.kinds[size_t(kind)]; };
    text += (all ? QCoreApplication::translate("orvik-kb explore", "Рекомендации:")
                 : QCoreApplication::translate("orvik-kb explore", "Рекомендации в выборке:"))
        + u'\n';
    // The first set that gets a recommendation, to consult it and see why.
    const auto example = [&](GoalKind kind) -> QString {
        const std::optional<std::vector<qint16>> &answers = result.examples[size_t(kind)];
        if (!answers)
            return {};
        //: Put behind the share of the sets that get a recommendation
        return answers->empty()
            ? QCoreApplication::translate("orvik-kb explore", ", например без ответов")
            //: Put behind the share of the sets that get a recommendation; %1 is an answer
            //: list, such as 1,0,3
            : QCoreApplication::translate("orvik-kb explore", ", например ответы %1")
                  .arg(AnswerListText(*answers));
    };
    for (const GoalKind kind : { GoalKind::Minus, GoalKind::Zero, GoalKind::Plus }) {
        //: %1 is the range of the goal value, such as [-10; 0), %2 the goal comment of the range,
        //: %3 the share of the sets that get it
        text += u"  "_s
            + QCoreApplication::translate("orvik-kb explore", "%1 «%2»: %3")
                  .arg(GoalKindBounds(kind), GoalKindComment(es, kind)->unpadded(),
                       share(kindCount(kind)) + example(kind))
            + u'\n';
    }
    //: %1 is the share of the sets whose goal value has no recommendation
    text += u"  "_s
        + QCoreApplication::translate("orvik-kb explore", "вне [-10; 10], без рекомендации: %1")
              .arg(share(kindCount(GoalKind::None)) + example(GoalKind::None))
        + u'\n';
    if (const quint64 tooLarge = kindCount(GoalKind::TooLarge)) {
        //: %1 is the share of the sets whose conclusions are too long to be made into a text
        text += u"  "_s
            + QCoreApplication::translate("orvik-kb explore",
                                          "выводов слишком много, текст не строится: %1")
                  .arg(share(tooLarge) + example(GoalKind::TooLarge))
            + u'\n';
    }

    text += (all ? QCoreApplication::translate("orvik-kb explore",
                                               "Наборов, в выводах которых есть правило:")
                 : QCoreApplication::translate("orvik-kb explore",
                                               "Наборов выборки, в выводах которых есть правило:"))
        + u'\n';
    for (size_t r = 0; r < result.accepted.size(); ++r) {
        //: %1 is the rule's number, %2 its name, %3 the share of the sets that accept it
        text += u"  "_s
            + QCoreApplication::translate("orvik-kb explore", "%1. «%2»: %3")
                  .arg(QString::number(r + 1), es.RuleList.at(qsizetype(r) + 1).RuleName(),
                       share(result.accepted[r]))
            + u'\n';
    }

    const auto rules = [&](const QString &heading, auto &&select) -> QString {
        QString lines;
        for (size_t r = 0; r < result.accepted.size(); ++r) {
            if (select(result.accepted[r])) {
                //: %1 is the rule's number, %2 its name
                lines += u"  "_s
                    + QCoreApplication::translate("orvik-kb explore", "%1. «%2»")
                          .arg(QString::number(r + 1), es.RuleList.at(qsizetype(r) + 1).RuleName())
                    + u'\n';
            }
        }
        if (lines.isEmpty()) {
            //: %1 is the heading of a list of rules that is empty
            return QCoreApplication::translate("orvik-kb explore", "%1: нет.").arg(heading) + u'\n';
        }
        return heading + u":\n"_s + lines;
    };
    text += rules(all ? QCoreApplication::translate("orvik-kb explore",
                                                    "Правила, которые не принимает ни один набор")
                      : QCoreApplication::translate(
                          "orvik-kb explore", "Правила, которые не принял ни один набор выборки"),
                  [](quint64 count) { return count == 0; });
    text += rules(all ? QCoreApplication::translate("orvik-kb explore",
                                                    "Правила, которые принимает каждый набор")
                      : QCoreApplication::translate("orvik-kb explore",
                                                    "Правила, которые принял каждый набор выборки"),
                  [&](quint64 count) { return count == result.sets; });
    return text;
}

int runExplore(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    ExploreArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);

    // The table would take the knowledge base's place, also when named through a link or by
    // another of its hard links.
    if (!parsed.table.isEmpty() && SameFile(parsed.table, parsed.file)) {
        //: %1 is the table's file, %2 the knowledge base's
        return fail(io, KbBadUsage,
                    QCoreApplication::translate(
                        "orvik-kb explore",
                        "таблица «%1» — это файл базы знаний «%2»: таблица записалась бы на место "
                        "базы. Укажите для таблицы другой файл.")
                        .arg(QDir::toNativeSeparators(parsed.table),
                             QDir::toNativeSeparators(parsed.file)));
    }

    const std::unique_ptr<ES> es = loadKnowledgeBase(io, parsed.file);
    if (!es)
        return KbFailed;

    const QString shownTable = QDir::toNativeSeparators(parsed.table);
    std::unique_ptr<ExploreTable> table;
    if (!parsed.table.isEmpty()) {
        table = std::make_unique<ExploreTable>(*es, parsed.table, io.writeDevice);
        if (!table->open()) {
            //: %1 is the table's file, %2 the reason
            return fail(io, KbFailed,
                        QCoreApplication::translate("orvik-kb explore",
                                                    "не удалось создать таблицу «%1»: %2.")
                            .arg(shownTable, table->error()));
        }
    }

    ExploreRowSink sink;
    if (table)
        sink = [&](const ExploreRow &row) { return table->write(row); };
    const ExploreResult result = Explore(*es, parsed.options, sink);
    // A run that stopped leaves no table: the temporary file goes, an old table stays.
    if (table && (!table->error().isEmpty() || (result.error.isEmpty() && !table->commit()))) {
        //: %1 is the table's file, %2 the reason
        return fail(
            io, KbFailed,
            QCoreApplication::translate("orvik-kb explore", "не удалось записать таблицу «%1»: %2.")
                .arg(shownTable, table->error()));
    }
    if (!result.error.isEmpty())
        return fail(io, KbFailed, result.error);
    writeText(io.out, report(*es, parsed.options, result));
    return KbOk;
}

} // namespace

KbCommand exploreCommand()
{
    return KbCommand { u"explore", "orvik-kb explore",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP(
                           "orvik-kb explore",
                           "все наборы ответов: значения цели, рекомендации, правила без "
                           "срабатываний"),
                       Usage, Help, &runExplore };
}

} // namespace orvik
