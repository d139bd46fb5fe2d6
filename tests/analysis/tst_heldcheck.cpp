// SPDX-License-Identifier: MIT
// The check of the knowledge base held in memory: the session file's report while the file
// holds exactly it, otherwise the lines the file will have once saved.
#include "analysis/check/Check.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

QStringList Lines(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings) {
        lines << u"%1 %2 r%3 v%4 %5%6"_s.arg(f.line)
                     .arg(f.code)
                     .arg(f.rule)
                     .arg(f.variable)
                     .arg(f.message, f.follows ? u" <- "_s + f.follows->code : QString());
    }
    return lines;
}

} // namespace

class tst_HeldCheck : public QObject
{
    Q_OBJECT

private slots:
    void fileAsLoaded();
    void editedInMemory_data();
    void editedInMemory();
    void noFileOrNotAsked();
};

void tst_HeldCheck::fileAsLoaded()
{
    // A file written by hand, with what the writer would not write: a comma that splits a weight.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"findings.exs"_s);
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/check/conditions/findings.exs"), path));
    ES es;
    QVERIFY(LoadSession(es, path).ok);
    es.SessionPath = path;

    const HeldCheck held = CheckHeldKnowledgeBase(es, true);
    QCOMPARE(held.lines, CheckedLines::File);
    QCOMPARE(Lines(held.check.findings), Lines(CheckSessionFile(path).check.findings));
}

void tst_HeldCheck::editedInMemory_data()
{
    QTest::addColumn<int>("edit");
    QTest::newRow("rule added") << 0;
    QTest::newRow("variable removed") << 1;
    QTest::newRow("text with a line break") << 2;
}

void tst_HeldCheck::editedInMemory()
{
    QFETCH(int, edit);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"findings.exs"_s);
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_TEST_DATA "/check/conditions/findings.exs"), path));
    ES es;
    QVERIFY(LoadSession(es, path).ok);
    es.SessionPath = path;
    if (edit == 0)
        AddRule(es.RuleList, u"р7"_s, u"(цвет) = (жёлтый) [1]"_s, u"Новый"_s, u"нет"_s);
    if (edit == 1)
        es.VarList.removeAt(1);
    if (edit == 2)
        es.RuleList.at(2).setRuleExplanation(u"Две\r\nстроки"_s);

    // The lines are those of the file once saved: its own check of the saved file agrees.
    const HeldCheck held = CheckHeldKnowledgeBase(es, true);
    QCOMPARE(held.lines, CheckedLines::AsSaved);
    const QString saved = dir.filePath(u"saved.exs"_s);
    QVERIFY(SaveSession(es, saved).ok);
    QCOMPARE(Lines(held.check.findings), Lines(CheckSessionFile(saved).check.findings));
}

void tst_HeldCheck::noFileOrNotAsked()
{
    QTemporaryDir dir;
    ES es;
    es.SessionName = u"Проба"_s;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, QString());
    AddRule(es.RuleList, u"р1"_s, u"(цвет) = (синий) [1]"_s, u"Синий"_s, u"нет"_s);
    const QString path = dir.filePath(u"проба.exs"_s);
    QVERIFY(SaveSession(es, path).ok);
    const QStringList expected = Lines(CheckSessionFile(path).check.findings);
    QVERIFY(!expected.isEmpty());

    // Without a file, without asking for it, or with a file that holds another knowledge base.
    for (const QString &where : { QString(), path, dir.filePath(u"нет.exs"_s) }) {
        es.SessionPath = where;
        const HeldCheck held = CheckHeldKnowledgeBase(es, where != path);
        QCOMPARE(held.lines, CheckedLines::AsSaved);
        QCOMPARE(Lines(held.check.findings), expected);
    }
    es.SessionPath = path;
    QCOMPARE(CheckHeldKnowledgeBase(es, true).lines, CheckedLines::File);
    es.GoalText.assign(u"Другая цель"_s);
    QCOMPARE(CheckHeldKnowledgeBase(es, true).lines, CheckedLines::AsSaved);
}

QTEST_GUILESS_MAIN(tst_HeldCheck)
#include "tst_heldcheck.moc"
