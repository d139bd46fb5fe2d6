// SPDX-License-Identifier: MIT
#include "cli/KbTool.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <new>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    // Unbuffered output: a question must be on the terminal before the answer is read, and
    // nothing may be lost when the process ends.
    QFile in;
    QFile out;
    QFile err;
    in.open(fileno(stdin), QIODevice::ReadOnly);
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    try {
        return orvik::runKbTool(arguments, in, out, err);
    } catch (const std::bad_alloc &) {
        // Only a file far larger than any knowledge base gets here; say so instead of aborting.
        err.write(QByteArrayLiteral("orvik-kb: недостаточно памяти.\n"));
        return orvik::KbFailed;
    }
}
