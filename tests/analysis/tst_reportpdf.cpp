// SPDX-License-Identifier: MIT
// The report as a PDF: A4 pages whose text, read back with pdftotext, is the report's, in
// Cyrillic, with page numbers.
#include "analysis/Report.h"
#include "model/ES.h"
#include "report/ReportPdf.h"
#include "session/SessionFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

class tst_ReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void textReadsBack();
};

void tst_ReportPdf::textReadsBack()
{
    KnowledgeBase content;
    QVERIFY(ReadSession(QStringLiteral(ORVIK_TEST_DATA "/cases/base.exs"), content).ok);
    auto es = std::make_unique<ES>();
    ApplySession(*es, std::move(content));
    es->Answers.set(1, 1);
    // Enough rules for more than one page, so that the numbers at the foot show.
    for (int i = 0; i < 80; ++i)
        AddRule(es->RuleList, u"доп%1"_s.arg(i), u"(цвет) = (синий) [0]"_s, u"Ещё одно правило"_s,
                u"нет"_s);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"отчёт.pdf"_s);
    QCOMPARE(WriteReportPdf(path, ReportHtml(*es)), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read back");
    QProcess process;
    process.start(pdftotext, { u"-layout"_s, path, u"-"_s });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &piece :
         { u"Переменные"_s, u"Дерево целей"_s, u"Объяснение правил"_s, u"Цвет красный"_s,
           u"01.красный"_s, u"Правило: р2"_s, u"доп79"_s }) {
        QVERIFY2(text.contains(piece), qPrintable(piece));
    }
    // Pages are split by form feeds; each ends with its number.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pages.at(1).trimmed().split(u'\n').last().trimmed(), u"2"_s);

    QProcess info;
    info.start(QStandardPaths::findExecutable(u"pdfinfo"_s), { path });
    QVERIFY(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // A4 is 595 x 842 points.
    QVERIFY2(infoText.contains(u"595"_s) && infoText.contains(u"842"_s), qPrintable(infoText));
}

QTEST_MAIN(tst_ReportPdf)
#include "tst_reportpdf.moc"
