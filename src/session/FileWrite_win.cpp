// SPDX-License-Identifier: MIT
// The write path on Windows: the same promises as on POSIX, kept with Windows' own calls.
#include "FileWrite.h"

#include "FileError.h"
#include "FileWriteParts.h"
#include "WinError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

QString lastReason()
{
    return WindowsErrorReason(GetLastError());
}

// The longest name the folder's file system takes, in UTF-16 units: 255 on NTFS, FAT and exFAT.
qsizetype nameLimit(HANDLE folder)
{
    DWORD limit = 0;
    if (GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, &limit, nullptr, nullptr, 0)
        && limit > 0) {
        return qsizetype(limit);
    }
    return 255;
}

// The prefix of every temporary file made for the target named name. It must fit whenever the
// target's name does, so a name too long for the whole prefix keeps only its beginning, not cut
// between the halves of a surrogate pair, and a hash of the whole name tells it from other long
// names that begin alike. Either way the prefix follows from the name alone: the clean-up of
// stale files finds them again from it.
QString temporaryPrefix(const QString &name, qsizetype limit)
{
    const QString tag = QString::fromLatin1(detail::TemporaryTag);
    if (1 + name.size() + tag.size() + detail::TemporaryLetters <= limit)
        return u'.' + name + tag;
    const QString hash
        = QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1)
                                  .first(detail::TemporaryHashBytes)
                                  .toHex());
    qsizetype kept = limit - (1 + 1 + hash.size() + tag.size() + detail::TemporaryLetters);
    kept = std::clamp<qsizetype>(kept, 0, name.size());
    if (kept > 0 && kept < name.size() && name.at(kept).isLowSurrogate())
        --kept;
    return u'.' + name.first(kept) + u'~' + hash + tag;
}

bool isTemporaryOf(QStringView entry, const QString &prefix)
{
    if (entry.size() != prefix.size() + detail::TemporaryLetters
        || !entry.startsWith(prefix, Qt::CaseInsensitive)) {
        return false;
    }
    const QStringView letters = entry.sliced(prefix.size());
    return std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return c.unicode() < 0x80 && detail::TemporaryAlphabet.contains(char(c.unicode()));
    });
}

QString temporaryName(const QString &prefix)
{
    QString name = prefix;
    QRandomGenerator *random = QRandomGenerator::global();
    for (qsizetype i = 0; i < detail::TemporaryLetters; ++i) {
        name += QLatin1Char(
            detail::TemporaryAlphabet.at(random->bounded(int(detail::TemporaryAlphabet.size()))));
    }
    return name;
}

class Handle
{
public:
    Handle() = default;
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    { }
    ~Handle() { close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    Handle(Handle &&other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    { }
    Handle &operator=(Handle &&other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // Closes and says whether the system accepted the close; keeps the error code for the
    // caller when it did not.
    bool close()
    {
        if (!valid())
            return true;
        return CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

// The entry itself, not what a link or junction at the path names: its attributes and, for a
// reparse point, its tag.
struct Entry
{
    bool exists = false;
    DWORD attributes = 0;
    DWORD reparseTag = 0;
    DWORD error = ERROR_SUCCESS; // why it could not be looked at, when it could not
};

Entry lookAt(const QString &path)
{
    Entry entry;
    WIN32_FIND_DATAW found {};
    const HANDLE search
        = FindFirstFileExW(wide(path), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            entry.error = error;
        return entry;
    }
    FindClose(search);
    entry.exists = true;
    entry.attributes = found.dwFileAttributes;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        entry.reparseTag = found.dwReserved0;
    return entry;
}

// Symbolic links, junctions and their kin name another place; other reparse points (a file of
// OneDrive kept in the cloud, a deduplicated file) are the file itself and are written as one.
bool isLink(const Entry &entry)
{
    return (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && IsReparseTagNameSurrogate(entry.reparseTag);
}

// Why the file at path cannot be replaced now; empty when it can, also when there is none yet.
QString targetProblem(const QString &path)
{
    const Entry entry = lookAt(path);
    if (entry.error != ERROR_SUCCESS)
        return WindowsErrorReason(entry.error);
    if (!entry.exists)
        return {};
    if (isLink(entry))
        return detail::LinkRefusal();
    if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
        return SystemErrorReason(EISDIR);
    // The rename would not replace a read-only file; the protection is the user's choice.
    if (entry.attributes & FILE_ATTRIBUTE_READONLY)
        return detail::WriteProtected();
    // Opened for the right the rename needs, without following anything at the path: a device
    // is refused, and so is a file that another program holds open without letting it be
    // replaced.
    const Handle file(CreateFileW(wide(path), DELETE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid())
        return lastReason();
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return detail::NotAPlainFile();
    return {};
}

// The folder the target lies in, held open while the content is written: without the right to
// delete shared, nobody can rename or remove it meanwhile, so the write cannot be sent elsewhere.
Handle openFolder(const QString &folder, QString &reason)
{
    const QString shown = QDir::toNativeSeparators(folder);
    Handle handle(CreateFileW(wide(shown), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) {
        switch (const DWORD error = GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            reason = detail::FolderMissing(shown);
            break;
        case ERROR_DIRECTORY:
            reason = detail::NotAFolder(shown);
            break;
        case ERROR_ACCESS_DENIED:
            reason = detail::NoFolderAccess(shown);
            break;
        default:
            reason = WindowsErrorReason(error);
            break;
        }
        return handle;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(handle.get(), &info)) {
        reason = lastReason();
        return {};
    }
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = detail::NotAFolder(shown);
        return {};
    }
    return handle;
}

// Windows tells no right to write into a folder short of asking its access lists; a file that
// vanishes as it is closed asks the file system itself.
QString folderProblem(const QString &nativeFolder, const QString &prefix)
{
    const Handle probe(CreateFileW(wide(nativeFolder + u'\\' + temporaryName(prefix)),
                                   GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (probe.valid())
        return {};
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED ? detail::NoWriteRight(nativeFolder)
                                        : WindowsErrorReason(error);
}

// Removes what killed writers left of earlier writes of the same target. A writer holds its file
// open without sharing the right to delete it from the moment it made it to the rename, so a
// write in progress elsewhere cannot be removed. Links of our naming are left alone, and failures
// only leave a file behind.
void removeStale(const QString &nativeFolder, const QString &prefix, const QString &own)
{
    WIN32_FIND_DATAW found {};
    const HANDLE search
        = FindFirstFileExW(wide(nativeFolder + u'\\' + prefix + u'*'), FindExInfoBasic, &found,
                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<QString> stale;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name != own && isTemporaryOf(name, prefix)
            && !(found.dwFileAttributes
                 & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
            stale.push_back(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const QString &name : stale)
        DeleteFileW(wide(nativeFolder + u'\\' + name));
}

// The temporary file's handle as a device, writing straight to the file: nothing waits in a
// buffer that could fail later unseen.
class HandleDevice final : public QIODevice
{
public:
    explicit HandleDevice(HANDLE handle)
        : m_handle(handle)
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
            const DWORD chunk = DWORD(std::min<qint64>(size - done, qint64(1) << 30));
            DWORD n = 0;
            if (!WriteFile(m_handle, data + done, chunk, &n, nullptr)) {
                if (done > 0)
                    return done; // the next write meets the same fault and reports it
                // Already in the program's words; FileErrorReason passes them on as they are.
                setErrorString(lastReason());
                return -1;
            }
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }

private:
    HANDLE m_handle;
};

} // namespace

struct FileWrite::Open
{
    Handle folder;
    Handle file;
    QString target; // the target's full path, native
    QString temporary; // the temporary file's full path, native; empty once renamed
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
    m_open->file.close();
    if (!m_open->temporary.isEmpty())
        DeleteFileW(wide(m_open->temporary));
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
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    QString reason;
    open->folder = openFolder(folder, reason);
    if (!open->folder.valid())
        return fail(reason);
    m_open = std::move(open);
    Open &o = *m_open;
    o.target = QDir::toNativeSeparators(info.absoluteFilePath());

    const QString prefix = temporaryPrefix(info.fileName(), nameLimit(o.folder.get()));
    if (QString problem = folderProblem(folder, prefix); !problem.isEmpty())
        return fail(problem);
    if (QString problem = targetProblem(o.target); !problem.isEmpty())
        return fail(problem);

    // Not shared for deleting: another writer's clean-up cannot take the file while it is
    // written. The new file gets the access rights of the folder, as any new file there does.
    for (int attempt = 0; !o.file.valid(); ++attempt) {
        QString name = folder + u'\\' + temporaryName(prefix);
        Handle file(CreateFileW(wide(name), GENERIC_WRITE | GENERIC_READ, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS && attempt < 100)
                continue;
            if (error == ERROR_ACCESS_DENIED)
                return fail(detail::NoWriteRight(folder));
            return fail(WindowsErrorReason(error));
        }
        o.file = std::move(file);
        o.temporary = std::move(name);
    }
    removeStale(folder, prefix, QFileInfo(o.temporary).fileName());

    attach(std::make_unique<HandleDevice>(o.file.get()));
    return true;
}

bool FileWrite::commit()
{
    if (!m_open || !m_error.isEmpty())
        return fail(detail::NotOpen());
    Open &o = *m_open;
    detach();

    if (!FlushFileBuffers(o.file.get()))
        return fail(lastReason());
    // The last guard against a layer that said it wrote what it did not: the file must hold
    // every byte before it may replace the old one.
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(o.file.get(), &size))
        return fail(lastReason());
    if (size.QuadPart != m_written)
        return fail(detail::ShortWrite(size.QuadPart, m_written));

    // A file kept hidden or archived keeps so; its access rights are those of the folder.
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
        | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (const Entry old = lookAt(o.target); old.exists && (old.attributes & Kept)) {
        FILE_BASIC_INFO basic {}; // the times stay as they are where they are 0
        basic.FileAttributes = old.attributes & Kept;
        // Not a matter of the content: a file system without these attributes refuses them.
        (void)SetFileInformationByHandle(o.file.get(), FileBasicInfo, &basic, sizeof basic);
    }
    // Closing reports what a network share could not write.
    if (!o.file.close())
        return fail(lastReason());
    // A link may have been put at the path while the content was written.
    if (QString problem = targetProblem(o.target); !problem.isEmpty())
        return fail(problem);
    // One rename, which the file system does whole or not at all; write-through returns only
    // once the new name is on the disk. ReplaceFileW is not used: when it fails half-way it can
    // leave the path with no file at all.
    if (!MoveFileExW(wide(o.temporary), wide(o.target),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return fail(lastReason());
    }
    o.temporary.clear();
    release();
    return true;
}

QString WriteTargetProblem(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.fileName().isEmpty())
        return detail::NoFileName();
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    QString reason;
    const Handle held = openFolder(folder, reason);
    if (!held.valid())
        return reason;
    reason = folderProblem(folder, temporaryPrefix(info.fileName(), nameLimit(held.get())));
    if (reason.isEmpty())
        reason = targetProblem(QDir::toNativeSeparators(info.absoluteFilePath()));
    return reason;
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Links and junctions are followed: the question is about the file they name.
    const auto identity = [](const QString &path, BY_HANDLE_FILE_INFORMATION &info) {
        const Handle file(CreateFileW(wide(QDir::toNativeSeparators(path)), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return file.valid() && GetFileInformationByHandle(file.get(), &info);
    };
    BY_HANDLE_FILE_INFORMATION first {};
    BY_HANDLE_FILE_INFORMATION second {};
    return identity(a, first) && identity(b, second)
        && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
        && first.nFileIndexHigh == second.nFileIndexHigh
        && first.nFileIndexLow == second.nFileIndexLow;
}

} // namespace orvik
