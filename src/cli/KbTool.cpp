// SPDX-License-Identifier: MIT
#include "KbTool.h"
#include "KbCommand.h"

#include <QDir>
#include <QIODevice>

#include <algorithm>
#include <new>
#include <span>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView ToolUsage
    = u"orvik-kb КОМАНДА [ПАРАМЕТРЫ...]  (список команд: orvik-kb --help)";

std::span<const KbCommand> commands()
{
    static const KbCommand table[]
        = { consultCommand(), checkCommand(), testCommand(), exploreCommand(), treeCommand() };
    return table;
}

const KbCommand *findCommand(QStringView name)
{
    for (const KbCommand &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

bool isHelp(QStringView argument)
{
    return argument == u"--help" || argument == u"-h";
}

// "--help" anywhere among the options asks for help, but not behind "--", where every argument
// is a file name.
bool asksForHelp(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == u"--")
            return false;
        if (isHelp(argument))
            return true;
    }
    return false;
}

void writeToolHelp(QIODevice &out)
{
    QString text = u"Использование: "_s + ToolUsage.toString()
        + u"\nИнструмент командной строки для баз знаний Orvik (файлы .exs).\n\nКоманды:\n"_s;
    qsizetype width = 0;
    for (const KbCommand &command : commands())
        width = std::max(width, command.name.size());
    for (const KbCommand &command : commands()) {
        text += u"  "_s + command.name.toString().leftJustified(width + 2)
            + command.summary.toString() + u'\n';
    }
    text += u"\nПодробнее о команде: orvik-kb КОМАНДА --help\n"_s;
    writeText(out, text);
}

} // namespace

void writeText(QIODevice &device, QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    device.write(text.toUtf8());
}

int badUsage(KbStreams &io, QStringView usage, const QString &message)
{
    writeText(io.err, u"orvik-kb: "_s + message + u"\nИспользование: "_s + usage + u'\n');
    return KbBadUsage;
}

int runKbTool(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err)
{
    KbStreams io { in, out, err };
    if (arguments.isEmpty())
        return badUsage(io, ToolUsage, u"не указана команда."_s);

    const QString &name = arguments.first();
    if (isHelp(name)) {
        writeToolHelp(out);
        return KbOk;
    }
    const KbCommand *command = findCommand(name);
    if (!command) {
        const QString message = name.startsWith(u'-') ? u"неизвестный параметр «%1»."_s.arg(name)
                                                      : u"неизвестная команда «%1»."_s.arg(name);
        return badUsage(io, ToolUsage, message);
    }

    const QStringList rest = arguments.mid(1);
    if (asksForHelp(rest)) {
        writeText(out, u"Использование: "_s + command->usage + u'\n' + command->help.toString());
        return KbOk;
    }
    try {
        return command->run(*command, rest, io);
    } catch (const std::bad_alloc &) {
        // What the run held is gone by now; the file it worked on is what to name.
        if (io.file.isEmpty())
            throw;
        return fail(io, KbFailed,
                    u"недостаточно памяти для работы с файлом «%1»."_s.arg(
                        QDir::toNativeSeparators(io.file)));
    }
}

} // namespace orvik
