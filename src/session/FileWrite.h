// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace orvik {

// Stands between a writer and the temporary file it fills: given the file's device, gives the
// device to write to instead. Tests hand one whose writes fail where they want; when empty, the
// writer writes to the file itself.
using WriteDeviceWrap = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;

// Replaces the file at a path with new content as one whole, or leaves the previous file
// exactly as it was. Every program file that a user keeps (a session, a cases file, a table) is
// written this way, so that a full disk, a failing device or a crash never leaves a cut-off or
// empty file in its place while the writer believes it saved.
//
// The content goes into a temporary file of our own naming in the same folder (".NAME.orvik-"
// and six letters or digits; for a NAME too long for that, its beginning, "~" and a hash of the
// whole name stand for it, so that every name that fits the file system can be saved), with
// every write checked and nothing kept in a buffer of ours.
// commit() syncs it to the disk, checks that the file holds exactly the bytes written, renames
// it over the target and syncs the folder so that the new name survives a power cut. A
// temporary file left behind by a writer that was killed is removed at the next write of the
// same file; one that another writer is still filling is left alone.
//
// A symbolic link at the path is refused, when writing starts and again right before the
// rename: writing through it would change a file elsewhere, replacing it would silently turn
// the link into a file. A file with other hard links is not written into: the rename gives the
// path a new file and every other name keeps the old content.
class FileWrite
{
public:
    explicit FileWrite(QString path, WriteDeviceWrap wrap = {});
    ~FileWrite(); // cancels an uncommitted write
    FileWrite(const FileWrite &) = delete;
    FileWrite &operator=(const FileWrite &) = delete;

    // Checks the target and its folder and makes the temporary file.
    bool open();
    // Writes all of bytes or fails; after a failure every further call fails as well.
    bool write(QByteArrayView bytes);
    // Puts the written content in the target's place.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void cancel();

    // Why the last step failed, in Russian and without the file's name, fit to follow a colon
    // ("нет места на диске"); empty while everything went well.
    const QString &error() const { return m_error; }
    const QString &path() const { return m_path; }

private:
    struct Open;
    bool fail(const QString &reason);
    // The system's side: closes the file and removes the temporary one.
    void release();
    // The chain every write goes through: the file's device, with the wrap in front if any.
    void attach(std::unique_ptr<QIODevice> device);
    void detach();

    QString m_path;
    WriteDeviceWrap m_wrap;
    QString m_error;
    std::unique_ptr<Open> m_open;
    std::unique_ptr<QIODevice> m_device; // writes to the temporary file
    std::unique_ptr<QIODevice> m_wrapped; // what the wrap put in front of m_device, if anything
    QIODevice *m_sink = nullptr;
    qint64 m_written = 0;
};

// Writes bytes to path through FileWrite. Returns why it failed (in FileWrite::error's form), or
// an empty text when the file holds bytes.
QString WriteWholeFile(const QString &path, QByteArrayView bytes, const WriteDeviceWrap &wrap = {});

// Why the file at path cannot be replaced now, in FileWrite::error's form: its folder is missing
// or cannot be written, a link or something other than a plain file stands at the path, or the
// file is protected against writing. Empty when it can (also when no file is there yet).
QString WriteTargetProblem(const QString &path);

// Whether both paths name one existing file: the same path, a link to it, or another hard link.
bool SameFile(const QString &a, const QString &b);

} // namespace orvik
