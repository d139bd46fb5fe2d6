// SPDX-License-Identifier: MIT
#include "Recovery.h"

#include "FileWrite.h"
#include "SessionFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// These two suffixes tie a pair together: PathFileOf swaps one for the other, and
// PendingRecoveryCopies finds files by them. Changing either leaves pairs already on disk
// unmatched.
const QString CopySuffix = u".exs"_s;
const QString PathSuffix = u".path"_s;

// The path is made absolute and cleaned before hashing, so "a/../s.exs" and "s.exs" seen from one
// current folder share a key. Links are not resolved. Twenty hex digits keep 80 bits of the hash.
QString Key(const QString &sessionPath)
{
    const QByteArray path = QDir::cleanPath(QFileInfo(sessionPath).absoluteFilePath()).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(20));
}

QString PathFileOf(const QString &copyPath)
{
    // Cuts by length without looking at the ending, so copyPath must end in CopySuffix: "K.exs"
    // loses four characters and becomes "K.path".
    return copyPath.left(copyPath.size() - CopySuffix.size()) + PathSuffix;
}

} // namespace

QString DefaultRecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/recovery"_s;
}

QString RecoveryCopyPath(const QString &folder, const QString &sessionPath)
{
    return QDir(folder).filePath(Key(sessionPath) + CopySuffix);
}

QString WriteRecoveryCopy(const QString &folder, const ES &es)
{
    if (es.SessionPath.isEmpty())
        return QCoreApplication::translate("Recovery", "у базы знаний нет файла сессии");
    const QString copy = RecoveryCopyPath(folder, es.SessionPath);
    // Comparing cleaned paths works before the copy exists, but cannot see through links, so
    // SameFile is asked as well.
    if (QDir::cleanPath(QFileInfo(copy).absoluteFilePath())
            == QDir::cleanPath(QFileInfo(es.SessionPath).absoluteFilePath())
        || SameFile(copy, es.SessionPath)) {
        return QCoreApplication::translate("Recovery", "копия пришлась бы на сам файл сессии");
    }
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("Recovery", "папку для копий не удалось создать");
    // The path first: a copy is only taken for one once the file naming its session is there.
    const QString pathFile = PathFileOf(copy);
    // The path is stored as the session spells it, not in the cleaned form that Key hashes.
    // Another spelling of the same file therefore keeps the key but rewrites the path file.
    const QByteArray sessionPath = es.SessionPath.toUtf8();
    QFile existing(pathFile);
    // An unchanged path file is left alone, so repeated copies write only the session. Otherwise
    // it is closed first, because Windows can refuse to replace a file that is still open.
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != sessionPath) {
        existing.close();
        if (QString error = WriteWholeFile(pathFile, sessionPath); !error.isEmpty())
            return error;
    }
    // If the very first copy fails here, the path file stands alone until PendingRecoveryCopies
    // removes it as half a pair.
    const SaveReport report = SaveSession(es, copy);
    return report.ok ? QString() : report.error;
}

void RemoveRecoveryCopy(const QString &folder, const QString &sessionPath)
{
    // An empty session path would still hash to a key, and an empty folder would mean the current
    // directory.
    if (folder.isEmpty() || sessionPath.isEmpty())
        return;
    const QString copy = RecoveryCopyPath(folder, sessionPath);
    QFile::remove(copy);
    QFile::remove(PathFileOf(copy));
}

QList<RecoveryCopy> PendingRecoveryCopies(const QString &folder)
{
    QList<RecoveryCopy> copies;
    // QDir takes an empty path as the current directory, where the loops below would delete files.
    // For the same reason folder must be the program's own: any ".exs" there without a path file
    // is removed.
    if (folder.isEmpty())
        return copies;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({ u"*"_s + PathSuffix }, QDir::Files)) {
        const QString copyPath = info.absolutePath() + u'/' + info.completeBaseName() + CopySuffix;
        const QFileInfo copy(copyPath);
        QFile pathFile(info.absoluteFilePath());
        // A path file that cannot be opened gives an empty path, which counts as not whole, just
        // as an empty file does.
        const QString sessionPath = pathFile.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(pathFile.readAll())
            : QString();
        // Closed before the removal below, since Windows does not delete a file that is held open.
        pathFile.close();
        const QFileInfo session(sessionPath);
        const bool whole = copy.isFile() && !sessionPath.isEmpty();
        // Equal times count as outlived, so a session saved in the same instant as its copy wins.
        // A session file that is gone never outlives its copy, which is then offered.
        const bool outlived
            = whole && session.exists() && session.lastModified() >= copy.lastModified();
        if (!whole || outlived) {
            QFile::remove(copyPath);
            QFile::remove(info.absoluteFilePath());
            continue;
        }
        copies.append({ copyPath, sessionPath, copy.lastModified() });
    }
    // A copy without its path file is half of one too.
    for (const QFileInfo &info : dir.entryInfoList({ u"*"_s + CopySuffix }, QDir::Files)) {
        if (!QFileInfo::exists(PathFileOf(info.absoluteFilePath())))
            QFile::remove(info.absoluteFilePath());
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.written > b.written; });
    return copies;
}

} // namespace orvik
