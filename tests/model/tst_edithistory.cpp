// SPDX-License-Identifier: MIT
// The history behind the editor's undo and redo: every step taken back and made again gives the
// knowledge base exactly as it was, whatever the step did to the lists.
#include "model/EditHistory.h"
#include "session/SessionFile.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// One change of a script: "v+NAME" appends a variable, "v-P" removes the one at P, "vP=NAME"
// renames it in place, "v^P" swaps it with the one above; the same with "r" for rules; "g=TEXT"
// sets the goal, "c=TEXT" the three comments; "R*N" lays out N rules anew.
void Change(ES &es, const QString &step)
{
    const QChar list = step.front();
    const QString rest = step.mid(1);
    if (list == u'g') {
        es.GoalText.assign(rest.mid(1));
    } else if (list == u'c') {
        es.GoalPlus.assign(rest.mid(1));
        es.GoalZero.assign(rest.mid(1));
        es.GoalMinus.assign(rest.mid(1));
    } else if (list == u'R') {
        es.RuleList.clear();
        for (int k = 0; k < rest.mid(1).toInt(); ++k)
            AddRule(es.RuleList, u"n%1"_s.arg(k), u"(a) = (b) [1]"_s, {}, u"нет"_s);
    } else if (rest.startsWith(u'+')) {
        if (list == u'v')
            AddVar(es.VarList, rest.mid(1), u"01.да"_s, u"02.нет"_s, {});
        else
            AddRule(es.RuleList, rest.mid(1), u"("_s + rest.mid(1) + u") = (да) [1]"_s, {},
                    u"нет"_s);
    } else if (rest.startsWith(u'-')) {
        if (list == u'v')
            es.VarList.removeAt(rest.mid(1).toInt());
        else
            es.RuleList.removeAt(rest.mid(1).toInt());
    } else if (rest.startsWith(u'^')) {
        const qsizetype p = rest.mid(1).toInt();
        if (list == u'v')
            std::swap(es.VarList.at(p), es.VarList.at(p - 1));
        else
            std::swap(es.RuleList.at(p), es.RuleList.at(p - 1));
    } else {
        const QStringList parts = rest.split(u'=');
        const qsizetype p = parts.at(0).toInt();
        if (list == u'v')
            es.VarList.at(p).setVarName(parts.at(1));
        else
            es.RuleList.at(p).setRuleName(parts.at(1));
    }
}

ES Start()
{
    ES es;
    es.SessionName = u"Проба"_s;
    es.GoalText.assign(u"цель"_s);
    for (const QString &name : { u"A"_s, u"B"_s, u"C"_s }) {
        AddVar(es.VarList, name, u"01.да"_s, u"02.нет"_s, {});
        AddRule(es.RuleList, name, u"("_s + name + u") = (да) [1]"_s, u"e"_s, u"нет"_s);
    }
    return es;
}

} // namespace

class tst_EditHistory : public QObject
{
    Q_OBJECT

private slots:
    void everyStepUndoneAndRedone_data();
    void everyStepUndoneAndRedone();
    void keystrokesMakeOneStep();
    void aNewStepDropsTheUndone();
    void placeOfAStep();
};

void tst_EditHistory::everyStepUndoneAndRedone_data()
{
    QTest::addColumn<QString>("script");
    // clang-format off
    QTest::newRow("adds")               << u"v+D r+D r+E"_s;
    QTest::newRow("deletes")            << u"v-1 r-3 r-1 v-2"_s;
    QTest::newRow("delete the only")    << u"v-3 v-2 v-1 r-1 r-1 r-1"_s;
    QTest::newRow("renames")            << u"v2=X r1=Y r3=Z v2=B"_s;
    QTest::newRow("moves")              << u"r^2 r^3 v^3 r^2"_s;
    QTest::newRow("goal and comments")  << u"g=другая c=плюс g="_s;
    QTest::newRow("mixed")              << u"v+D r-2 r^2 g=x r+F v1=Q c=y"_s;
    QTest::newRow("a long run")         << u"R*40 r+x R*12 r^5"_s;
    // clang-format on
}

void tst_EditHistory::everyStepUndoneAndRedone()
{
    QFETCH(QString, script);
    ES es = Start();
    EditHistory history;
    QList<QByteArray> states { SessionBytes(es) };
    for (const QString &step : script.split(u' ')) {
        const ES before = es;
        Change(es, step);
        QVERIFY2(history.record(before, es), qPrintable(step));
        states << SessionBytes(es);
    }
    QCOMPARE(history.undoCount(), states.size() - 1);
    for (qsizetype k = states.size() - 2; k >= 0; --k) {
        QVERIFY(history.undo(es));
        QCOMPARE(SessionBytes(es), states.at(k));
    }
    QVERIFY(!history.canUndo());
    QVERIFY(!history.undo(es));
    for (qsizetype k = 1; k < states.size(); ++k) {
        QVERIFY(history.redo(es));
        QCOMPARE(SessionBytes(es), states.at(k));
    }
    QVERIFY(!history.redo(es));
    // Half way back and forth again: the steps still fit.
    for (int k = 0; k < 2; ++k)
        history.undo(es);
    history.redo(es);
    QCOMPARE(SessionBytes(es), states.at(states.size() - 2));
}

void tst_EditHistory::keystrokesMakeOneStep()
{
    ES es = Start();
    EditHistory history;
    const QByteArray start = SessionBytes(es);
    QString typed;
    for (const QChar c : u"новая цель"_s) {
        const ES before = es;
        typed += c;
        es.GoalText.assign(typed);
        // A blank typed at the end changes nothing: the goal is filled with blanks anyway.
        QCOMPARE(history.record(before, es, EditHistory::Merge::GoalTyping), c != u' ');
    }
    QCOMPARE(history.undoCount(), 1);
    const QByteArray typedBytes = SessionBytes(es);

    // A seal (the box lost the focus) starts a new step; so does any other change.
    history.seal();
    ES before = es;
    es.GoalText.assign(u"x"_s);
    history.record(before, es, EditHistory::Merge::GoalTyping);
    before = es;
    Change(es, u"v+D"_s);
    history.record(before, es);
    before = es;
    es.GoalText.assign(u"y"_s);
    history.record(before, es, EditHistory::Merge::GoalTyping);
    QCOMPARE(history.undoCount(), 4);

    history.undo(es);
    history.undo(es);
    history.undo(es);
    QCOMPARE(SessionBytes(es), typedBytes);
    history.undo(es);
    QCOMPARE(SessionBytes(es), start);

    // Nothing changed is no step.
    before = es;
    QVERIFY(!history.record(before, es));
}

void tst_EditHistory::aNewStepDropsTheUndone()
{
    ES es = Start();
    EditHistory history;
    for (const QString &step : { u"v+D"_s, u"v+E"_s }) {
        const ES before = es;
        Change(es, step);
        history.record(before, es);
    }
    history.undo(es);
    QVERIFY(history.canRedo());
    const ES before = es;
    Change(es, u"r-1"_s);
    history.record(before, es);
    QVERIFY(!history.canRedo());
    QCOMPARE(history.undoCount(), 2);
    history.clear();
    QVERIFY(!history.canUndo());
    QVERIFY(!history.canRedo());
}

void tst_EditHistory::placeOfAStep()
{
    ES es = Start();
    EditHistory history;
    const auto step = [&](const QString &change) {
        const ES before = es;
        Change(es, change);
        history.record(before, es);
    };
    step(u"r-2"_s);
    step(u"v3=Z"_s);
    step(u"g=x"_s);
    std::optional<EditPlace> place = history.undo(es);
    QCOMPARE(int(place->where), int(EditPlace::Where::Goal));
    place = history.undo(es);
    QCOMPARE(int(place->where), int(EditPlace::Where::Variables));
    QCOMPARE(place->position, 3);
    place = history.undo(es);
    QCOMPARE(int(place->where), int(EditPlace::Where::Rules));
    QCOMPARE(place->position, 2);
}

QTEST_GUILESS_MAIN(tst_EditHistory)
#include "tst_edithistory.moc"
