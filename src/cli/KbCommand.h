// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace orvik {

struct KbStreams
{
    QIODevice &in;
    QIODevice &out;
    QIODevice &err;
};

// One subcommand of orvik-kb. The dispatcher answers "--help" for it from usage and help, so a
// command's run only ever sees a request to do its work.
struct KbCommand
{
    QStringView name;
    QStringView summary; // one line in the list of "orvik-kb --help"
    QStringView usage; // the usage line, without the word for "usage"
    QStringView help; // what follows the usage line in "orvik-kb NAME --help"
    int (*run)(const KbCommand &command, const QStringList &arguments, KbStreams &io);
};

// Writes text as UTF-8, each CR LF as LF: the core joins lines for text boxes, a terminal wants
// plain line feeds.
void writeText(QIODevice &device, QString text);

// Reports a wrong command line on stderr (the message, then the usage line) and returns
// KbBadUsage.
int badUsage(KbStreams &io, QStringView usage, const QString &message);

KbCommand consultCommand();
KbCommand checkCommand();
KbCommand testCommand();
KbCommand exploreCommand();
KbCommand treeCommand();

} // namespace orvik
