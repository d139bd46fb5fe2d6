// SPDX-License-Identifier: MIT
#include "CheckParts.h"
#include "CheckText.h"

#include "analysis/CommaSplits.h"

#include "model/Condition.h"
#include "session/FileRead.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

using Field = SessionField;
using Owner = SessionFieldInfo::Owner;

// A file read as the program reads it, and, where commas split fields, again as its author
// meant it: one record per line. The findings then come from the author's reading, so that
// the mistakes behind the comma are found at their lines, and the comma is named once as what
// it is.
class FileChecker
{
public:
    FileChecker(const QByteArray &bytes, QString fileName, const CheckOptions &options,
                KnowledgeBase *loaded)
        : m_bytes(bytes)
        , m_fileName(std::move(fileName))
        , m_options(options)
        , m_loaded(loaded)
    { }

    FileCheck run()
    {
        FileCheck result;
        KnowledgeBase content;
        SessionLines lines;
        // The program's own reading: ReadSession parses a file's bytes just so.
        const LoadReport report = ParseSession(m_bytes, m_fileName, content, &lines);
        result.loads = report.ok;
        result.loadError = report.error;
        if (report.ok && m_loaded)
            *m_loaded = content;
        const bool maySplit = report.ok ? !lines.splits.isEmpty() : report.line > 0;
        if (maySplit && readAsMeant(report, lines, result))
            return result;
        if (!report.ok) {
            result.check.findings.append(unreadable(report));
            return result;
        }
        result.readable = true;
        auto es = std::make_unique<ES>();
        ApplySession(*es, std::move(content));
        result.check = CheckKnowledgeBase(*es, lines, m_options);
        return result;
    }

    static Finding unreadable(const LoadReport &report)
    {
        Finding f;
        f.line = report.line;
        f.severity = Finding::Severity::Error;
        f.code = u"file-unreadable"_s;
        if (report.line > 0 && !report.reason.isEmpty())
            f.message = QCoreApplication::translate("Check", "Файл не загружается: ")
                + report.reason + u'.';
        else if (!report.error.isEmpty())
            f.message = report.error;
        else
            f.message = QCoreApplication::translate("Check", "Файл не удалось прочитать.");
        return f;
    }

private:
    bool readAsMeant(const LoadReport &report, const SessionLines &splitLines, FileCheck &result)
    {
        KnowledgeBase content;
        SessionLines lines;
        if (!ParseSession(m_bytes, m_fileName, content, &lines, FieldBreaks::LineEnds).ok)
            return false;
        auto es = std::make_unique<ES>();
        ApplySession(*es, std::move(content));

        QList<Finding> commas;
        QList<bool> behindQuote; // per comma: it stands behind a quoted field's closing quote
        for (const CommaSplit &split : FindCommaSplits(*es, lines)) {
            commas.append(commaSplit(*es, split.place, split.line, split.text, split.behindQuote,
                                     splitLines));
            behindQuote.append(split.behindQuote);
        }
        if (commas.isEmpty())
            return false;
        if (!report.ok) {
            commas.first().message.chop(1);
            commas.first().message += QCoreApplication::translate(
                                          "Check", "; из-за сдвига программа не загружает файл: ")
                + report.reason + u'.';
        }

        result.readable = true;
        result.check = CheckKnowledgeBase(*es, lines, m_options);
        for (qsizetype c = 0; c < commas.size(); ++c) {
            const Finding &comma = commas.at(c);
            QList<FindingRef> now; // what follows from the comma now, and so what follows it
            for (Finding &f : result.check.findings) {
                if (f.line == comma.line && !f.follows
                    && followsFromComma(f, *es, comma, behindQuote.at(c))) {
                    now << f.ref();
                    f.follows = comma.ref();
                }
            }
            for (Finding &f : result.check.findings) {
                if (f.follows && now.contains(*f.follows))
                    f.follows = comma.ref();
            }
        }
        result.check.findings += commas;
        std::stable_sort(result.check.findings.begin(), result.check.findings.end(), ByLine);
        return true;
    }

    // What the author's reading says about the field only because of its comma. Behind a
    // closing quote the comma is what the author's reading drops; in a plain field it is the
    // one reason the text needs quotes, since a plain field cannot hold the other ones.
    static bool followsFromComma(const Finding &f, const ES &es, const Finding &comma,
                                 bool behindQuote)
    {
        const bool same = f.rule == comma.rule && f.variable == comma.variable;
        if (f.code == u"text-dropped")
            return same && behindQuote;
        if (f.code == u"text-needs-quotes")
            return same && !behindQuote;
        if (f.code == u"condition-weight-rest-ignored" && f.rule == comma.rule)
            return WeightStopsAtComma(es.RuleList.at(f.rule).RuleCondition());
        return false;
    }

    static Finding commaSplit(const ES &es, const FieldPlace &place, qint64 line,
                              const QString &text, bool behindQuote, const SessionLines &splitLines)
    {
        // What the program made of the line: the records it read there, in order.
        const QStringList made = SplitRecords(splitLines, line);
        const QString where = InField(es, place.field, place.index);
        QString message = Capitalized(where)
            + (behindQuote ? QCoreApplication::translate("Check", " за закрывающей кавычкой")
                           : QString())
            + QCoreApplication::translate("Check", " стоит запятая, а она разделяет поля файла: ");
        if (made.size() > 1) {
            message += QCoreApplication::translate("Check", "программа читает ")
                + made.join(u", "_s)
                + QCoreApplication::translate("Check", ", и каждая следующая запись сдвигается");
        } else {
            message += QCoreApplication::translate(
                "Check",
                "программа читает это поле как несколько и сдвигает все записи после "
                "него");
        }
        const bool weight
            = place.field == Field::RuleCondition && ScanCondition(text).weight.contains(u',');
        if (behindQuote)
            message += QCoreApplication::translate(
                "Check", "; перенесите текст за кавычкой внутрь кавычек или уберите его.");
        else if (weight)
            message += QCoreApplication::translate(
                "Check", "; дробную часть веса отделяйте точкой, например «[0.5]».");
        else
            message += QCoreApplication::translate(
                "Check",
                "; замените запятую, например, точкой с запятой, или возьмите весь текст в "
                "двойные кавычки.");

        Finding f;
        f.line = line;
        f.severity = Finding::Severity::Error;
        f.code = u"comma-split"_s;
        f.message = message;
        const Owner owner = FieldInfo(place.field).owner;
        f.rule = owner == Owner::Rule ? place.index : 0;
        f.variable = owner == Owner::Variable ? place.index : 0;
        return f;
    }

    const QByteArray &m_bytes;
    QString m_fileName;
    CheckOptions m_options;
    KnowledgeBase *m_loaded;
};

} // namespace

FileCheck CheckSessionBytes(const QByteArray &bytes, const QString &fileName,
                            const CheckOptions &options, KnowledgeBase *loaded)
{
    return FileChecker(bytes, fileName, options, loaded).run();
}

FileCheck CheckSessionFile(const QString &path, const CheckOptions &options, KnowledgeBase *loaded)
{
    // Read as every other command reads a file: what is no regular file (a folder, a device, a
    // FIFO) or is larger than the program reads is refused without reading it or waiting on it.
    const FileRead file = ReadWholeFile(path);
    if (file.ok())
        return CheckSessionBytes(file.bytes, QFileInfo(path).fileName(), options, loaded);
    // The session reader words why a file cannot be opened or read as the program says it; it
    // refuses such a file again the same way, and only a read that failed midway is tried anew.
    // A file that did read whole at the second try is still reported as not read: the check has
    // nothing of it to stand on.
    KnowledgeBase content;
    FileCheck result;
    result.check.findings.append(FileChecker::unreadable(ReadSession(path, content)));
    result.loadError = result.check.findings.front().message;
    return result;
}

} // namespace orvik
