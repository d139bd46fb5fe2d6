// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/AnswerList.h"
#include "analysis/Explain.h"

#include "inference/Conclude.h"
#include "model/ES.h"
#include "model/Numbers.h"

#include <QIODevice>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView Usage = u"orvik-kb consult ФАЙЛ.exs [--answers СПИСОК] [--why]";

constexpr QStringView Help
    = u"Консультация по базе знаний из файла сессии: ответы о переменных, затем\n"
      u"выводы, значение цели и рекомендация.\n"
      u"\n"
      u"  --answers СПИСОК  ответы по порядку переменных через запятую: 1, 2 или 3\n"
      u"                    (номер значения) или 0 (без ответа), например 1,0,3;\n"
      u"                    пустой список оставляет все переменные без ответа;\n"
      u"                    ответов сверх числа переменных может быть сколько\n"
      u"                    угодно, только если все они 0.\n"
      u"  --why             после выводов пояснить каждое правило по порядку: выполнено\n"
      u"                    ли его условие, а если нет, то почему; сколько раз и под\n"
      u"                    какими правилами-родителями оно выведено; его вес и значение\n"
      u"                    цели после каждого добавления; и итоговую рекомендацию.\n"
      u"\n"
      u"Без --answers вопросы задаются по одному, со счётчиком « 2 из  5», как в окне\n"
      u"программы: введите номер значения (пустые значения не предлагаются); «-»\n"
      u"возвращает к предыдущей переменной; пустая строка оставляет ответ как есть\n"
      u"(сначала — без ответа) и переходит к следующей; конец ввода оставляет\n"
      u"остальные без ответа. Ответы можно подать и через стандартный ввод, по строке\n"
      u"на переменную; когда ввод идёт не с терминала, ответ, который не подходит,\n"
      u"прерывает консультацию (код 1): спросить снова значило бы получить его снова.\n"
      u"Строка длиннее 4096 байт прерывает консультацию.\n";

// An answer is a digit and perhaps some blanks; a longer line is no answer, and reading it whole
// would let an endless input (such as /dev/zero) take all the memory.
constexpr qint64 MaxAnswerLine = 4096; // bytes, without the line end

struct ConsultArguments
{
    QString file;
    std::optional<QList<qint16>> answers; // absent: ask on the terminal
    bool why = false;
};

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, ConsultArguments &parsed)
{
    static constexpr KbOption Options[] = { { u"--answers", u"списка ответов" }, { u"--why", {} } };
    static constexpr QStringView Files[] = { u"файл базы знаний" };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, Options, Files, line))
        return error;
    parsed.file = line.files.front();
    parsed.why = line.flags.contains(u"--why"_s);
    if (const std::optional<QString> list = line.value(u"--answers")) {
        QList<qint16> answers;
        if (std::optional<QString> error = parseAnswerList(*list, answers, u" в --answers"))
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
    QString text = NumToText(qint64(p)) + u" из "_s + NumToText(qint64(count))
        + u"\nВыберите параметр для переменной: "_s + var.VarName() + u'\n';
    for (const int k : choicesOf(var))
        text += QString::number(k) + u". "_s + *values[k - 1] + u'\n';
    if (stored != 0)
        text += u"Сейчас ответ "_s + QString::number(stored) + u".\n"_s;
    writeText(out, text);
}

// The choices as a list to read: "1, 2 или 3"; empty when there are none.
QString choicesText(const QList<int> &choices)
{
    QString numbers;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (i > 0)
            numbers += i + 1 == choices.size() ? u" или "_s : u", "_s;
        numbers += QString::number(choices.at(i));
    }
    return numbers;
}

// What to type when a line was not understood, for the choices this variable offers.
QString retryText(const QList<int> &choices)
{
    const QString numbers = choicesText(choices);
    return (numbers.isEmpty() ? u"Значений у переменной нет. Введите"_s
                              : u"Введите "_s + numbers + u',')
        + u" «-», чтобы вернуться к предыдущей переменной, или пустую строку, чтобы "
          u"перейти к следующей.\n"_s;
}

// Why a consultation from a pipe or a file ends at an answer that is not one. The answer is
// quoted as given, cut where it is too long to read in one line.
QString notAnAnswerText(const QString &answer, const ORVvar &var, const QList<int> &choices)
{
    constexpr qsizetype Shown = 40;
    const QString shown = answer.size() > Shown ? answer.first(Shown) + u'…' : answer;
    const QString numbers = choicesText(choices);
    return u"ответ «%1» не подходит к переменной «%2» (можно ввести %3«-» или пустую строку); "
           u"ввод идёт не с терминала, поэтому консультация прервана."_s.arg(
               shown, var.VarName(), numbers.isEmpty() ? QString() : numbers + u", "_s);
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
            return u"строка ввода длиннее %1 байт — это не ответ; консультация прервана."_s.arg(
                MaxAnswerLine);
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
        return badUsage(io, command.usage, *error);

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
                return badUsage(
                    io, command.usage,
                    u"в --answers ответов %1, а переменных в базе %2: ответ %3 "
                    u"(«%4») лишний, сверх числа переменных допускается только 0."_s.arg(
                        QString::number(answers.size()), QString::number(variables),
                        QString::number(i + 1), QString::number(answers.at(i))));
            }
        }
        qsizetype p = 0;
        for (const qint16 answer : answers)
            es->Answers.set(++p, answer);
    } else if (const std::optional<QString> stop = askAnswers(*es, io)) {
        return fail(io, KbFailed, *stop);
    }

    std::optional<Explanation> explanation;
    if (parsed.why)
        explanation = Explain(*es);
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
    if (!conclusions.error.isEmpty()) {
        writeText(io.err, u"orvik-kb: "_s + conclusions.error + u'\n');
        return KbFailed;
    }
    return KbOk;
}

} // namespace

KbCommand consultCommand()
{
    return KbCommand { u"consult",
                       u"консультация: вопросы о переменных, затем выводы и рекомендация", Usage,
                       Help, &runConsult };
}

} // namespace orvik
