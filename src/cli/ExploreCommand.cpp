// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/Explore.h"
#include "analysis/ExploreTable.h"

#include "model/Numbers.h"
#include "session/FileWrite.h"

#include <QDir>
#include <QIODevice>

#include <limits>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView Usage
    = u"orvik-kb explore ФАЙЛ.exs [--answered] [--limit N] [--seed S] [--table ТАБЛИЦА.csv]";

constexpr QStringView Help
    = u"Консультация по каждому возможному набору ответов: для каждой переменной\n"
      u"ответ 0 (без ответа), 1, 2 или 3, всего 4^n наборов для n переменных. Выводы,\n"
      u"значение цели и рекомендация для каждого набора те же, что дала бы консультация.\n"
      u"Сообщаются наименьшее и наибольшее значение цели с набором, который первым его\n"
      u"даёт (в виде списка для orvik-kb consult --answers), сколько наборов получает\n"
      u"каждую рекомендацию и первый такой набор, сколько наборов принимает каждое\n"
      u"правило, правила, которые не принимает ни один набор, и правила, которые\n"
      u"принимает каждый. Правило принято, если оно есть в выводах хотя бы раз\n"
      u"(правило-потомок выводится при выполненном родителе, даже если его собственное\n"
      u"условие не выполнено).\n"
      u"\n"
      u"  --answered         только ответы 1, 2 и 3 (3^n наборов), как после полного\n"
      u"                     опроса.\n"
      u"  --limit N          наибольшее число наборов для полного перебора (по умолчанию\n"
      u"                     10000000); если наборов больше, рассматривается случайная\n"
      u"                     выборка из N разных наборов.\n"
      u"  --seed S           зерно случайной выборки (по умолчанию 0): одно и то же\n"
      u"                     зерно всегда даёт одну и ту же выборку.\n"
      u"  --table ФАЙЛ.csv   записать таблицу: строка на каждый набор (ответы по\n"
      u"                     переменным, значение цели, диапазон и текст рекомендации).\n"
      u"                     Кодировка UTF-8 с меткой порядка байтов, разделитель «;»,\n"
      u"                     поле с «;», кавычкой, переводом строки или пробелом по краям\n"
      u"                     заключается в двойные кавычки, кавычка внутри удваивается.\n"
      u"                     Значение цели записано, как его показывает программа:\n"
      u"                     точка как десятичный разделитель, без нуля перед ней\n"
      u"                     (.5, -.25), до 7 значащих цифр, очень большие и малые\n"
      u"                     числа с порядком (1E+07, -1.5E-05), Infinity, -Infinity,\n"
      u"                     NaN; если выводов слишком много, значение пустое.\n"
      u"                     Таблица в LibreOffice или Excel с русскими настройками:\n"
      u"                     при импорте укажите точку десятичным разделителем.\n"
      u"\n"
      u"Работает на всех ядрах, на которых процессу разрешено работать (см. taskset).\n"
      u"Код выхода 0, если перебор выполнен; 1, если файл не прочитан или таблица\n"
      u"не записана; 2 при ошибке в командной строке.\n";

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
    if (!ok)
        return u"%1: «%2» — не целое число от 0 до 18446744073709551615."_s.arg(option, text);
    return std::nullopt;
}

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, ExploreArguments &parsed)
{
    static constexpr KbOption Options[] = {
        { u"--answered", {} },
        { u"--limit", u"значения" },
        { u"--seed", u"значения" },
        { u"--table", u"значения" },
    };
    static constexpr QStringView Files[] = { u"файл базы знаний" };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, Options, Files, line))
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
            return u"--limit: нужен хотя бы один набор."_s;
    }
    if (seed) {
        if (std::optional<QString> error = parseNumber(u"--seed"_s, *seed, parsed.options.seed))
            return error;
    }
    if (table) {
        if (table->isEmpty())
            return u"--table: не указано имя файла таблицы."_s;
        parsed.table = *table;
    }
    return std::nullopt;
}

QString report(const ES &es, const ExploreOptions &options, const ExploreResult &result)
{
    QString text
        = u"Переменных: %1, правил: %2.\n"_s.arg(result.positions).arg(es.RuleList.count());
    text += SetsLine(options, result) + u'\n';

    const QString where = result.exhaustive ? QString() : u" в выборке"_s;
    const auto extreme
        = [&](const QString &label, const std::optional<ExploreSet> &set) -> QString {
        if (!set)
            return label + where + u": нет (ни один набор не даёт числа).\n"_s;
        const QString answers
            = set->answers.empty() ? u"без ответов"_s : u"ответы "_s + AnswerListText(set->answers);
        return label + where + u": "_s + NumToText(set->value) + u" ("_s + answers + u")\n"_s;
    };
    text += extreme(u"Наименьшее значение цели"_s, result.lowest);
    text += extreme(u"Наибольшее значение цели"_s, result.highest);

    const auto share = [&](quint64 count) { return SetShareText(count, result.sets); };
    const auto kindCount = [&](GoalKind kind) { return result.kinds[size_t(kind)]; };
    text += u"Рекомендации%1:\n"_s.arg(where);
    // The first set that gets a recommendation, to consult it and see why.
    const auto example = [&](GoalKind kind) -> QString {
        const std::optional<std::vector<qint16>> &answers = result.examples[size_t(kind)];
        if (!answers)
            return {};
        return answers->empty() ? u", например без ответов"_s
                                : u", например ответы "_s + AnswerListText(*answers);
    };
    for (const GoalKind kind : { GoalKind::Minus, GoalKind::Zero, GoalKind::Plus }) {
        text += u"  "_s + GoalKindBounds(kind) + u" «"_s + GoalKindComment(es, kind)->unpadded()
            + u"»: "_s + share(kindCount(kind)) + example(kind) + u'\n';
    }
    text += u"  вне [-10; 10], без рекомендации: "_s + share(kindCount(GoalKind::None))
        + example(GoalKind::None) + u'\n';
    if (const quint64 tooLarge = kindCount(GoalKind::TooLarge)) {
        text += u"  выводов слишком много, текст не строится: "_s + share(tooLarge)
            + example(GoalKind::TooLarge) + u'\n';
    }

    text += result.exhaustive ? u"Наборов, в выводах которых есть правило:\n"_s
                              : u"Наборов выборки, в выводах которых есть правило:\n"_s;
    for (size_t r = 0; r < result.accepted.size(); ++r) {
        text += u"  "_s + QString::number(r + 1) + u". «"_s
            + es.RuleList.at(qsizetype(r) + 1).RuleName() + u"»: "_s + share(result.accepted[r])
            + u'\n';
    }

    const auto rules = [&](const QString &heading, auto &&select) -> QString {
        QString lines;
        for (size_t r = 0; r < result.accepted.size(); ++r) {
            if (select(result.accepted[r])) {
                lines += u"  "_s + QString::number(r + 1) + u". «"_s
                    + es.RuleList.at(qsizetype(r) + 1).RuleName() + u"»\n"_s;
            }
        }
        return heading + (lines.isEmpty() ? u": нет.\n"_s : u":\n"_s + lines);
    };
    text += rules(result.exhaustive ? u"Правила, которые не принимает ни один набор"_s
                                    : u"Правила, которые не принял ни один набор выборки"_s,
                  [](quint64 count) { return count == 0; });
    text += rules(result.exhaustive ? u"Правила, которые принимает каждый набор"_s
                                    : u"Правила, которые принял каждый набор выборки"_s,
                  [&](quint64 count) { return count == result.sets; });
    return text;
}

int runExplore(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    ExploreArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage, *error);

    // The table would take the knowledge base's place, also when named through a link or by
    // another of its hard links.
    if (!parsed.table.isEmpty() && SameFile(parsed.table, parsed.file)) {
        return fail(
            io, KbBadUsage,
            u"таблица «%1» — это файл базы знаний «%2»: таблица записалась бы на место "
            u"базы. Укажите для таблицы другой файл."_s.arg(QDir::toNativeSeparators(parsed.table),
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
            return fail(io, KbFailed,
                        u"не удалось создать таблицу «%1»: %2."_s.arg(shownTable, table->error()));
        }
    }

    ExploreRowSink sink;
    if (table)
        sink = [&](const ExploreRow &row) { return table->write(row); };
    const ExploreResult result = Explore(*es, parsed.options, sink);
    // A run that stopped leaves no table: the temporary file goes, an old table stays.
    if (table && (!table->error().isEmpty() || (result.error.isEmpty() && !table->commit()))) {
        return fail(io, KbFailed,
                    u"не удалось записать таблицу «%1»: %2."_s.arg(shownTable, table->error()));
    }
    if (!result.error.isEmpty())
        return fail(io, KbFailed, result.error);
    writeText(io.out, report(*es, parsed.options, result));
    return KbOk;
}

} // namespace

KbCommand exploreCommand()
{
    return KbCommand { u"explore",
                       u"все наборы ответов: значения цели, рекомендации, правила без срабатываний",
                       Usage, Help, &runExplore };
}

} // namespace orvik
