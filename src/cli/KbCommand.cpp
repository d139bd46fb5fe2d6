// SPDX-License-Identifier: MIT
#include "KbCommand.h"

#include "KbTool.h"
#include "analysis/ExploreTable.h"

#include "model/ES.h"
#include "session/SessionFile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The message for a file more than a command takes.
QString extraFile(const QString &argument, std::span<const QStringView> files)
{
    QStringList wanted;
    for (const QStringView file : files)
        wanted << file.toString();
    return files.size() == 1
        ? u"лишний аргумент «%1»: нужен один файл."_s.arg(argument)
        : u"лишний аргумент «%1»: нужны %2."_s.arg(argument, wanted.join(u" и "_s));
}

} // namespace

std::optional<QString> parseCommandLine(const QStringList &arguments,
                                        std::span<const KbOption> options,
                                        std::span<const QStringView> files, KbCommandLine &out,
                                        bool moreFiles)
{
    out = KbCommandLine();
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" is a file name, as are all arguments behind "--".
        if (onlyFiles || !argument.startsWith(u'-') || argument.size() == 1) {
            if (!moreFiles && out.files.size() == qsizetype(files.size()))
                return extraFile(argument, files);
            out.files << argument;
            continue;
        }
        if (argument == u"--") {
            onlyFiles = true;
            continue;
        }
        const KbOption *option = nullptr;
        for (const KbOption &candidate : options) {
            if (argument == candidate.name
                || (!candidate.missing.isEmpty() && argument.startsWith(candidate.name)
                    && argument.size() > candidate.name.size()
                    && argument.at(candidate.name.size()) == u'=')) {
                option = &candidate;
            }
        }
        if (!option)
            return u"неизвестный параметр «%1»."_s.arg(argument);
        const QString name = option->name.toString();
        if (out.flags.contains(name) || out.values.contains(name))
            return u"%1 указан дважды."_s.arg(name);
        if (option->missing.isEmpty()) {
            out.flags.insert(name);
        } else if (argument == name) {
            if (i + 1 == arguments.size())
                return u"после %1 нет %2."_s.arg(name, option->missing.toString());
            out.values.insert(name, arguments.at(++i));
        } else {
            out.values.insert(name, argument.sliced(name.size() + 1));
        }
    }
    for (qsizetype k = 0; k < qsizetype(files.size()); ++k) {
        if (k >= out.files.size() || out.files.at(k).isEmpty())
            return u"не указан %1."_s.arg(files[size_t(k)].toString());
    }
    return std::nullopt;
}

QByteArray csvField(const QString &text)
{
    return CsvField(text);
}

QString oneLine(QString message)
{
    message.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    return message;
}

int fail(KbStreams &io, int code, const QString &message)
{
    writeText(io.err, u"orvik-kb: "_s + oneLine(message) + u'\n');
    return code;
}

std::unique_ptr<ES> loadKnowledgeBase(KbStreams &io, const QString &path, SessionLines *lines)
{
    io.file = path;
    KnowledgeBase content;
    const LoadReport report = ReadSession(path, content, lines);
    if (!report.ok) {
        fail(io, KbFailed,
             report.error.isEmpty()
                 ? u"Не удалось прочитать файл сессии «%1»."_s.arg(QDir::toNativeSeparators(path))
                 : report.error);
        return nullptr;
    }
    // The answers table alone is 20 kB: keep it off the stack.
    auto es = std::make_unique<ES>();
    ApplySession(*es, std::move(content));
    es->SessionPath = path;
    es->InputMode = 2;
    return es;
}

} // namespace orvik
