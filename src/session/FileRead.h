// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// The largest session or cases file the program reads. A knowledge base at the format's limits
// (10000 variables, 32766 rules) with long texts takes a few tens of megabytes, so this is far
// above anything a person makes; a larger file is refused before it is read, since its texts
// take several times its size in memory.
inline constexpr qint64 MaxReadFileSize = qint64(256) << 20;

// A whole file as read, or why it could not be.
struct FileRead
{
    enum class Failure {
        None,
        Open, // the file could not be opened, or is not a file the program reads
        Read, // it was opened, but reading it failed or ran out of memory
    };

    Failure failure = Failure::None;
    QString reason; // in Russian, for a message that names the file; empty on success
    QByteArray bytes;

    bool ok() const { return failure == Failure::None; }
};

// Reads the whole file at path. Anything but a regular file is refused without reading from it:
// a folder, a device such as /dev/zero, a FIFO (without waiting for a writer to come), a socket;
// links are followed to what they name. A file of more than limit bytes is refused as well,
// also one that grows past the limit while it is read.
FileRead ReadWholeFile(const QString &path, qint64 limit = MaxReadFileSize);

// limit as a message gives it: "256 МиБ", "100 байт".
QString FileSizeText(qint64 limit);

} // namespace orvik
