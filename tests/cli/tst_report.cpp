// SPDX-License-Identifier: MIT
// orvik-kb report: the knowledge base, its goal tree and a consultation as an HTML document,
// read back as XML.
#include "KbRun.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The texts of the document's elements of one name, in order, and the depth of each list item.
struct Read
{
    QStringList headings; // h1, h2, h3
    QList<QStringList> rows; // every table row's cells
    QList<QPair<int, QString>> items; // list items: nesting depth, own text
    QStringList pre;
    bool ok = false;
};

Read readReport(const QByteArray &bytes)
{
    Read read;
    QXmlStreamReader xml(bytes);
    int lists = 0;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"ul")
                ++lists;
            else if (name == u"tr")
                read.rows.append(QStringList());
            else if (name == u"li")
                read.items.append({ lists, QString() });
            text.clear();
        } else if (xml.isCharacters()) {
            text += xml.text();
            if (!read.items.isEmpty() && !xml.isWhitespace() && read.items.back().second.isEmpty())
                read.items.back().second = xml.text().trimmed().toString();
        } else if (xml.isEndElement()) {
            if (name == u"ul")
                --lists;
            else if (name == u"td" || name == u"th")
                read.rows.back().append(text);
            else if (name == u"h1" || name == u"h2" || name == u"h3")
                read.headings.append(text);
            else if (name == u"pre")
                read.pre.append(text);
        }
    }
    read.ok = !xml.hasError();
    return read;
}

} // namespace

class tst_Report : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void html();
    void pdfFromTheProgram();
    void errors_data();
    void errors();

private:
    QTemporaryDir m_dir;
};

void tst_Report::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
}

void tst_Report::html()
{
    const QString out = m_dir.filePath(u"отчёт.html"_s);
    const KbTextRun run
        = RunKbText({ u"report"_s, QStringLiteral(ORVIK_TEST_DATA "/cases/base.exs"),
                      u"--answers"_s, u"1,3"_s, u"-o"_s, out });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Read read = readReport(file.readAll());
    QVERIFY(read.ok);
    QCOMPARE(read.headings.mid(1),
             (QStringList { u"Цель"_s, u"Переменные"_s, u"Правила"_s, u"Дерево целей"_s,
                            u"Консультация"_s, u"Ответы"_s, u"Выводы"_s, u"Объяснение правил"_s }));
    // The goal's three comments, the two variables, the five rules, each under its head.
    QVERIFY(read.rows.contains(
        QStringList { u"1"_s, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s }));
    QVERIFY(read.rows.contains(QStringList { u"1"_s, u"р1"_s, u"(цвет)  =  (красный)  [0.5]"_s,
                                             u"Цвет красный"_s, u"0.5"_s, u"нет"_s }));
    QCOMPARE(read.rows.size(), 4 + 3 + 6);
    // р2 hangs under р1, itself under the goal.
    QVERIFY(read.items.contains(QPair<int, QString>(3, u"Правило: р2"_s)));
    QVERIFY(read.items.contains(QPair<int, QString>(2, u"Правило: р1"_s)));
    QCOMPARE(read.pre.size(), 3);
    QVERIFY2(read.pre.at(1).contains(u"Цвет красный"_s), qPrintable(read.pre.at(1)));
    QVERIFY(read.pre.at(0).contains(u"«размер»: 3 («03.средний»)"_s));
    QVERIFY(read.pre.at(2).contains(u"условие не выполнено"_s));
}

// The real program sets up Qt Gui for the PDF's fonts, without a display.
void tst_Report::pdfFromTheProgram()
{
    const QString out = m_dir.filePath(u"отчёт.pdf"_s);
    QProcess process;
    process.start(QStringLiteral(ORVIK_KB_EXECUTABLE),
                  { u"report"_s, QStringLiteral(ORVIK_TEST_DATA "/cases/base.exs"), u"-o"_s, out });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not read back");
    QProcess text;
    text.start(pdftotext, { out, u"-"_s });
    QVERIFY(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(read.contains(u"Дерево целей"_s) && read.contains(u"Размер не большой"_s),
             qPrintable(read));
}

void tst_Report::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("no output") << QStringList { u"a.exs"_s } << u"-o"_s;
    QTest::newRow("not html") << QStringList { u"a.exs"_s, u"-o"_s, u"a.txt"_s }
                              << u".pdf или .html"_s;
    QTest::newRow("bad answers") << QStringList { u"a.exs"_s, u"--answers"_s, u"7"_s, u"-o"_s,
                                                  u"a.html"_s }
                                 << u"--answers"_s;
}

void tst_Report::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    VerifyUsageRun(RunKb(QStringList { u"report"_s } + arguments), 2, mentions);
}

QTEST_GUILESS_MAIN(tst_Report)
#include "tst_report.moc"
