// SPDX-License-Identifier: MIT
#include "SessionFolder.h"

#include "FileRead.h"
#include "FileWrite.h"
#include "model/ES.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView Extension = u".exs";

bool IsReservedDeviceName(QStringView base)
{
    // Windows ignores blanks and dots at the end of the part before the first dot.
    while (!base.isEmpty() && (base.back() == u' ' || base.back() == u'.'))
        base.chop(1);
    static const QStringList reserved = [] {
        QStringList names { u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s, u"CONIN$"_s, u"CONOUT$"_s };
        for (const QString &port : { u"COM"_s, u"LPT"_s }) {
            for (char16_t digit = u'0'; digit <= u'9'; ++digit)
                names << port + QChar(digit);
            for (const char16_t digit : { u'¹', u'²', u'³' })
                names << port + QChar(digit);
        }
        return names;
    }();
    return reserved.contains(base, Qt::CaseInsensitive);
}

QString Refused(const QString &name, const QString &why)
{
    //: %1 is the name typed; %2 is one of the sentences "в нём …" that say why.
    return QCoreApplication::translate(
               "SessionFolder", "Имя «%1» не годится для файла сессии: %2 Выберите другое имя.")
        .arg(name, why);
}

// Characters that reorder how the text around them is shown: a name holding one can look like
// another name, or show its extension in the middle.
bool IsBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

// Set by the build from the install layout; "../share/orvik" for the usual one.
const QStringView InstalledDataFromProgram = u"" ORVIK_DATA_FROM_BIN;

QString SessionsFolder(const QString &programFolder)
{
    const QDir data(QDir(programFolder).filePath(InstalledDataFromProgram.toString()));
    if (programFolder.isEmpty() || !data.exists())
        return programFolder;

    // An installed program's own folder is a system folder, no place for a user's files.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString folder = QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(u"Orvik"_s);
    if (QFileInfo::exists(folder) || !QDir().mkpath(folder))
        return folder;
    // Only a folder made just now gets the examples: one the user has emptied stays empty.
    // When the folder cannot be made the commands say so as they find it missing.
    const QDir examples(data.filePath(u"examples"_s));
    for (const QFileInfo &example : examples.entryInfoList(QDir::Files | QDir::Readable)) {
        // Made as any new file of the user is, not copied with the installed file's mode: the
        // copies are the user's to change, and a strict umask keeps them private. A copy that
        // fails leaves only that example out.
        const FileRead read = ReadWholeFile(example.filePath());
        if (read.ok())
            WriteWholeFile(QDir(folder).filePath(example.fileName()), read.bytes);
    }
    return folder;
}

QString SessionNameProblem(const QString &name)
{
    if (name.contains(u'/') || name.contains(u'\\'))
        return Refused(name,
                       QCoreApplication::translate(
                           "SessionFolder",
                           "знаки «/» и «\\» в нём не допускаются, файл сессии создаётся "
                           "только в папке сессий."));
    if (name.contains(u".."_s))
        return Refused(name,
                       QCoreApplication::translate(
                           "SessionFolder", "две точки подряд («..») в нём не допускаются."));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return Refused(
                name, QCoreApplication::translate("SessionFolder", "в нём есть управляющий знак."));
        if (IsBidiControl(c.unicode()))
            return Refused(
                name,
                QCoreApplication::translate(
                    "SessionFolder", "в нём есть невидимый знак, меняющий направление текста."));
        // Half of a pair has no file name of its own: the file system would get a substitute.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return Refused(
                name,
                QCoreApplication::translate(
                    "SessionFolder", "в нём есть половина составного знака (суррогат без пары)."));
        if (QStringView(u"<>:\"|?*").contains(c))
            return Refused(name,
                           QCoreApplication::translate("SessionFolder",
                                                       "знак «%1» не может стоять в имени файла.")
                               .arg(c));
    }
    const QString fileName = name + Extension;
    const QStringView base = QStringView(fileName).left(fileName.indexOf(u'.'));
    if (IsReservedDeviceName(base))
        return Refused(
            name,
            QCoreApplication::translate("SessionFolder", "«%1» — имя устройства в Windows.")
                .arg(base));
    return {};
}

QString NewSessionPath(QString folder, const QString &name)
{
    return PathWithSlash(folder) + name + Extension;
}

NewSessionTarget CheckNewSession(const QString &folder, const QString &name)
{
    NewSessionTarget target;
    target.error = SessionNameProblem(name);
    if (!target.error.isEmpty())
        return target;

    target.path = NewSessionPath(folder, name);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir()) {
        target.error
            = QCoreApplication::translate(
                  "SessionFolder", "Папка сессий «%1» не найдена: новую сессию негде создать.")
                  .arg(shownFolder);
        return target;
    }
    if (!folderInfo.isWritable()) {
        target.error = QCoreApplication::translate(
                           "SessionFolder",
                           "В папку сессий «%1» нельзя записывать: новую сессию нельзя там "
                           "создать. Загрузите сессию из другого места или запустите программу из "
                           "папки, в которую можно записывать.")
                           .arg(shownFolder);
        return target;
    }
    const QFileInfo fileInfo(target.path);
    if (fileInfo.isSymLink()) {
        // Writing through a link would empty or create a file outside the program's folder.
        target.error = QCoreApplication::translate(
                           "SessionFolder",
                           "«%1» в папке сессий — ссылка на другой файл: сессию с таким именем "
                           "создать нельзя.")
                           .arg(fileInfo.fileName());
        return target;
    }
    if (fileInfo.exists()) {
        if (!fileInfo.isFile()) {
            target.error = QCoreApplication::translate(
                               "SessionFolder",
                               "«%1» в папке сессий — не файл: сессию с таким именем создать "
                               "нельзя.")
                               .arg(fileInfo.fileName());
            return target;
        }
        target.exists = true;
    }
    return target;
}

QString CreateEmptySessionFile(const QString &path)
{
    // Through the one write path: a link put at the path after the checks is refused, and a
    // file with other hard links is replaced, not emptied under all of its names.
    if (const QString reason = WriteWholeFile(path, {}); !reason.isEmpty())
        //: %1 is the file's path, %2 the reason.
        return QCoreApplication::translate("SessionFolder", "Не удалось создать файл «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), reason);
    return {};
}

QString CheckFileWritable(const QString &path)
{
    if (const QString reason = WriteTargetProblem(path); !reason.isEmpty()) {
        return QCoreApplication::translate("SessionFolder",
                                           "Не удалось открыть для записи файл «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), reason);
    }
    return {};
}

QString FirstSessionFile(const QString &folder)
{
    // Files only: no folders, no hidden files; broken links count as system entries and are
    // left out as well. The iterator keeps the order in which the file system lists the folder.
    QDirIterator it(folder, { u"*.exs"_s }, QDir::Files | QDir::NoDotAndDotDot);
    if (!it.hasNext())
        return {};
    it.next();
    return it.fileName();
}

} // namespace orvik
