// SPDX-License-Identifier: MIT
// orvik-kb report: the knowledge base, its goal tree and a consultation as an HTML document,
// read back as XML.
#include "KbRun.h"
#include "analysis/Report.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The texts of the document's elements, in order.
struct Read
{
    QStringList headings; // h1, h2, h3
    QList<QStringList> rows; // every table row's cells
    QStringList paragraphs; // each paragraph's text, its line breaks as LF
    QList<QPair<int, QString>> nodes; // the goal tree's paragraphs: depth, text after the «•»
    QStringList pre;
    bool ok = false;
};

Read readReport(const QByteArray &bytes)
{
    Read read;
    QXmlStreamReader xml(bytes);
    QString text;
    int depth = -1; // of the tree's paragraph being read; -1 in another element
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"br") {
                text += u'\n';
                continue;
            }
            if (name == u"tr")
                read.rows.append(QStringList());
            if (name == u"p") {
                const QString style = xml.attributes().value(u"style"_s).toString();
                static const QRegularExpression indent(u"margin: 0 0 0 (\\d+)px"_s);
                const QRegularExpressionMatch match = indent.match(style);
                depth = match.hasMatch() ? match.captured(1).toInt() / 16 : -1;
            }
            if (name != u"b" && name != u"i")
                text.clear();
        } else if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            if (name == u"td" || name == u"th")
                read.rows.back().append(text);
            else if (name == u"h1" || name == u"h2" || name == u"h3")
                read.headings.append(text);
            else if (name == u"pre")
                read.pre.append(text);
            else if (name == u"p" && depth >= 0)
                read.nodes.append({ depth, text.mid(2) });
            else if (name == u"p")
                read.paragraphs.append(text);
        }
    }
    read.ok = !xml.hasError();
    return read;
}

std::unique_ptr<ES> loadBase()
{
    KnowledgeBase content;
    if (!ReadSession(QStringLiteral(ORVIK_TEST_DATA "/cases/base.exs"), content).ok)
        return nullptr;
    auto es = std::make_unique<ES>();
    ApplySession(*es, std::move(content));
    return es;
}

} // namespace

class tst_Report : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void html();
    void cutTexts_data();
    void cutTexts();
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
    // The goal's three comments in a table; the two variables and the five rules a paragraph
    // each; nothing cut, so no word of it.
    QCOMPARE(read.rows.size(), 4);
    QVERIFY(read.paragraphs.contains(u"1. цвет\nЗначение 1: 01.красный\nЗначение 2: "
                                     u"02.зелёный\nЗначение 3: 03.синий"_s));
    QVERIFY(read.paragraphs.contains(u"1. р1\nУсловие: (цвет)  =  (красный)  [0.5]\n"
                                     u"Пояснение: Цвет красный\nВес: 0.5\nРодитель: нет"_s));
    QCOMPARE(read.paragraphs.size(), 1 + 2 + 5);
    // р2 hangs under р1, itself under the goal.
    QCOMPARE(read.nodes.at(0).first, 0);
    QVERIFY(read.nodes.contains(QPair<int, QString>(2, u"Правило: р2"_s)));
    QVERIFY(read.nodes.contains(QPair<int, QString>(1, u"Правило: р1"_s)));
    QCOMPARE(read.pre.size(), 3);
    QVERIFY2(read.pre.at(1).contains(u"Цвет красный"_s), qPrintable(read.pre.at(1)));
    QVERIFY(read.pre.at(0).contains(u"«размер»: 3 («03.средний»)"_s));
    QVERIFY(read.pre.at(2).contains(u"условие не выполнено"_s));
}

void tst_Report::cutTexts_data()
{
    QTest::addColumn<qsizetype>("nameLength"); // of the first rule's name
    QTest::addColumn<bool>("cut");
    QTest::newRow("nothing cut") << qsizetype(990) << false;
    QTest::newRow("a long name") << qsizetype(1001) << true;
    QTest::newRow("4 Mi characters") << qsizetype(4 << 20) << true;
}

// The report shows texts as the windows do: a stretch over 1000 characters keeps 999 and «…»,
// and the top of the report says so only when something was cut.
void tst_Report::cutTexts()
{
    QFETCH(qsizetype, nameLength);
    QFETCH(bool, cut);
    const std::unique_ptr<ES> es = loadBase();
    QVERIFY(es);
    const QString name(nameLength, u'д');
    es->RuleList.at(1).setRuleName(name);
    const Read read = readReport(ReportHtml(*es).toUtf8());
    QVERIFY(read.ok);
    const QString shown = cut ? name.left(999) + u'…' : name;
    QVERIFY(std::any_of(read.paragraphs.cbegin(), read.paragraphs.cend(),
                        [&](const QString &p) { return p.startsWith(u"1. "_s + shown + u'\n'); }));
    // The tree's node is cut as one text, «Правило: » and the name.
    const QString node = read.nodes.at(1).second;
    QVERIFY(node.startsWith(u"Правило: дд"_s));
    QCOMPARE(node.size(), cut ? 1000 : 9 + nameLength);
    QCOMPARE(node.endsWith(u'…'), cut);
    const bool noted = read.paragraphs.front().contains(u"файле сессии"_s);
    QCOMPARE(noted, cut);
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
