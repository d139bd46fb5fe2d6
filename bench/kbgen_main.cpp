// SPDX-License-Identifier: MIT
// orvik-kbgen: writes a generated knowledge base to a session file, for measuring the tools on
// a big file and for anyone who wants one to try the windows with.
#include "KbGenerator.h"

#include "session/SessionFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QStringView Usage
    = u"использование: orvik-kbgen ФАЙЛ.exs [--variables N] [--rules N] [--children ПРОЦЕНТ]\n"
      u"                           [--names N] [--condition-length N] [--seed N]\n"
      u"                           [--long-texts N] [--answers ФАЙЛ]\n"
      u"По умолчанию 10000 переменных, 32766 правил, 30 % дочерних правил.\n"
      u"--names N: правила носят по очереди N имён (по умолчанию у каждого своё).\n"
      u"--condition-length N: условия длиной около N символов (примечание за весом).\n"
      u"--long-texts N: имя сессии, первые две переменные и первые два правила — слова\n"
      u"  из N символов без пробелов.\n"
      u"--answers записывает ответы для «orvik-kb consult --answers» (1, 2 или 3 через запятую).\n";

// Converts to UTF-8 itself, so the Russian text comes out as the same bytes whatever the locale.
// The length comes from the array, not from a terminating zero.
void writeTo(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Returns the exit status instead of exiting, so main can write `return fail(...)`. Status 2 means
// a bad command line; a file that could not be written gives 1.
int fail(const QString &message)
{
    writeTo(stderr, u"orvik-kbgen: "_s + message + u'\n' + Usage);
    return 2;
}

// Both bounds are inclusive. Text that is no decimal integer, or one too big for int, gives
// nullopt just as a value out of range does.
std::optional<int> number(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before arguments() is called, which reads the command line through it.
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    orvik::KbShape shape;
    QString path;
    QString answersPath;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--help" || argument == u"-h") {
            writeTo(stdout, Usage.toString());
            return 0;
        }
        // Only a leading "--" marks an option, so the file may stand before, between or after the
        // options.
        if (!argument.startsWith(u"--")) {
            if (!path.isEmpty())
                return fail(u"указано больше одного файла."_s);
            path = argument;
            continue;
        }
        if (i + 1 >= arguments.size())
            return fail(u"после %1 нет значения."_s.arg(argument));
        // Stepping i here consumes the value, so the loop never takes it for an option or a file,
        // even when it begins with "--".
        const QString &value = arguments.at(++i);
        if (argument == u"--answers") {
            answersPath = value;
            continue;
        }
        // The session file counts at most 32766 of each; the answers table has 10000 entries.
        std::optional<int> parsed;
        // The assignment tests whether the optional holds a number, not whether that number is
        // nonzero: "--rules 0" is accepted. With "--children 101" number() gives nullopt, no later
        // name matches, and the last else reports it, as it does an unknown option.
        if (argument == u"--variables" && (parsed = number(value, 1, 32766)))
            shape.variables = *parsed;
        else if (argument == u"--rules" && (parsed = number(value, 0, 32766)))
            shape.rules = *parsed;
        else if (argument == u"--children" && (parsed = number(value, 0, 100)))
            shape.childPercent = *parsed;
        else if (argument == u"--names" && (parsed = number(value, 0, 32766)))
            shape.names = *parsed;
        else if (argument == u"--condition-length" && (parsed = number(value, 0, 32000)))
            shape.conditionLength = *parsed;
        else if (argument == u"--long-texts" && (parsed = number(value, 0, 16 << 20)))
            shape.longTexts = *parsed;
        else if (argument == u"--seed" && (parsed = number(value, 0, 0x7fffffff)))
            shape.seed = quint32(*parsed);
        else
            return fail(u"неверный параметр %1 %2."_s.arg(argument, value));
    }
    if (path.isEmpty())
        return fail(u"не указан файл."_s);

    // The answers table alone is 20 kB: keep it off the stack.
    auto es = std::make_unique<orvik::ES>();
    orvik::GenerateKb(*es, shape);
    // Comes after GenerateKb, which fills the object that both the session and the answers are
    // taken from.
    const orvik::SaveReport report = orvik::SaveSession(*es, path);
    if (!report.ok) {
        writeTo(stderr, u"orvik-kbgen: "_s + report.error + u'\n');
        return 1;
    }
    // Reached only once the session is saved, so a failure here returns 1 but leaves the session
    // file in place.
    if (!answersPath.isEmpty()) {
        QFile answers(answersPath);
        if (!answers.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || answers.write(orvik::AnswerList(*es).toUtf8()) < 0) {
            writeTo(stderr, u"orvik-kbgen: не удалось записать %1.\n"_s.arg(answersPath));
            return 1;
        }
    }
    return 0;
}
