// SPDX-License-Identifier: MIT
#pragma once

#include "KbTool.h"
#include "session/FileWrite.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <span>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace orvik {

struct ES;
struct SessionLines;

struct KbStreams
{
    QIODevice &in;
    QIODevice &out;
    QIODevice &err;
    // Put between the commands and every file they write (FileWrite): tests make writes fail.
    WriteDeviceWrap writeDevice;
    KbInput input = KbInput::NotTerminal; // where in comes from
    // The knowledge base being worked on, so that running out of memory can name it.
    QString file = {};
};

// One subcommand of orvik-kb. The dispatcher answers "--help" for it from usage and help, so a
// command's run only ever sees a request to do its work.
//
// Its texts are kept as the catalogue's source texts (Russian, UTF-8) under the command's own
// context ("orvik-kb consult"), and put into the user's language each time they are shown, so
// that they follow whatever catalogue is installed then.
struct KbCommand
{
    QStringView name;
    const char *context;
    const char *summarySource; // one line in the list of "orvik-kb --help"
    const char *usageSource; // the usage line, without the word for "usage"
    const char *helpSource; // what follows the usage line in "orvik-kb NAME --help"
    int (*run)(const KbCommand &command, const QStringList &arguments, KbStreams &io);

    QString summary() const { return QCoreApplication::translate(context, summarySource); }
    QString usage() const { return QCoreApplication::translate(context, usageSource); }
    QString help() const { return QCoreApplication::translate(context, helpSource); }
};

// Writes text as UTF-8, each CR LF as LF: the core joins lines for text boxes, a terminal wants
// plain line feeds.
void writeText(QIODevice &device, QString text);

// Hands the memory that is free in the process's heap back to the system, where the C library
// can (glibc); elsewhere does nothing.
void releaseFreeMemory();

// Reports a wrong command line on stderr (the message, then the usage line) and returns
// KbBadUsage.
int badUsage(KbStreams &io, const QString &usage, const QString &message);

// An option of a command: a flag when missing is empty, otherwise an option with a value, given
// as "--name VALUE" or "--name=VALUE"; missing names what has to follow it, as the message
// "после --answers нет списка ответов." says it.
struct KbOption
{
    QStringView name;
    QString missing;
};

// A command line as read: the files in order, the values and the flags given.
struct KbCommandLine
{
    QStringList files;
    QHash<QString, QString> values;
    QSet<QString> flags;

    std::optional<QString> value(QStringView option) const
    {
        const auto found = values.constFind(option.toString());
        return found == values.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
};

// Reads the arguments of a command that takes exactly the files named in files (in order, as a
// message names them: knowledgeBaseFile()), or, with moreFiles, any number of them behind
// those. Options may stand anywhere, each at most once; "--" ends them, so a file may begin with
// "-". Returns the message for a wrong command line.
std::optional<QString> parseCommandLine(const QStringList &arguments,
                                        std::span<const KbOption> options,
                                        std::span<const QString> files, KbCommandLine &out,
                                        bool moreFiles = false);

// The session file a command reads, as the messages of a wrong command line name it.
QString knowledgeBaseFile();

// The message for an option the command does not have.
QString unknownOption(const QString &argument);

// A field of a semicolon-separated table for a spreadsheet, in double quotes when a
// spreadsheet could read it otherwise.
QByteArray csvField(const QString &text);

// A message as one line of stderr, whatever line ends the core put into it.
QString oneLine(QString message);

// Writes "orvik-kb: " and the message on one line of stderr and returns code.
int fail(KbStreams &io, int code, const QString &message);

// Reads the session file at path into a knowledge base held as the dialog mode holds it after a
// load, with where its records begin when lines is given. On failure writes the reader's
// message to stderr and gives nothing.
std::unique_ptr<ES> loadKnowledgeBase(KbStreams &io, const QString &path,
                                      SessionLines *lines = nullptr);

// "Использование: USAGE", the first line of every help and the last of a wrong command line.
QString usageLine(const QString &usage);

// The parts of "orvik-kb --help", which the tool's manual page is made of as well, in the
// language of the catalogue installed.
struct KbToolHelp
{
    QString summary; // what the tool is, in one line that begins in lower case
    QString usage; // the usage line, without the word for "usage"
    std::span<const KbCommand> commands; // in the order of the list
    QString moreHelp; // where each command's own help is
    QString exitCodes;
    QString files;
};
KbToolHelp kbToolHelp();

KbCommand consultCommand();
KbCommand checkCommand();
KbCommand testCommand();
KbCommand exploreCommand();
KbCommand treeCommand();
KbCommand gradeCommand();
KbCommand diffCommand();
KbCommand reportCommand();

} // namespace orvik
