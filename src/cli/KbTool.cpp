// SPDX-License-Identifier: MIT
#include "KbTool.h"
#include "KbCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QIODevice>

#include <algorithm>
#include <new>
#include <span>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

//: The usage line: the words in capitals stand for what the user gives
constexpr const char *ToolUsage = QT_TRANSLATE_NOOP(
    "orvik-kb", "orvik-kb КОМАНДА [ПАРАМЕТРЫ...]  (список команд: orvik-kb --help)");

QString toolUsage()
{
    return QCoreApplication::translate("orvik-kb", ToolUsage);
}

std::span<const KbCommand> commands()
{
    static const KbCommand table[]
        = { consultCommand(), checkCommand(), testCommand(), exploreCommand(),
            treeCommand(),    gradeCommand(), diffCommand(), reportCommand() };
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
    const KbToolHelp help = kbToolHelp();
    QString text = usageLine(help.usage) + u'\n' + help.summary.first(1).toUpper()
        + help.summary.sliced(1)
        + u".\n\n"_s
        //: The heading of the list of commands in «orvik-kb --help»
        + QCoreApplication::translate("orvik-kb", "Команды:") + u'\n';
    qsizetype width = 0;
    for (const KbCommand &command : help.commands)
        width = std::max(width, command.name.size());
    for (const KbCommand &command : help.commands) {
        text += u"  "_s + command.name.toString().leftJustified(width + 2) + command.summary()
            + u'\n';
    }
    text += u'\n' + help.moreHelp + u"\n\n"_s + help.exitCodes + u'\n' + help.files;
    writeText(out, text);
}

} // namespace

KbToolHelp kbToolHelp()
{
    return KbToolHelp {
        //: What orvik-kb is, in one line that begins in lower case (the manual page's title)
        QCoreApplication::translate(
            "orvik-kb", "инструмент командной строки для баз знаний Orvik (файлы .exs)"),
        toolUsage(),
        commands(),
        QCoreApplication::translate(
            "orvik-kb", "Подробнее о команде: orvik-kb КОМАНДА --help; версия: orvik-kb --version"),
        QCoreApplication::translate(
            "orvik-kb",
            "Коды выхода: 0 — команда выполнена; 1 — базу знаний не удалось прочитать или\n"
            "команда нашла то, о чём сообщает (ошибки в базе, не пройденный случай), или не\n"
            "записала файл; 2 — неверная командная строка, тогда ничего не читается.\n"
            "Уточнения — в справке команд.\n"),
        QCoreApplication::translate(
            "orvik-kb",
            "Файлы: ФАЙЛ.exs — файл сессии программы orvik (строки в кодировке Windows-1251\n"
            "с концами CR LF); команды его только читают. Файл случаев — текст в UTF-8\n"
            "(orvik-kb test --help); test --record переписывает его. Таблица explore\n"
            "--table — CSV в UTF-8.\n"),
    };
}

QString usageLine(const QString &usage)
{
    //: %1 is the usage line of the program or of a command
    return QCoreApplication::translate("orvik-kb", "Использование: %1").arg(usage);
}

void writeText(QIODevice &device, QString text)
{
    // CR LF becomes LF in place, in one pass: the conclusions of a large knowledge base hold
    // tens of thousands of line ends, and replacing them one by one moves the rest each time.
    if (text.isEmpty())
        return;
    QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            continue;
        data[kept++] = data[i];
    }
    // A piece at a time, so the bytes of a long text are never held whole beside it; a piece
    // never ends between the two halves of a surrogate pair.
    constexpr qsizetype Piece = 16384;
    for (qsizetype from = 0; from < kept;) {
        qsizetype to = std::min(kept, from + Piece);
        if (to < kept && data[to - 1].isHighSurrogate())
            ++to;
        device.write(QStringView(data + from, to - from).toUtf8());
        from = to;
    }
}

void releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int badUsage(KbStreams &io, const QString &usage, const QString &message)
{
    writeText(io.err, u"orvik-kb: "_s + message + u'\n' + usageLine(usage) + u'\n');
    return KbBadUsage;
}

int runKbTool(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err,
              const WriteDeviceWrap &writeDevice, KbInput input)
{
    KbStreams io { in, out, err, writeDevice, input };
    if (arguments.isEmpty())
        return badUsage(io, toolUsage(),
                        QCoreApplication::translate("orvik-kb", "не указана команда."));

    const QString &name = arguments.first();
    if (isHelp(name)) {
        writeToolHelp(out);
        return KbOk;
    }
    if (name == u"--version") {
        writeText(out, u"orvik-kb " ORVIK_VERSION u"\n"_s);
        return KbOk;
    }
    const KbCommand *command = findCommand(name);
    if (!command) {
        const QString message = name.startsWith(u'-')
            ? unknownOption(name)
            //: %1 is the command given
            : QCoreApplication::translate("orvik-kb", "неизвестная команда «%1».").arg(name);
        return badUsage(io, toolUsage(), message);
    }

    const QStringList rest = arguments.mid(1);
    if (asksForHelp(rest)) {
        writeText(out, usageLine(command->usage()) + u'\n' + command->help());
        return KbOk;
    }
    try {
        return command->run(*command, rest, io);
    } catch (const std::bad_alloc &) {
        // What the run held is gone by now; the file it worked on is what to name.
        if (io.file.isEmpty())
            throw;
        return fail(
            io, KbFailed,
            //: %1 is the file the command worked on
            QCoreApplication::translate("orvik-kb", "недостаточно памяти для работы с файлом «%1».")
                .arg(QDir::toNativeSeparators(io.file)));
    }
}

} // namespace orvik
