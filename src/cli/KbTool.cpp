// SPDX-License-Identifier: MIT
#include "KbTool.h"
#include "KbCommand.h"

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
    const KbToolHelp &help = kbToolHelp();
    QString text = u"Использование: "_s + help.usage + u'\n'
        + help.summary.first(1).toString().toUpper() + help.summary.sliced(1)
        + u".\n\nКоманды:\n"_s;
    qsizetype width = 0;
    for (const KbCommand &command : help.commands)
        width = std::max(width, command.name.size());
    for (const KbCommand &command : help.commands) {
        text += u"  "_s + command.name.toString().leftJustified(width + 2)
            + command.summary.toString() + u'\n';
    }
    text += u'\n' + help.moreHelp + u"\n\n"_s + help.exitCodes + u'\n' + help.files;
    writeText(out, text);
}

} // namespace

const KbToolHelp &kbToolHelp()
{
    // clang-format off
    static const KbToolHelp help {
        u"инструмент командной строки для баз знаний Orvik (файлы .exs)",
        ToolUsage,
        commands(),
        u"Подробнее о команде: orvik-kb КОМАНДА --help; версия: orvik-kb --version",
        u"Коды выхода: 0 — команда выполнена; 1 — базу знаний не удалось прочитать или\n"
        u"команда нашла то, о чём сообщает (ошибки в базе, не пройденный случай), или не\n"
        u"записала файл; 2 — неверная командная строка, тогда ничего не читается.\n"
        u"Уточнения — в справке команд.\n",
        u"Файлы: ФАЙЛ.exs — файл сессии программы orvik (строки в кодировке Windows-1251\n"
        u"с концами CR LF); команды его только читают. Файл случаев — текст в UTF-8\n"
        u"(orvik-kb test --help); test --record переписывает его. Таблица explore\n"
        u"--table — CSV в UTF-8.\n",
    };
    // clang-format on
    return help;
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

int badUsage(KbStreams &io, QStringView usage, const QString &message)
{
    writeText(io.err, u"orvik-kb: "_s + message + u"\nИспользование: "_s + usage + u'\n');
    return KbBadUsage;
}

int runKbTool(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err,
              const WriteDeviceWrap &writeDevice, KbInput input)
{
    KbStreams io { in, out, err, writeDevice, input };
    if (arguments.isEmpty())
        return badUsage(io, ToolUsage, u"не указана команда."_s);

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
