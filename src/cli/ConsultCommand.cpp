// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/AnswerList.h"
#include "analysis/CommaSplits.h"
#include "analysis/Explain.h"
#include "analysis/WhatIf.h"

#include "inference/Conclude.h"
#include "model/ES.h"
#include "model/Numbers.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the command and its options stay, the words in capitals stand for what the
//: user gives
constexpr const char *Usage = QT_TRANSLATE_NOOP(
    "orvik-kb consult", "orvik-kb consult ФАЙЛ.exs [--answers СПИСОК] [--why] [--what-if]");

constexpr const char *Help = QT_TRANSLATE_NOOP(
    "orvik-kb consult",
    "Консультация по базе знаний из файла сессии: ответы о переменных, затем\n"
    "выводы, значение цели и рекомендация.\n"
    "\n"
    "  --answers СПИСОК  ответы по порядку переменных через запятую: 1, 2 или 3\n"
    "                    (номер значения) или 0 (без ответа), например 1,0,3;\n"
    "                    пустой список оставляет все переменные без ответа;\n"
    "                    ответов сверх числа переменных может быть сколько\n"
    "                    угодно, только если все они 0.\n"
    "  --why             после выводов пояснить каждое правило по порядку: выполнено\n"
    "                    ли его условие, а если нет, то почему; сколько раз и под\n"
    "                    какими правилами-родителями оно выведено; его вес и значение\n"
    "                    цели после каждого добавления; и итоговую рекомендацию;\n"
    "                    а где программа читает условие или файл иначе, чем они\n"
    "                    написаны, — как она их читает.\n"
    "  --what-if         в конце показать, какие наименьшие изменения ответов дают\n"
    "                    другую рекомендацию: по одному изменённому ответу, где\n"
    "                    хватает одного, иначе по два; до трёх примеров на каждую.\n"
    "\n"
    "Без --answers вопросы задаются по одному, со счётчиком « 2 из  5», как в окне\n"
    "программы: введите номер значения (пустые значения не предлагаются); «-»\n"
    "возвращает к предыдущей переменной; пустая строка оставляет ответ как есть\n"
    "(сначала — без ответа) и переходит к следующей; конец ввода оставляет\n"
    "остальные без ответа. Ответы можно подать и через стандартный ввод, по строке\n"
    "на переменную; когда ввод идёт не с терминала, ответ, который не подходит,\n"
    "прерывает консультацию (код 1): спросить снова значило бы получить его снова.\n"
    "Строка длиннее 4096 байт прерывает консультацию.\n");

// An answer is a digit and perhaps some blanks; a longer line is no answer, and reading it whole
// would let an endless input (such as /dev/zero) take all the memory.
constexpr qint64 MaxAnswerLine = 4096; // bytes, without the line end

struct ConsultArguments
{
    QString file;
    std::optional<QList<qint16>> answers; // absent: ask on the terminal
    bool why = false;
    bool whatIf = false;
};

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, ConsultArguments &parsed)
{
    const KbOption options[] = {
        //: What has to follow --answers, in «после --answers нет %1.»
        { u"--answers", QCoreApplication::translate("orvik-kb consult", "списка ответов") },
        { u"--why", {} },
        { u"--what-if", {} },
    };
    const QString files[] = { knowledgeBaseFile() };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, options, files, line))
        return error;
    parsed.file = line.files.front();
    parsed.why = line.flags.contains(u"--why"_s);
    parsed.whatIf = line.flags.contains(u"--what-if"_s);
    if (const std::optional<QString> list = line.value(u"--answers")) {
        QList<qint16> answers;
        //: Where the answer list stood, put into the messages about it after their first word
        //: («ответов в --answers 300, …»)
        const QString where = QCoreApplication::translate("orvik-kb consult", " в --answers");
        if (std::optional<QString> error = parseAnswerList(*list, answers, where))
            return *error + u'.';
        parsed.answers = std::move(answers);
    }
    return std::nullopt;
}

struct AnswerLine
{
    enum class Kind { Line, End, TooLong };
    Kind kind = Kind::End;
    QString text; // line end included
};

// One line of input, at most MaxAnswerLine bytes besides its end.
AnswerLine readAnswerLine(QIODevice &in)
{
    // Room for a line just at the bound with its CR LF, and more than the bound without one, so
    // a longer line is known without reading more of it.
    const QByteArray line = in.readLine(MaxAnswerLine + 3);
    if (line.isEmpty())
        return { AnswerLine::Kind::End, {} };
    qsizetype content = line.size();
    if (line.endsWith('\n'))
        content -= line.endsWith("\r\n") ? 2 : 1;
    if (content > MaxAnswerLine)
        return { AnswerLine::Kind::TooLong, {} };
    return { AnswerLine::Kind::Line, QString::fromUtf8(line) };
}

// The value slots a question offers: the empty ones could only be chosen blind.
QList<int> choicesOf(const ORVvar &var)
{
    QList<int> choices;
    const QString *values[] = { &var.var1(), &var.var2(), &var.var3() };
    for (int k = 1; k <= 3; ++k) {
        if (!values[k - 1]->isEmpty())
            choices << k;
    }
    return choices;
}

// The question of the dialog mode: the counter as the window's counter label shows it, the
// variable and its values, and the answer already stored for the position, if any.
void ask(QIODevice &out, const ORVvar &var, qsizetype p, qsizetype count, qint16 stored)
{
    const QString *values[] = { &var.var1(), &var.var2(), &var.var3() };
    //: The counter of the questions, as the main window shows it: %1 the variable's position,
    //: %2 the number of variables, each as « 2» (a blank for the sign)
    QString text = QCoreApplication::translate("orvik-kb consult", "%1 из %2")
                       .arg(NumToText(qint64(p)), NumToText(qint64(count)))
        + u'\n'
        //: The question, as the main window asks it; the variable's name follows
        + QCoreApplication::translate("orvik-kb consult", "Выберите параметр для переменной: ")
        + var.VarName() + u'\n';
    for (const int k : choicesOf(var))
        text += QString::number(k) + u". "_s + *values[k - 1] + u'\n';
    if (stored != 0) {
        //: %1 is the number of the value answered before (1 to 3)
        text += QCoreApplication::translate("orvik-kb consult", "Сейчас ответ %1.").arg(stored)
            + u'\n';
    }
    writeText(out, text);
}

// The choices as a list to read: "1, 2 или 3"; empty when there are none.
QString choicesText(const QList<int> &choices)
{
    QString numbers;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (i > 0) {
            //: Put before the last of the numbers a user may type: «1, 2 или 3»
            numbers += i + 1 == choices.size()
                ? QCoreApplication::translate("orvik-kb consult", " или ")
                : u", "_s;
        }
        numbers += QString::number(choices.at(i));
    }
    return numbers;
}

// What to type when a line was not understood, for the choices this variable offers.
QString retryText(const QList<int> &choices)
{
    const QString numbers = choicesText(choices);
    return (numbers.isEmpty()
                ? QCoreApplication::translate(
                    "orvik-kb consult",
                    "Значений у переменной нет. Введите «-», чтобы вернуться к предыдущей "
                    "переменной, или пустую строку, чтобы перейти к следующей.")
                //: %1 lists the numbers of the values, such as «1, 2 или 3»
                : QCoreApplication::translate(
                      "orvik-kb consult",
                      "Введите %1, «-», чтобы вернуться к предыдущей переменной, или пустую "
                      "строку, чтобы перейти к следующей.")
                      .arg(numbers))
        + u'\n';
}

// Why a consultation from a pipe or a file ends at an answer that is not one. The answer is
// quoted as given, cut where it is too long to read in one line.
QString notAnAnswerText(const QString &answer, const ORVvar &var, const QList<int> &choices)
{
    constexpr qsizetype Shown = 40;
    const QString shown = answer.size() > Shown ? answer.first(Shown) + u'…' : answer;
    const QString numbers = choicesText(choices);
    if (numbers.isEmpty()) {
        //: %1 is the answer as typed, %2 the variable's name
        return QCoreApplication::translate(
                   "orvik-kb consult",
                   "ответ «%1» не подходит к переменной «%2» (можно ввести «-» или пустую "
                   "строку); ввод идёт не с терминала, поэтому консультация прервана.")
            .arg(shown, var.VarName());
    }
    //: %1 is the answer as typed, %2 the variable's name, %3 the numbers of its values, such as
    //: «1, 2 или 3»
    return QCoreApplication::translate(
               "orvik-kb consult",
               "ответ «%1» не подходит к переменной «%2» (можно ввести %3, «-» или пустую "
               "строку); ввод идёт не с терминала, поэтому консультация прервана.")
        .arg(shown, var.VarName(), numbers);
}

// The questioning of the dialog mode, on a terminal: variable by variable, in list order, with
// "-" for the window's Previous button. Returns the message that ends the consultation: an input
// line too long to be an answer, or one that is not an answer where it cannot be asked again.
std::optional<QString> askAnswers(ES &es, KbStreams &io)
{
    // Positions past the answers table could not keep an answer, so they are not asked.
    const qsizetype asked = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    qsizetype p = 1;
    while (p <= asked) {
        const ORVvar &var = es.VarList.at(p);
        ask(io.out, var, p, es.VarList.count(), es.Answers.at(p));
        const AnswerLine line = readAnswerLine(io.in);
        if (line.kind == AnswerLine::Kind::End)
            return std::nullopt; // end of input: the rest stay as they are
        if (line.kind == AnswerLine::Kind::TooLong) {
            //: %1 is the longest line an answer may be, in bytes (4096)
            return QCoreApplication::translate(
                       "orvik-kb consult",
                       "строка ввода длиннее %1 байт — это не ответ; консультация прервана.")
                .arg(MaxAnswerLine);
        }
        const QString answer = line.text.trimmed();
        const QList<int> choices = choicesOf(var);
        if (answer.isEmpty()) {
            ++p;
        } else if (answer == u"-") {
            p = std::max<qsizetype>(p - 1, 1);
        } else if (answer.size() == 1 && choices.contains(answer.front().unicode() - u'0')) {
            es.Answers.set(p, qint16(answer.front().unicode() - u'0'));
            ++p;
        } else if (io.input == KbInput::Terminal) {
            writeText(io.out, retryText(choices));
        } else {
            return notAnAnswerText(answer, var, choices);
        }
    }
    return std::nullopt;
}

int runConsult(const KbCommand &command, const QStringList &arguments, KbStreams &io)
{
    ConsultArguments parsed;
    if (std::optional<QString> error = parseArguments(arguments, parsed))
        return badUsage(io, command.usage(), *error);

    const std::unique_ptr<ES> es = loadKnowledgeBase(io, parsed.file);
    if (!es)
        return KbFailed;

    if (parsed.answers) {
        // An answer for a variable the base does not have was meant for another base, unless
        // it is no answer at all.
        const qsizetype variables = es->VarList.count();
        const QList<qint16> &answers = *parsed.answers;
        for (qsizetype i = variables; i < answers.size(); ++i) {
            if (answers.at(i) != 0) {
                //: %1 is the number of answers given, %2 the number of variables, %3 the
                //: position of the first answer too many, %4 that answer
                return badUsage(io, command.usage(),
                                QCoreApplication::translate(
                                    "orvik-kb consult",
                                    "в --answers ответов %1, а переменных в базе %2: ответ %3 "
                                    "(«%4») лишний, сверх числа переменных допускается только 0.")
                                    .arg(QString::number(answers.size()),
                                         QString::number(variables), QString::number(i + 1),
                                         QString::number(answers.at(i))));
            }
        }
        qsizetype p = 0;
        for (const qint16 answer : answers)
            es->Answers.set(++p, answer);
    } else if (const std::optional<QString> stop = askAnswers(*es, io)) {
        return fail(io, KbFailed, *stop);
    }

    std::optional<Explanation> explanation;
    if (parsed.why) {
        explanation = Explain(*es);
        explanation->commaSplits = CommaSplitsOfFile(*es);
    }
    Conclusions conclusions;
    if (explanation) {
        conclusions = explanation->conclusions;
    } else {
        const InferencePlan plan = PlanInference(*es);
        // What making the plan took is free again; handing it back to the system before the
        // conclusions are written keeps the peak of the process to the larger of the two.
        releaseFreeMemory();
        conclusions = Conclude(*es, plan);
    }
    if (conclusions.error.isEmpty()) {
        // The text goes as it is, not copied once more to end it with a line end.
        writeText(io.out, std::move(conclusions.text));
        writeText(io.out, u"\n"_s);
    }
    if (explanation)
        writeText(io.out,
                  (conclusions.error.isEmpty() ? u"\n"_s : QString())
                      + ExplanationText(*es, *explanation));
    if (parsed.whatIf)
        writeText(io.out, u"\n"_s + WhatIfText(*es, WhatIf(*es)));
    if (!conclusions.error.isEmpty()) {
        writeText(io.err, u"orvik-kb: "_s + conclusions.error + u'\n');
        return KbFailed;
    }
    return KbOk;
}

} // namespace

KbCommand consultCommand()
{
    return KbCommand { u"consult", "orvik-kb consult",
                       //: One line in the list of «orvik-kb --help»
                       QT_TRANSLATE_NOOP(
                           "orvik-kb consult",
                           "консультация: вопросы о переменных, затем выводы и рекомендация"),
                       Usage, Help, &runConsult };
}

} // namespace orvik
