// SPDX-License-Identifier: MIT
// orvik-kb diff: two knowledge bases compared by what every answer set gives, and by names.
#include "KbRun.h"
#include "analysis/Diff.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Checks the comparison of two knowledge bases at two levels. The first tests call
// DiffKnowledgeBases on small bases built in memory and look at the counts, the examples and the
// names found on one side only. The later ones edit the bytes of base.exs, write them to a
// temporary folder and run the diff command on both files, comparing the whole output and the exit
// code.
QString data(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/cases/") + name;
}

// Gives an empty array when the file can't be opened; files_data() catches that by looking for a
// known weight in the bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One variable, one rule; with more, a second rule of weight 0 on the same answer, which lists
// one more conclusion in the one set that answers «а» and changes nothing else.
std::unique_ptr<ES> oneVariable(bool more)
{
    auto es = std::make_unique<ES>();
    // The values carry a number prefix while the condition names plain «а»; answer 1 picks «01.а»
    // and makes the rule hold.
    AddVar(es->VarList, u"икс"_s, u"01.а"_s, u"02.б"_s, u"03.в"_s);
    AddRule(es->RuleList, u"р"_s, u"(икс) = (а) [1]"_s, u"вывод"_s, u"нет"_s);
    if (more)
        AddRule(es->RuleList, u"ещё"_s, u"(икс) = (а) [0]"_s, u"ещё вывод"_s, u"нет"_s);
    es->GoalPlus.assign(u"плюс"_s);
    es->GoalZero.assign(u"ноль"_s);
    es->GoalMinus.assign(u"минус"_s);
    return es;
}

} // namespace

class tst_Diff : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void differsInOneSet();
    void sampledAboveTheLimit();
    void files_data();
    void files();
    void unreadable();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

// Creates or overwrites the file and returns its full path. It is called inside argument lists and
// returns a value, where QVERIFY can't be used, so a failed write ends the process through qFatal.
QString tst_Diff::write(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
    return path;
}

void tst_Diff::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
}

void tst_Diff::differsInOneSet()
{
    const DiffResult result = DiffKnowledgeBases(*oneVariable(false), *oneVariable(true));
    QVERIFY(result.exhaustive);
    // One variable has the answers 0 to 3, where 0 means unanswered, hence 4 sets. Only answer 1
    // makes the extra rule hold, so one set differs.
    QCOMPARE(result.sets, 4u);
    QCOMPARE(result.differing, 1u);
    QCOMPARE(result.kinds, (std::array<quint64, DiffKindCount> { 1, 0, 0 }));
    const DiffExample &example = *result.examples[size_t(DiffKind::Conclusions)];
    QCOMPARE(example.answers, std::vector<qint16> { 1 });
    QCOMPARE(example.a.conclusions, QStringList { u"вывод"_s });
    QCOMPARE(example.b.conclusions, (QStringList { u"вывод"_s, u"ещё вывод"_s }));
    // The extra rule weighs 0, so the goal value stays 1 + 0 = 1 on both sides and the
    // recommendation stays the same.
    QCOMPARE(example.a.value, u"1"_s);
    QCOMPARE(example.b.recommendation, u"плюс"_s);
    QCOMPARE(result.onlyA.rules, QStringList());
    QCOMPARE(result.onlyB.rules, QStringList { u"ещё"_s });
    QVERIFY(!result.examples[size_t(DiffKind::Value)]);
}

// Above the limit, a seeded sample of distinct sets: the same seed, the same verdict.
void tst_Diff::sampledAboveTheLimit()
{
    DiffOptions options;
    // One less than the 4 possible sets, which forces a sample.
    options.limit = 3;
    options.seed = 7;
    const DiffResult first = DiffKnowledgeBases(*oneVariable(false), *oneVariable(true), options);
    QVERIFY(!first.exhaustive);
    QCOMPARE(first.total, 4u);
    QCOMPARE(first.sets, 3u);
    // Three of the four sets are drawn, so the one that differs may be left out: 0 and 1 are both
    // right.
    QVERIFY(first.differing <= 1);
    const DiffResult again = DiffKnowledgeBases(*oneVariable(false), *oneVariable(true), options);
    QCOMPARE(again.differing, first.differing);
}

// Each row gives the bytes of the second file, the exit code and the whole report. Replacements
// keep the length, so nothing else in the file moves. The literals are split after \xF0 because a
// hex escape would otherwise take in the digit that follows.
void tst_Diff::files_data()
{
    const QByteArray base = contents(data(u"base.exs"_s));
    // Without this text the replacement in the last row would change nothing, and an unreadable
    // base.exs would go unnoticed.
    QVERIFY(base.contains("[0.5]"));
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the same") << base << 0
                              << u"Наборов ответов: 4^2 = 16 (ответы 0–3), перебраны все.\n"
                                 u"Поведение одинаково: выводы, значение цели и рекомендация "
                                 u"совпадают во всех наборах.\n"_s;
    // Rule р5 has no children: under another name it does the same.
    QTest::newRow("a rule renamed")
        << QByteArray(base).replace("\xF0"
                                    "5\r\n",
                                    "\xF0"
                                    "6\r\n")
        << 0
        << u"Наборов ответов: 4^2 = 16 (ответы 0–3), перебраны все.\n"
           u"Поведение одинаково: выводы, значение цели и рекомендация совпадают во всех "
           u"наборах.\n"
           u"Только в base.exs — правила: «р5».\n"
           u"Только в other.exs — правила: «р6».\n"_s;
    // The weight grows by 1, so in the example the value goes from 0.25 to 1.25. Both lie in the
    // range of «хорошо», so only the value is reported as different.
    QTest::newRow("a weight")
        << QByteArray(base).replace("[0.5]", "[1.5]") << 1
        << u"Наборов ответов: 4^2 = 16 (ответы 0–3), перебраны все.\n"
           u"Поведение различается: наборов с расхождением 4 из 16.\n"
           u"Значение цели различается: 4 набора; например, ответы 1,0:\n"
           u"  base.exs: выводы: «Цвет красный», «Размер малый и это важно», «Размер не "
           u"большой»; значение цели 0.25; рекомендация «хорошо»\n"
           u"  other.exs: выводы: «Цвет красный», «Размер малый и это важно», «Размер не "
           u"большой»; значение цели 1.25; рекомендация «хорошо»\n"_s;
}

void tst_Diff::files()
{
    QFETCH(QByteArray, other);
    QFETCH(int, code);
    QFETCH(QString, expected);
    const KbTextRun run
        = RunKbText({ u"diff"_s, data(u"base.exs"_s), write(u"other.exs"_s, other) });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected);
    // The code is 0 when the behaviour is the same, even if rule names differ, and 1 when some
    // answer set gives something else.
    QCOMPARE(run.code, code);
}

void tst_Diff::unreadable()
{
    const KbTextRun run
        = RunKbText({ u"diff"_s, data(u"base.exs"_s), write(u"bad.exs"_s, "garbage") });
    // A file that can't be read gives no partial report, only a message that names it.
    QCOMPARE(run.out, QString());
    QVERIFY(run.err.contains(u"bad.exs"_s));
    QCOMPARE(run.code, 2);
    // Leaving out the second file is a usage error, which ends with the same code 2.
    VerifyUsageRun(RunKb({ u"diff"_s, u"a.exs"_s }), 2, u"второй файл базы знаний"_s);
}

QTEST_GUILESS_MAIN(tst_Diff)
#include "tst_diff.moc"
