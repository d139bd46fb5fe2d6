// SPDX-License-Identifier: MIT
// The session file on disk: saving, reading and loading a whole file. The format itself lives
// in SessionFields (the records), SessionWriter and SessionReader (both ways), FieldScan (the
// fields), SharedText (the texts they share) and CodePage (the bytes).
#include "SessionFile.h"

#include "CodePage.h"
#include "FileError.h"
#include "FileRead.h"
#include "FileWrite.h"
#include "SessionReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <new>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

using namespace sessionfile;

SaveReport SaveSession(const KnowledgeBase &kb, const QString &path, const WriteDeviceWrap &wrap)
{
    SaveReport report;
    if (path.isEmpty()) {
        report.error = QCoreApplication::translate(
            "SessionFile", "Не удалось сохранить сессию: не задано имя файла.");
        return report;
    }
    const QByteArray bytes = SessionBytes(kb, &report);
    if (const QString reason = WriteWholeFile(path, bytes, wrap); !reason.isEmpty()) {
        report.error
            //: %1 is the file's path, %2 the reason.
            = QCoreApplication::translate("SessionFile", "Не удалось сохранить файл «%1»: %2.")
                  .arg(QDir::toNativeSeparators(path), reason);
        return report;
    }
    report.ok = true;
    return report;
}

LoadReport ReadSession(const QString &path, KnowledgeBase &out, SessionLines *lines,
                       FieldBreaks breaks)
{
    LoadReport report;
    const QString shownPath = QDir::toNativeSeparators(path);
    if (path.isEmpty()) {
        report.error = QCoreApplication::translate(
            "SessionFile", "Не удалось открыть сессию: не задано имя файла.");
        return report;
    }
    FileRead file = ReadWholeFile(path);
    if (!file.ok()) {
        const QString message = file.failure == FileRead::Failure::Open
            //: %1 is the file's path, %2 the reason.
            ? QCoreApplication::translate("SessionFile", "Не удалось открыть файл «%1»: %2.")
            : QCoreApplication::translate("SessionFile", "Не удалось прочитать файл «%1»: %2.");
        report.error = message.arg(shownPath, file.reason);
        return report;
    }

    // Messages about the content name the file only: where it lies is known to whoever chose it.
    try {
        const QString fileName = QFileInfo(path).fileName();
        out = KnowledgeBase();
        if (lines)
            *lines = SessionLines();
        if (file.bytes.isEmpty())
            return EmptyFileReport(fileName);
        // The bytes go as soon as they are decoded, so the file is not held twice while its
        // records are made.
        const SessionReading reading = ReadingOf(file.bytes);
        QString text = DecodedText(file.bytes, reading);
        file.bytes = QByteArray();
        return ParseText(std::move(text), reading, fileName, out, lines, breaks);
    } catch (const std::bad_alloc &) {
        // What the parse held is gone again by now, so the message can still be made.
        report.error
            = QCoreApplication::translate("SessionFile", "Не удалось прочитать файл «%1»: %2.")
                  .arg(shownPath, SystemErrorReason(ENOMEM));
        return report;
    }
}

void ApplySession(ES &es, KnowledgeBase &&read)
{
    // A load replaces the knowledge base instead of adding to it, so loading the same file
    // twice does not double every record.
    static_cast<KnowledgeBase &>(es) = std::move(read);
}

LoadReport LoadSession(ES &es, const QString &path)
{
    KnowledgeBase content;
    LoadReport report = ReadSession(path, content);
    if (report.ok)
        ApplySession(es, std::move(content));
    return report;
}

} // namespace orvik
