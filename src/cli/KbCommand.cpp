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
QString extraFile(const QString &argument, std::span<const QString> files)
{
    if (files.size() == 1) {
        //: %1 is the argument given beyond the one file the command takes
        return QCoreApplication::translate("orvik-kb", "лишний аргумент «%1»: нужен один файл.")
            .arg(argument);
    }
    QString wanted = files.front();
    for (size_t k = 1; k < files.size(); ++k) {
        //: Joins the names of the files a command takes: %1 the ones before, %2 the last
        wanted = (k + 1 == files.size() ? QCoreApplication::translate("orvik-kb", "%1 и %2")
                                        : QCoreApplication::translate("orvik-kb", "%1, %2"))
                     .arg(wanted, files[k]);
    }
    //: %1 is the argument given beyond the files; %2 the files the command takes, such as
    //: «файл базы знаний и файл случаев»
    return QCoreApplication::translate("orvik-kb", "лишний аргумент «%1»: нужны %2.")
        .arg(argument, wanted);
}

} // namespace

std::optional<QString> parseCommandLine(const QStringList &arguments,
                                        std::span<const KbOption> options,
                                        std::span<const QString> files, KbCommandLine &out,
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
            return unknownOption(argument);
        const QString name = option->name.toString();
        if (out.flags.contains(name) || out.values.contains(name)) {
            //: %1 is an option, such as --format
            return QCoreApplication::translate("orvik-kb", "%1 указан дважды.").arg(name);
        }
        if (option->missing.isEmpty()) {
            out.flags.insert(name);
        } else if (argument == name) {
            if (i + 1 == arguments.size()) {
                //: %1 is the option, %2 what has to follow it, such as «списка ответов»
                return QCoreApplication::translate("orvik-kb", "после %1 нет %2.")
                    .arg(name, option->missing);
            }
            out.values.insert(name, arguments.at(++i));
        } else {
            out.values.insert(name, argument.sliced(name.size() + 1));
        }
    }
    for (qsizetype k = 0; k < qsizetype(files.size()); ++k) {
        if (k >= out.files.size() || out.files.at(k).isEmpty()) {
            //: %1 is the file that is missing, such as «файл базы знаний»
            return QCoreApplication::translate("orvik-kb", "не указан %1.").arg(files[size_t(k)]);
        }
    }
    return std::nullopt;
}

QString unknownOption(const QString &argument)
{
    //: %1 is the option given
    return QCoreApplication::translate("orvik-kb", "неизвестный параметр «%1».").arg(argument);
}

QString knowledgeBaseFile()
{
    //: What a command misses in «не указан %1.»
    return QCoreApplication::translate("orvik-kb", "файл базы знаний");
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
                 //: %1 is the session file
                 ? QCoreApplication::translate("orvik-kb", "Не удалось прочитать файл сессии «%1».")
                       .arg(QDir::toNativeSeparators(path))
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
