// SPDX-License-Identifier: MIT
// The main window's report: "Отчёт…" writes the knowledge base and the consultation on screen as
// orvik-kb report writes them, "Печать…" prints the same document; nothing is written when the
// user cancels, and a failed write says so and keeps the file that was there.
#include "FolderFiles.h"
#include "KbRun.h"
#include "Links.h"
#include "MainWindowRig.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The text of a PDF as pdftotext reads it, pages split by form feeds; nothing when
// poppler-utils is not installed or the file cannot be read.
std::optional<QString> PdfText(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(pdftotext, { u"-layout"_s, path, u"-"_s });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The size of each page of a PDF that Qt wrote, read from the file itself where there is no
// pdftotext (under Wine): Qt gives every page its own media box.
QStringList PdfPageBoxes(const QByteArray &pdf)
{
    static const QRegularExpression box(u"/MediaBox \\[([^\\]]*)\\]"_s);
    QStringList boxes;
    for (auto match = box.globalMatch(QString::fromLatin1(pdf)); match.hasNext();)
        boxes << match.next().captured(1);
    return boxes;
}

// The progress dialog of the report being made, or null when none is.
QProgressDialog *ReportProgress(MF &window)
{
    return window.findChild<QProgressDialog *>(u"reportProgress"_s);
}

// A device that holds the report's writer at the start of its file until released: the report
// is then surely still being made.
struct HeldWrite
{
    QSemaphore release;
    QSemaphore reached;

    WriteDeviceWrap wrap()
    {
        return [this](QIODevice &) -> std::unique_ptr<QIODevice> {
            reached.release();
            release.acquire();
            return nullptr;
        };
    }
};

// The report orvik-kb writes for the file at base with answers (none given when empty).
QByteArray CommandLineReport(const QString &base, const QString &out, const QString &answers)
{
    QStringList arguments { u"report"_s, base, u"-o"_s, out };
    if (!answers.isEmpty())
        arguments << u"--answers"_s << answers;
    const KbRun run = RunKb(arguments);
    return run.code == 0 ? readAll(out) : run.err;
}

} // namespace

class tst_MainReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void report_data();
    void report();
    void nothingWritten_data();
    void nothingWritten();
    void failedWriteKeepsTheOldFile();
    void stopped_data();
    void stopped();
    void secondReportRefused();
#ifdef ORVIK_HAVE_PRINT
    void print();
    void cancelledPrintPrintsNothing();
#endif

private:
    // Loads a copy of the test cases' knowledge base as the user does and gives answers in the
    // window, one option clicked per variable (0: the variable left unanswered).
    bool loadBase(const QList<int> &answers = {});

    std::unique_ptr<MainWindowRig> rig;
    QString m_base;
};

void tst_MainReport::init()
{
    QLocale::setDefault(QLocale::c());
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_MainReport::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

bool tst_MainReport::loadBase(const QList<int> &answers)
{
    m_base = rig->path(u"base.exs"_s);
    if (!QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/cases/base.exs"), m_base))
        return false;
    QFile::setPermissions(m_base, QFile::ReadOwner | QFile::WriteOwner);
    rig->prompts.answerFile(m_base);
    rig->action(u"Mloadelse"_s)->trigger();
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (i > 0)
            rig->click(u"btn_next"_s);
        if (answers.at(i) > 0)
            rig->click(u"Op%1"_s.arg(answers.at(i)));
    }
    return rig->prompts.errors.isEmpty();
}

void tst_MainReport::report_data()
{
    QTest::addColumn<QString>("chosen"); // the file named in the dialog
    QTest::addColumn<QString>("written"); // the file written
    QTest::addColumn<QList<int>>("answers"); // given in the window
    QTest::addColumn<QString>("cliAnswers"); // the same for orvik-kb report --answers

    // clang-format off
    QTest::newRow("HTML, none answered") << u"отчёт.html"_s << u"отчёт.html"_s << QList<int> {} << QString();
    QTest::newRow("HTML, answered")      << u"отчёт.HTM"_s << u"отчёт.HTM"_s << QList<int> { 1, 3 } << u"1,3"_s;
    QTest::newRow("HTML, one skipped")   << u"отчёт.html"_s << u"отчёт.html"_s << QList<int> { 0, 2 } << u"0,2"_s;
    QTest::newRow("PDF, answered")       << u"отчёт.pdf"_s << u"отчёт.pdf"_s << QList<int> { 1, 3 } << u"1,3"_s;
    QTest::newRow("PDF, none answered")  << u"отчёт.pdf"_s << u"отчёт.pdf"_s << QList<int> {} << QString();
    // clang-format on
}

void tst_MainReport::report()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QList<int>, answers);
    QFETCH(QString, cliAnswers);
    QVERIFY(loadBase(answers));

    rig->prompts.answerSaveFile(rig->path(chosen));
    rig->action(u"Mreport"_s)->trigger();
    // Made on a thread of its own while the window goes on.
    QVERIFY(ReportProgress(*rig->window));
    QTRY_VERIFY(!ReportProgress(*rig->window));
    QCOMPARE(rig->prompts.errors, QStringList());
    // Proposed in the sessions folder under the session's name, as PDF or HTML.
    const ScriptedPrompts::Question &asked = rig->prompts.asked.back();
    QCOMPARE(asked.kind, ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(asked.text, rig->path(u"Проверка.pdf"_s));
    QCOMPARE(asked.extra, u"Документ PDF (*.pdf);;Страница HTML (*.html *.htm)"_s);

    const QString path = rig->path(written);
    QVERIFY2(QFileInfo::exists(path), qPrintable(entries(rig->folder.path()).join(u' ')));
    // The consultation is the one in the window, reported as the command line reports it.
    const QString reference = rig->path(u"reference."_s + QFileInfo(written).suffix());
    const QByteArray expected = CommandLineReport(m_base, reference, cliAnswers);
    if (written.endsWith(u".pdf"_s)) {
        QVERIFY(readAll(path).startsWith("%PDF-"));
        const std::optional<QString> text = PdfText(path);
        if (!text)
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read back");
        QCOMPARE(*text, PdfText(reference).value_or(QString()));
        for (const QString &piece : { u"Переменные"_s, u"Консультация"_s, u"01.красный"_s })
            QVERIFY2(text->contains(piece), qPrintable(piece));
        return;
    }
    const QByteArray bytes = readAll(path);
    QCOMPARE(bytes, expected);
    QXmlStreamReader xml(bytes);
    QStringList pre;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"pre")
            pre << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pre.size(), 3);
    if (answers == QList<int> { 1, 3 }) {
        QVERIFY2(pre.at(0).contains(u"«цвет»: 1 («01.красный»)"_s), qPrintable(pre.at(0)));
        QVERIFY2(pre.at(1).contains(u"Цвет красный"_s), qPrintable(pre.at(1)));
    }
}

void tst_MainReport::nothingWritten_data()
{
    QTest::addColumn<QString>("chosen"); // empty: the dialog cancelled
    QTest::addColumn<bool>("exists"); // a file is there before
    QTest::addColumn<QString>("error");

    QTest::newRow("cancelled") << QString() << false << QString();
    QTest::newRow("replacing refused") << u"отчёт.pdf"_s << true << QString();
    QTest::newRow("another type") << u"base.exs"_s << true << u"нужен файл .pdf или .html"_s;
}

void tst_MainReport::nothingWritten()
{
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(QString, error);
    QVERIFY(loadBase({ 1 }));
    const QString path = chosen.isEmpty() ? QString() : rig->path(chosen);
    if (exists && !QFileInfo::exists(path))
        QVERIFY(writeAll(path, "old"));
    const QByteArray before = readAll(path);
    const QStringList files = entries(rig->folder.path());

    rig->prompts.answerSaveFile(path);
    if (exists && error.isEmpty())
        rig->prompts.answerYesNo(false);
    rig->action(u"Mreport"_s)->trigger();
    QCOMPARE(entries(rig->folder.path()), files);
    QCOMPARE(readAll(path), before);
    if (error.isEmpty()) {
        QCOMPARE(rig->prompts.errors, QStringList());
    } else {
        QCOMPARE(rig->prompts.errors.size(), 1);
        QVERIFY2(rig->prompts.errors.front().contains(error),
                 qPrintable(rig->prompts.errors.front()));
    }
}

void tst_MainReport::failedWriteKeepsTheOldFile()
{
    QVERIFY(loadBase({ 1 }));
    // The safe write refuses to write through a link; the file it leads to is the old report.
    const QString old = rig->path(u"прошлый.pdf"_s);
    QVERIFY(writeAll(old, "old report"));
    const QString path = rig->path(u"отчёт.pdf"_s);
    if (!MakeSymbolicLink(old, path))
        QSKIP("no symbolic links here");

    rig->prompts.answerSaveFile(path);
    rig->prompts.answerYesNo(true);
    rig->action(u"Mreport"_s)->trigger();
    QTRY_VERIFY(!ReportProgress(*rig->window));
    QCOMPARE(rig->prompts.errors.size(), 1);
    const QString message = rig->prompts.errors.front();
    QVERIFY2(message.startsWith(u"Отчёт не сохранён в файл «%1»: "_s.arg(path)),
             qPrintable(message));
    QVERIFY2(message.endsWith(u". Прежний файл, если он был, не изменён."_s), qPrintable(message));
    QCOMPARE(readAll(old), QByteArray("old report"));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(entries(rig->folder.path()),
             (QStringList { u"base.exs"_s, u"отчёт.pdf"_s, u"прошлый.pdf"_s }));
}

void tst_MainReport::stopped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancelled") << u"cancel"_s;
    QTest::newRow("another session loaded") << u"load"_s;
    QTest::newRow("window closed") << u"close"_s;
}

// A report stopped before it is whole writes nothing and keeps the old file; the window
// paints meanwhile.
void tst_MainReport::stopped()
{
    QFETCH(QString, how);
    QVERIFY(loadBase({ 1 }));
    const QString path = rig->path(u"отчёт.pdf"_s);
    QVERIFY(writeAll(path, "old report"));
    const QStringList files = entries(rig->folder.path());
    HeldWrite held;
    rig->window->setReportWriteDevice(held.wrap());
    rig->prompts.answerSaveFile(path);
    rig->prompts.answerYesNo(true);
    rig->action(u"Mreport"_s)->trigger();
    QProgressDialog *progress = ReportProgress(*rig->window);
    QVERIFY(progress);
    QVERIFY(!progress->isModal());
    QVERIFY(held.reached.tryAcquire(1, 60000));
    // The window is not held by the report.
    rig->window->update();
    QVERIFY(QTest::qWaitForWindowExposed(rig->window.get()));

    if (how == u"cancel") {
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    } else if (how == u"load") {
        rig->prompts.answerFile(m_base);
        rig->action(u"Mloadelse"_s)->trigger();
    } else {
        rig->window->close();
    }
    held.release.release();
    QTRY_VERIFY(!ReportProgress(*rig->window));
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(entries(rig->folder.path()), files);
    QCOMPARE(readAll(path), QByteArray("old report"));
}

void tst_MainReport::secondReportRefused()
{
    QVERIFY(loadBase({ 1 }));
    HeldWrite held;
    rig->window->setReportWriteDevice(held.wrap());
    rig->prompts.answerSaveFile(rig->path(u"отчёт.html"_s));
    rig->action(u"Mreport"_s)->trigger();
    QVERIFY(held.reached.tryAcquire(1, 60000));
    const qsizetype asked = rig->prompts.asked.size();
    rig->action(u"Mreport"_s)->trigger();
#ifdef ORVIK_HAVE_PRINT
    rig->ctrl(Qt::Key_P);
#endif
    // Neither a file dialog nor a print dialog: the running report's progress is shown.
    QCOMPARE(rig->prompts.asked.size(), asked);
    QCOMPARE(rig->window->findChildren<QProgressDialog *>().size(), 1);
    held.release.release();
    QTRY_VERIFY(!ReportProgress(*rig->window));
    QCOMPARE(rig->prompts.errors, QStringList());
    // The report the first start asked for is whole.
    QVERIFY(readAll(rig->path(u"отчёт.html"_s)).endsWith("</html>\n"));
}

#ifdef ORVIK_HAVE_PRINT
void tst_MainReport::print()
{
    QVERIFY(loadBase({ 1, 3 }));
    const QString printed = rig->path(u"напечатано.pdf"_s);
    rig->prompts.answerPrinter(printed);
    rig->ctrl(Qt::Key_P);
    QTRY_VERIFY(!ReportProgress(*rig->window));
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.back().kind, ScriptedPrompts::Kind::Printer);
    // The job is named after the session.
    QCOMPARE(rig->prompts.asked.back().text, u"Проверка"_s);
    QVERIFY(readAll(printed).startsWith("%PDF-"));

    // A printer that fails is reported (before the text is read back: Wine has no pdftotext).
    rig->prompts.answerPrinter(rig->path(u"нет такой папки/отчёт.pdf"_s));
    rig->action(u"Mprint"_s)->trigger();
    QTRY_VERIFY(!ReportProgress(*rig->window));
    QCOMPARE(rig->prompts.errors,
             QStringList { u"Отчёт не напечатан: принтер сообщил об ошибке."_s });

    // The printed pages hold what the report's PDF holds.
    const QString saved = rig->path(u"отчёт.pdf"_s);
    rig->prompts.answerSaveFile(saved);
    rig->action(u"Mreport"_s)->trigger();
    QTRY_VERIFY(!ReportProgress(*rig->window));
    const QStringList pages = PdfPageBoxes(readAll(printed));
    QVERIFY(!pages.isEmpty());
    QCOMPARE(pages, PdfPageBoxes(readAll(saved)));
    const std::optional<QString> text = PdfText(printed);
    if (!text)
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read back");
    QVERIFY2(text->contains(u"Цвет красный"_s), qPrintable(*text));
    // The printer's finer resolution moves the columns by a space here and there, and a long
    // line may wrap a word earlier: the words and the pages are the same.
    const QString savedText = PdfText(saved).value_or(QString());
    QStringList printedWords = text->split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QStringList savedWords = savedText.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    printedWords.sort();
    savedWords.sort();
    QCOMPARE(printedWords, savedWords);
    QCOMPARE(text->count(u'\f'), savedText.count(u'\f'));
}

void tst_MainReport::cancelledPrintPrintsNothing()
{
    QVERIFY(loadBase({ 1 }));
    const QStringList files = entries(rig->folder.path());
    rig->prompts.cancelPrinter();
    rig->action(u"Mprint"_s)->trigger();
    QCOMPARE(rig->prompts.asked.size(), 2); // the load's file dialog, then the print dialog
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(entries(rig->folder.path()), files);
}
#endif

QTEST_MAIN(tst_MainReport)
#include "tst_mainreport.moc"
