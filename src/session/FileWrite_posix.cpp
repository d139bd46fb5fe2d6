// SPDX-License-Identifier: MIT
// The write path on Linux and the other POSIX systems.
#include "FileWrite.h"

#include "FileError.h"
#include "FileWriteParts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The C structure shares its name with the function that fills it.
using Stat = struct stat;

using detail::TemporaryHashBytes;
using detail::TemporaryLetters;
using detail::TemporaryTag;
constexpr QByteArrayView Alphabet = detail::TemporaryAlphabet;

// The longest name the folder's file system takes, in bytes.
qsizetype nameLimit(int folder)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

// The prefix of every temporary file made for the target named name: hidden, so that neither
// a listing of the folder nor the quick load of sessions shows it. It must fit whenever the
// target's name does, so a name too long for the whole prefix keeps only its beginning, cut at a
// whole character, and a hash of the whole name tells it from other long names that begin
// alike. Either way the prefix follows from the name alone: the clean-up of stale files finds
// them again from it.
QByteArray temporaryPrefix(const QByteArray &name, qsizetype limit)
{
    const QByteArray tag = TemporaryTag.toByteArray();
    if (1 + name.size() + tag.size() + TemporaryLetters <= limit)
        return '.' + name + tag;
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha1)
                                .first(TemporaryHashBytes)
                                .toHex();
    qsizetype kept = limit - (1 + 1 + hash.size() + tag.size() + TemporaryLetters);
    kept = std::clamp<qsizetype>(kept, 0, name.size());
    // Not in the middle of a UTF-8 sequence: a file manager that shows hidden files would show
    // a broken letter.
    while (kept > 0 && (uchar(name.at(kept)) & 0xC0) == 0x80)
        --kept;
    return '.' + name.first(kept) + '~' + hash + tag;
}

bool isTemporaryOf(QByteArrayView entry, const QByteArray &prefix)
{
    if (entry.size() != prefix.size() + TemporaryLetters || !entry.startsWith(prefix))
        return false;
    const QByteArrayView letters = entry.sliced(prefix.size());
    return std::all_of(letters.begin(), letters.end(), [](char c) { return Alphabet.contains(c); });
}

QByteArray temporaryName(const QByteArray &prefix)
{
    QByteArray name = prefix;
    QRandomGenerator *random = QRandomGenerator::global();
    for (qsizetype i = 0; i < TemporaryLetters; ++i)
        name += Alphabet.at(random->bounded(int(Alphabet.size())));
    return name;
}

void closeKeepingErrno(int fd)
{
    if (fd < 0)
        return;
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// Why the entry name in folder cannot be replaced now; empty when it can, also when there is
// no such entry yet.
QString targetProblem(int folder, const QByteArray &name)
{
    Stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : SystemErrorReason(errno);
    if (S_ISLNK(st.st_mode))
        return detail::LinkRefusal();
    if (S_ISDIR(st.st_mode))
        return SystemErrorReason(EISDIR);
    if (!S_ISREG(st.st_mode))
        return detail::NotAPlainFile();
    // The rename would replace a write-protected file too; the protection is the user's choice.
    if (::faccessat(folder, name.constData(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? detail::WriteProtected() : SystemErrorReason(errno);
    return {};
}

// Opens the folder the target lies in; every later step names the files relative to it, so a
// folder renamed or replaced meanwhile cannot send the write elsewhere.
int openFolder(const QString &folder, QString &reason)
{
    const int fd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    const QString shown = QDir::toNativeSeparators(folder);
    switch (errno) {
    case ENOENT:
        reason = detail::FolderMissing(shown);
        break;
    case ENOTDIR:
        reason = detail::NotAFolder(shown);
        break;
    case EACCES:
        reason = detail::NoFolderAccess(shown);
        break;
    default:
        reason = SystemErrorReason(errno);
        break;
    }
    return -1;
}

QString folderProblem(int folder, const QString &shownFolder)
{
    if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0)
        return {};
    if (errno == EACCES)
        return detail::NoWriteRight(shownFolder);
    return SystemErrorReason(errno);
}

// Removes what killed writers left of earlier writes of the same target: temporary files of our
// naming, owned by us, that no writer holds. A writer holds its file locked from the moment it
// made it, so a write in progress elsewhere is never touched. Failures only leave a file behind.
void removeStale(int folder, const QByteArray &prefix, const QByteArray &own)
{
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    std::vector<QByteArray> stale;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name != own && isTemporaryOf(name, prefix))
            stale.push_back(name.toByteArray());
    }
    ::closedir(dir);

    for (const QByteArray &name : stale) {
        Stat named {};
        if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) {
            continue;
        }
        const int fd
            = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        Stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            ::unlinkat(folder, name.constData(), 0);
        }
        ::close(fd);
    }
}

// The temporary file's descriptor as a device, writing straight to the file: nothing waits in
// a buffer that could fail later unseen.
class DescriptorDevice final : public QIODevice
{
public:
    explicit DescriptorDevice(int fd)
        : m_fd(fd)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char * /*data*/, qint64 /*maxSize*/) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const qint64 chunk = std::min<qint64>(size - done, qint64(1) << 30);
            const ssize_t n = ::write(m_fd, data + done, size_t(chunk));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                if (done > 0)
                    return done; // the next write meets the same fault and reports it
                setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
                return -1;
            }
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }

private:
    int m_fd;
};

} // namespace

struct FileWrite::Open
{
    int folder = -1;
    int file = -1;
    QByteArray name; // the target's name in the folder
    QByteArray temporary; // the temporary file's name in the folder; empty once renamed
};

// Here, where Open is whole: the rest of the shared part is in FileWrite.cpp.
FileWrite::FileWrite(QString path, WriteDeviceWrap wrap)
    : m_path(std::move(path))
    , m_wrap(std::move(wrap))
{ }

FileWrite::~FileWrite()
{
    cancel();
}

void FileWrite::release()
{
    if (!m_open)
        return;
    detach();
    closeKeepingErrno(m_open->file);
    if (!m_open->temporary.isEmpty())
        ::unlinkat(m_open->folder, m_open->temporary.constData(), 0);
    closeKeepingErrno(m_open->folder);
    m_open.reset();
}

bool FileWrite::open()
{
    release();
    m_error.clear();
    m_written = 0;
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || info.fileName().isEmpty())
        return fail(detail::NoFileName());

    auto open = std::make_unique<Open>();
    const QString folderPath = info.absolutePath();
    QString reason;
    open->folder = openFolder(folderPath, reason);
    if (open->folder < 0)
        return fail(reason);
    m_open = std::move(open);
    Open &o = *m_open;
    o.name = QFile::encodeName(info.fileName());

    if (QString problem = folderProblem(o.folder, QDir::toNativeSeparators(folderPath));
        !problem.isEmpty()) {
        return fail(problem);
    }
    if (QString problem = targetProblem(o.folder, o.name); !problem.isEmpty())
        return fail(problem);

    // A file that exists keeps its permissions and, where we may give it, its owner; its
    // content must not be readable by others while it is written, so the temporary file starts
    // private. A new file gets the permissions any new file of the user gets.
    Stat target {};
    const bool exists = ::fstatat(o.folder, o.name.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    const mode_t createMode = exists ? 0600 : 0666;

    const QByteArray prefix = temporaryPrefix(o.name, nameLimit(o.folder));
    for (int attempt = 0; o.file < 0; ++attempt) {
        QByteArray name = temporaryName(prefix);
        const int fd = ::openat(o.folder, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100)
                continue;
            if (errno == EACCES)
                return fail(detail::NoWriteRight(QDir::toNativeSeparators(folderPath)));
            return fail(SystemErrorReason(errno));
        }
        // Held from here to the rename, so that another writer's clean-up knows it is in use.
        // A clean-up that took the file before we held it has removed it: make another.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) { }
        Stat made {};
        if (::fstat(fd, &made) == 0 && made.st_nlink == 0 && attempt < 100) {
            ::close(fd);
            continue;
        }
        o.file = fd;
        o.temporary = std::move(name);
    }
    if (exists) {
        // Neither is a matter of the content: a file system that keeps no owners or modes
        // refuses them, and the content is saved all the same.
        if (target.st_uid != ::geteuid() || target.st_gid != ::getegid())
            (void)::fchown(o.file, target.st_uid, target.st_gid);
        (void)::fchmod(o.file, target.st_mode & 0777);
    }
    removeStale(o.folder, prefix, o.temporary);

    attach(std::make_unique<DescriptorDevice>(o.file));
    return true;
}

bool FileWrite::commit()
{
    if (!m_open || !m_error.isEmpty())
        return fail(detail::NotOpen());
    Open &o = *m_open;
    detach();

    while (::fsync(o.file) != 0) {
        if (errno != EINTR)
            return fail(SystemErrorReason(errno));
    }
    // The last guard against a layer that said it wrote what it did not: the file must hold
    // every byte before it may replace the old one.
    Stat written {};
    if (::fstat(o.file, &written) != 0)
        return fail(SystemErrorReason(errno));
    if (written.st_size != m_written) {
        return fail(detail::ShortWrite(written.st_size, m_written));
    }
    // Closing reports what a network file system could not write; a second descriptor keeps
    // the lock until the rename, so that no clean-up takes the finished file.
    const int lock = ::fcntl(o.file, F_DUPFD_CLOEXEC, 0);
    const int fd = std::exchange(o.file, -1);
    if (::close(fd) != 0) {
        closeKeepingErrno(lock);
        return fail(SystemErrorReason(errno));
    }
    // A link may have been put at the path while the content was written.
    if (QString problem = targetProblem(o.folder, o.name); !problem.isEmpty()) {
        closeKeepingErrno(lock);
        return fail(problem);
    }
    if (::renameat(o.folder, o.temporary.constData(), o.folder, o.name.constData()) != 0) {
        closeKeepingErrno(lock);
        return fail(SystemErrorReason(errno));
    }
    o.temporary.clear();
    closeKeepingErrno(lock);
    // Without this the new name may be lost in a power cut, and the folder then shows neither
    // file. Some file systems cannot sync a folder and say so; they keep names their own way.
    while (::fsync(o.folder) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == ENOTSUP || errno == EROFS)
            break;
        return fail(detail::NameNotOnDisk(SystemErrorReason(errno)));
    }
    release();
    return true;
}

QString WriteTargetProblem(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.fileName().isEmpty())
        return detail::NoFileName();
    const QString folderPath = info.absolutePath();
    QString reason;
    const int folder = openFolder(folderPath, reason);
    if (folder < 0)
        return reason;
    reason = folderProblem(folder, QDir::toNativeSeparators(folderPath));
    if (reason.isEmpty())
        reason = targetProblem(folder, QFile::encodeName(info.fileName()));
    ::close(folder);
    return reason;
}

bool SameFile(const QString &a, const QString &b)
{
    Stat first {};
    Stat second {};
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

} // namespace orvik
