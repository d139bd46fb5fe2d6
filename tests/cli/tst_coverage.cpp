// SPDX-License-Identifier: MIT
// orvik-kb test --coverage: the rules no case lists and the recommendations no case reaches.
#include "KbRun.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Runs the command's test subcommand with --coverage and checks the coverage part of what it
// prints. A data row holds the text of a case file, the expected beginning of that part and its
// number of lines. The text goes to a file in the temporary folder, which initTestCase has proved
// usable beforehand; an empty text selects the stored recorded.cases instead.
QString data(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/cases/") + name;
}

} // namespace

class tst_Coverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest pairs this with coverage() by the _data suffix and runs that function once per row.
    void coverage_data();
    void coverage();

private:
    QTemporaryDir m_dir;
};

void tst_Coverage::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
}

void tst_Coverage::coverage_data()
{
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("lines");
    QTest::newRow("every rule and recommendation")
        << QByteArray() << u"Покрытие: правил в выводах случаев — 5 из 5.\n"_s << 1;
    // With no answer only р3 («размер <> большой») holds, and the value -0.25 is «плохо».
    QTest::newRow("one case without answers")
        << QByteArray("случай: пусто\nзначение: -0.25\n")
        << u"Покрытие: правил в выводах случаев — 1 из 5.\n"
           u"Правило 1 «р1» не попадает в выводы ни одного случая.\n"
           u"Правило 2 «р2» не попадает в выводы ни одного случая.\n"
           u"Правило 4 «р1» не попадает в выводы ни одного случая.\n"
           u"Правило 5 «р5» не попадает в выводы ни одного случая.\n"
           u"Рекомендации «нейтрально» (значение цели в (-0.1; 0.1]) не достигает ни один "
           u"случай.\n"
           u"Рекомендации «хорошо» (значение цели в (0.1; 10]) не достигает ни один случай.\n"_s
        << 7;
    // A case for a base with more variables runs nothing, and covers nothing: every rule and
    // every recommendation is named.
    QTest::newRow("a case for another base")
        << QByteArray("случай: чужой\nответы: 1,1,1\nзначение: 0\n")
        << u"Покрытие: правил в выводах случаев — 0 из 5.\n"_s << 9;
}

void tst_Coverage::coverage()
{
    QFETCH(QByteArray, cases);
    QFETCH(QString, expected);
    QFETCH(int, lines);
    QString path = data(u"recorded.cases"_s);
    if (!cases.isEmpty()) {
        // Rows share this file name; opening with WriteOnly truncates, so nothing of an earlier
        // row's cases stays.
        path = m_dir.filePath(u"some.cases"_s);
        // The file object ends with this block, which flushes and closes it before the command
        // reads the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cases);
    }
    const KbTextRun run = RunKbText({ u"test"_s, u"--coverage"_s, data(u"base.exs"_s), path });
    QCOMPARE(run.err, QString());
    // Other output may come before the coverage part, so the check begins at its heading.
    const qsizetype at = run.out.indexOf(u"Покрытие:"_s);
    QVERIFY2(at >= 0, qPrintable(run.out));
    const QString coverage = run.out.sliced(at);
    QVERIFY2(coverage.startsWith(expected), qPrintable(coverage));
    // The prefix check lets a row give only the first lines; the count covers the rest. With
    // nothing covered it is 1 heading + 5 rules + 3 recommendations = 9.
    QCOMPARE(coverage.count(u'\n'), lines);
}

QTEST_GUILESS_MAIN(tst_Coverage)
#include "tst_coverage.moc"
