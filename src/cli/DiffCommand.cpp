// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/Diff.h"
#include "analysis/Explore.h"

#include "model/ES.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command, its options and their values stay, the words in capitals
//: stand for what the user gives
constexpr const char *Usage
    = QT_TRANSLATE_NOOP("orvik-kb diff", "orvik-kb diff А.exs Б.exs [--limit N] [--seed S]");

// The default of 1048576 stated here is not set in this command: without --limit, parseArguments
// leaves the value DiffOptions starts with, so the two have to be changed together. The exit codes
// listed are the ones runDiff returns.
constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb diff",
    "Проводит консультации обеих баз на каждом наборе ответов: ответы 0–3 для\n"
    "стольких переменных, сколько их в большей из баз. Сообщает, совпадают ли\n"
    "выводы, значение цели и рекомендация, а если нет — в скольких наборах они\n"
    "различаются и для каждого вида расхождения один набор с итогами обеих баз.\n"
    "Наборов больше предела — рассматривается случайная выборка, о чём сказано.\n"
    "Затем перечислено, каких переменных, значений и правил (по именам) нет в\n"
    "другой базе. Код выхода: 0 — поведение одинаково, 1 — различается, 2 — файл\n"
    "не читается или ошибка в командной строке.\n"
    "\n"
    "  --limit N  наибольшее число наборов для полного перебора, по умолчанию\n"
    "             1048576 = 4^10, а больше — выборка из N наборов\n"
    "  --seed S   зерно выборки (по умолчанию 0)\n");

// The order of the two files is kept through to the report: a is the first one typed, and its
// outcome and its names are printed before those of b.
struct DiffArguments
{
    QString a;
    QString b;
    // Keeps its own defaults for whatever the command line leaves out. By the help text, --limit
    // 1000 with five variables means 4^5 = 1024 sets, over the limit, so a sample of 1000 is run
    // and the seed matters.
    DiffOptions options;
};

// Returns an error message, or nothing on success. The number is read as decimal and has to fit 64
// bits, so 18446744073709551616 (2^64) is refused like a word would be. On failure out is still
// overwritten, with 0, so a caller has to look at the result before using it.
std::optional<QString> parseNumber(const QString &option, const QString &text, quint64 &out)
{
    bool ok = false;
    out = text.toULongLong(&ok);
    if (ok)
        return std::nullopt;
    //: %1 is the option, %2 what was given
    return QCoreApplication::translate("orvik-kb diff",
                                       "%1: «%2» — не целое неотрицательное число.")
        .arg(option, text);
}

std::optional<QString> parseArguments(const QStringList &arguments, DiffArguments &parsed)
{
    const QString Value = QCoreApplication::translate("orvik-kb diff", "числа");
    const KbOption Options[] = { { u"--limit", Value }, { u"--seed", Value } };
    // The order here decides which file becomes a and which b; the at(0) and at(1) below count on
    // parseCommandLine having filled one entry for each description.
    const QString Files[] = {
        QCoreApplication::translate("orvik-kb diff", "первый файл базы знаний"),
        QCoreApplication::translate("orvik-kb diff", "второй файл базы знаний"),
    };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, Options, Files, line))
        return error;
    parsed.a = line.files.at(0);
    parsed.b = line.files.at(1);
    if (const std::optional<QString> limit = line.value(u"--limit")) {
        if (std::optional<QString> error = parseNumber(u"--limit"_s, *limit, parsed.options.limit))
            return error;
        // Zero passes parseNumber as a valid number, so it is refused separately: a comparison
        // over no sets could tell nothing. A seed of 0 is fine and is the documented default.
        if (parsed.options.limit == 0)
            return QCoreApplication::translate("orvik-kb diff",
                                               "--limit: нужен хотя бы один набор.");
    }
    // The result of parseNumber is the final result here, so a check added below this return would
    // be skipped whenever --seed is given.
    if (const std::optional<QString> seed = line.value(u"--seed"))
        return parseNumber(u"--seed"_s, *seed, parsed.options.seed);
    return std::nullopt;
}

QString quoted(const QString &text)
{
    return u"«"_s + oneLine(text) + u"»"_s; // data: quotation marks, not words
}

// An error stands in for the whole outcome. Otherwise the three parts go into one arg() call,
// which fills all places in a single pass, so a %1 inside a conclusion is not taken for a place to
// fill. An empty list gives нет without quotation marks, while a conclusion that reads the same
// would appear as «нет».
QString outcomeText(const DiffOutcome &outcome)
{
    if (!outcome.error.isEmpty())
        return oneLine(outcome.error);
    QStringList conclusions;
    for (const QString &line : outcome.conclusions)
        conclusions.append(quoted(line));
    //: %1 the listed conclusions, %2 the goal value, %3 the recommendation
    return QCoreApplication::translate("orvik-kb diff",
                                       "выводы: %1; значение цели %2; рекомендация %3")
        .arg(conclusions.isEmpty() ? QCoreApplication::translate("orvik-kb diff", "нет")
                                   : conclusions.join(u", "_s),
             outcome.value, quoted(outcome.recommendation));
}

QString kindTitle(DiffKind kind)
{
    switch (kind) {
    case DiffKind::Conclusions:
        return QCoreApplication::translate("orvik-kb diff", "Выводы различаются");
    case DiffKind::Value:
        return QCoreApplication::translate("orvik-kb diff", "Значение цели различается");
    case DiffKind::Recommendation:
        return QCoreApplication::translate("orvik-kb diff", "Рекомендация различается");
    }
    // Reached only for a value outside the cases above. The switch has no default, so a compiler
    // that checks enumerations can point out a new kind lacking a title.
    return {};
}

QString namesText(const QString &file, const DiffNames &names)
{
    QString text;
    // Appends one line to text, or nothing for an empty list, so two bases with the same names add
    // no lines. The title arrives as the untranslated source string, marked at the calls below,
    // and is looked up here.
    const auto list = [&](const char *title, const QStringList &items) {
        if (items.isEmpty())
            return;
        QStringList shown;
        for (const QString &item : items)
            shown.append(quoted(item));
        //: %1 the file, %2 what kind of thing (variables, values, rules), %3 the list
        text += QCoreApplication::translate("orvik-kb diff", "Только в %1 — %2: %3.\n")
                    .arg(file, QCoreApplication::translate("orvik-kb diff", title),
                         shown.join(u", "_s));
    };
    list(QT_TRANSLATE_NOOP("orvik-kb diff", "переменные"), names.variables);
    list(QT_TRANSLATE_NOOP("orvik-kb diff", "значения"), names.values);
    list(QT_TRANSLATE_NOOP("orvik-kb diff", "правила"), names.rules);
    return text;
}

QString report(const DiffArguments &parsed, const DiffResult &result)
{
    const QString a = QFileInfo(parsed.a).fileName();
    const QString b = QFileInfo(parsed.b).fileName();
    // SetsLine takes the types of the exploration, so the limit, the seed and the counts of this
    // comparison are copied into them to get the line on which sets were run.
    ExploreOptions options;
    options.limit = parsed.options.limit;
    options.seed = parsed.options.seed;
    ExploreResult sets;
    sets.positions = result.positions;
    sets.total = result.total;
    sets.sets = result.sets;
    sets.exhaustive = result.exhaustive;
    QString text = SetsLine(options, sets) + u'\n';
    if (result.sameBehaviour()) {
        text += QCoreApplication::translate(
            "orvik-kb diff",
            "Поведение одинаково: выводы, значение цели и рекомендация совпадают во всех "
            "наборах.\n");
    } else {
        //: %1 how many sets differ, %2 out of how many were run
        text += QCoreApplication::translate(
                    "orvik-kb diff", "Поведение различается: наборов с расхождением %1 из %2.\n")
                    .arg(QString::number(result.differing), QString::number(result.sets));
        // The index doubles as the DiffKind value and as the position in examples and kinds, so
        // the enumerators have to run from 0 to DiffKindCount - 1 without gaps.
        for (int kind = 0; kind < DiffKindCount; ++kind) {
            const std::optional<DiffExample> &example = result.examples[size_t(kind)];
            if (!example)
                continue;
            //: %1 what differs, %2 in how many sets, %3 the example's answers
            text += QCoreApplication::translate("orvik-kb diff", "%1: %2; например, ответы %3:\n")
                        .arg(kindTitle(DiffKind(kind)), SetCountText(result.kinds[size_t(kind)]),
                             AnswerListText(example->answers));
            // Both lines belong to the same answers and give the full outcome of each base, not
            // just the part this kind is about.
            text += u"  "_s + a + u": "_s + outcomeText(example->a) + u'\n';
            text += u"  "_s + b + u": "_s + outcomeText(example->b) + u'\n';
        }
    }
    // Names are listed in either case: bases that behave alike may still differ in them, and that
    // does not change the exit code.
    text += namesText(a, result.onlyA) + namesText(b, result.onlyB);
    return text;
}

int runDiff(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    DiffArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);
    const std::unique_ptr<ES> a = loadKnowledgeBase(io, parsed.a);
    // Not KbFailed, which the consult command returns here: for this command that code means that
    // the bases differ, and a script has to be able to tell this from a file that could not be
    // loaded.
    if (!a)
        return KbBadUsage;
    const std::unique_ptr<ES> b = loadKnowledgeBase(io, parsed.b);
    if (!b)
        return KbBadUsage;
    const DiffResult result = DiffKnowledgeBases(*a, *b, parsed.options);
    writeText(io.out, report(parsed, result));
    // A consultation that ends in an error is part of the compared outcome and is shown in the
    // report, so it has no exit code of its own.
    return result.sameBehaviour() ? KbOk : KbFailed;
}

} // namespace

KbCommand diffCommand()
{
    // The fields are filled by position, and several are plain strings, so a swap of Usage and
    // Help would still compile. The texts are only marked for translation here, under the context
    // given as the second field.
    return KbCommand { u"diff", "orvik-kb diff",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP("orvik-kb diff",
                                         "сравнение двух баз знаний по поведению на наборах "
                                         "ответов"),
                       Usage, Help, &runDiff };
}

} // namespace orvik
