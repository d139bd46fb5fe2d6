// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"
#include "analysis/AnswerList.h"

#include "consult/Conclude.h"
#include "model/ES.h"

#include <QIODevice>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView Usage = u"orvik-kb consult ФАЙЛ.exs [--answers СПИСОК]";

constexpr QStringView Help
    = u"Консультация по базе знаний из файла сессии: ответы о переменных, затем\n"
      u"выводы, значение цели и рекомендация.\n"
      u"\n"
      u"  --answers СПИСОК  ответы по порядку переменных через запятую: 1, 2 или 3\n"
      u"                    (номер значения) или 0 (без ответа), например 1,0,3;\n"
      u"                    пустой список оставляет все переменные без ответа.\n"
      u"\n"
      u"Без --answers вопросы задаются по одному: введите 1, 2 или 3; пустая строка\n"
      u"пропускает переменную, конец ввода оставляет остальные без ответа. Ответы\n"
      u"можно подать и через стандартный ввод, по строке на переменную. Строка\n"
      u"длиннее 4096 байт прерывает консультацию.\n";

const QString Retry = u"Введите 1, 2 или 3, или пустую строку, чтобы пропустить."_s;

// An answer is a digit and perhaps some blanks; a longer line is no answer, and reading it whole
// would let an endless input (such as /dev/zero) take all the memory.
constexpr qint64 MaxAnswerLine = 4096; // bytes, without the line end

struct ConsultArguments
{
    QString file;
    std::optional<QList<qint16>> answers; // absent: ask on the terminal
};

// Returns an error message for a wrong command line.
std::optional<QString> parseArguments(const QStringList &arguments, ConsultArguments &parsed)
{
    static constexpr KbOption Options[] = { { u"--answers", u"списка ответов" } };
    static constexpr QStringView Files[] = { u"файл базы знаний" };
    KbCommandLine line;
    if (std::optional<QString> error = parseCommandLine(arguments, Options, Files, line))
        return error;
    parsed.file = line.files.front();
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

void ask(QIODevice &out, const ORVvar &var)
{
    writeText(out,
              u"Выберите параметр для переменной: "_s + var.VarName() + u"\n1. "_s + var.var1()
                  + u"\n2. "_s + var.var2() + u"\n3. "_s + var.var3() + u'\n');
}

// The questioning of the dialog mode, on a terminal: variable by variable, in list order.
// Returns false when an input line was too long to be an answer.
bool askAnswers(ES &es, KbStreams &io)
{
    // Positions past the answers table could not keep an answer, so they are not asked.
    const qsizetype asked = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    for (qsizetype p = 1; p <= asked; ++p) {
        const ORVvar &var = es.VarList.at(p);
        for (;;) {
            ask(io.out, var);
            const AnswerLine line = readAnswerLine(io.in);
            if (line.kind == AnswerLine::Kind::End)
                return true; // the rest stay unanswered
            if (line.kind == AnswerLine::Kind::TooLong)
                return false;
            const QString answer = line.text.trimmed();
            if (answer.isEmpty())
                break;
            if (answer.size() == 1 && answer.front() >= u'1' && answer.front() <= u'3') {
                es.Answers.set(p, qint16(answer.front().unicode() - u'0'));
                break;
            }
            writeText(io.out, Retry + u'\n');
        }
    }
    return true;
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
        qsizetype p = 0;
        for (const qint16 answer : *parsed.answers)
            es->Answers.set(++p, answer);
    } else if (!askAnswers(*es, io)) {
        return fail(io, KbFailed,
                    u"строка ввода длиннее %1 байт — это не ответ; консультация прервана."_s.arg(
                        MaxAnswerLine));
    }

    const Conclusions conclusions = Conclude(*es);
    if (!conclusions.error.isEmpty()) {
        writeText(io.err, u"orvik-kb: "_s + conclusions.error + u'\n');
        return KbFailed;
    }
    writeText(io.out, conclusions.text + u'\n');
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
