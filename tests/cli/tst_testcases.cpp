// SPDX-License-Identifier: MIT
// orvik-kb test: running the cases of a file against a knowledge base, and --record.
// base.exs has a child rule (р2, with a two-line explanation) under two rules named р1, so one
// set of answers lists it twice.
#include "KbRun.h"
#include "analysis/TestCases.h"
#include "cli/KbTool.h"
#include "session/FileRead.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// ORVIK_TEST_DATA has to be a string literal given by the build, since it is joined to "/cases/"
// while compiling. The name is appended as it stands, so it carries its own extension.
QString data(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/cases/") + name;
}

// A file that cannot be opened reads as empty bytes, so a caller cannot tell a missing file from
// an empty one by the result.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Built before main() starts, so it may use only what needs no application object. data() above
// does no more than join strings.
const QString Base = data(u"base.exs"_s);

// The whole of stdout for the recorded cases, the same for the text and the JSON file. The third
// name begins with two blanks, which the program has to keep when it prints the name.
const QString AllPass = u"Случай «красный и малый»: пройден.\n"
                        u"Случай «без ответов»: пройден.\n"
                        u"Случай «  синий, большой»: пройден.\n"
                        u"Пройдено: 3, не пройдено: 0.\n"_s;

} // namespace

// Qt Test calls the private slots in the order of their declaration, initTestCase() first, and
// runs each X_data() before X() to fill its table. The tests share m_dir and nothing else that
// changes. Most write a case file there under their own name, run the tool through RunKbText() and
// compare exit code, stdout and stderr exactly. appendCase, jsonShapes and longerThanAPiece call
// the parser directly.
class tst_Testcases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void passes_data();
    void passes();
    void failsEachField_data();
    void failsEachField();
    void compare_data();
    void compare();
    void record_data();
    void record();
    void recordSaysWhatChanged_data();
    void recordSaysWhatChanged();
    void recordKeepsFileWhenACaseCannotRun();
    void appendCase_data();
    void appendCase();
    void malformed_data();
    void malformed();
    void jsonShapes_data();
    void jsonShapes();
    void longerThanAPiece_data();
    void longerThanAPiece();
    void usage_data();
    void usage();

private:
    // Kept out of the slots section, or Qt Test would look at it as a test function.
    QString write(const QString &name, const QByteArray &bytes);

    // Lives as long as the test object and removes its folder at the end. Rows of one test reuse
    // one file name there, so a row must write its file before it reads it.
    QTemporaryDir m_dir;
};

// Creates the file or replaces what an earlier row left, and returns its full path. It stops the
// whole program on failure because QVERIFY, which returns without a value, cannot be used in a
// function that returns a QString.
QString tst_Testcases::write(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    // Local on purpose: its destructor flushes and closes the file before the caller hands the
    // path to the tool.
    QFile file(path);
    // write() gives the number of bytes taken, or -1, so comparing it with the size catches a
    // short write as well as a failed one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
    return path;
}

void tst_Testcases::initTestCase()
{
    // Code that formats through the default QLocale then writes 4.25 with a point whatever the
    // machine's settings. The expected texts rely on that.
    QLocale::setDefault(QLocale::c());
    // A failure here makes Qt Test skip the other tests, which could not write their fixtures.
    QVERIFY(m_dir.isValid());
}

void tst_Testcases::passes_data()
{
    QTest::addColumn<QString>("cases");
    QTest::newRow("text") << data(u"recorded.cases"_s);
    QTest::newRow("json") << data(u"recorded.json"_s);
}

// stderr is compared first because QCOMPARE leaves the test at the first mismatch: if the tool
// refuses the file, the log then shows its message rather than just an empty stdout.
void tst_Testcases::passes()
{
    QFETCH(QString, cases);
    const KbTextRun run = RunKbText({ u"test"_s, Base, cases });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, AllPass);
    QCOMPARE(run.code, 0);
}

void tst_Testcases::failsEachField_data()
{
    QTest::addColumn<QString>("cases");
    QTest::newRow("text") << data(u"stale.cases"_s);
    QTest::newRow("json") << data(u"stale.json"_s);
}

// The stale cases expect a wrong value, a wrong comment and a shorter, different list; the
// third case expects nothing, which passes but is said.
void tst_Testcases::failsEachField()
{
    QFETCH(QString, cases);
    const KbTextRun run = RunKbText({ u"test"_s, Base, cases });
    QCOMPARE(run.err, QString());
    // The first expected conclusion matches and is not mentioned. The second differs from the one
    // in its place, so the two are reported as a pair, and the three left over are extra: 2
    // expected, 5 got. Conclusions 2 and 3 are the same text because the child rule is listed
    // under both of its parents. Line ends inside a text are printed as \r\n escapes, which keeps
    // each difference on one line.
    QCOMPARE(run.out,
             u"Случай «красный и малый»: не пройден.\n"
             u"  значение цели: ожидалось 2.5, получено 4.25\n"
             u"  выводов: ожидалось 2, получено 5\n"
             u"  вывод 2: ожидался «Размер малый», получен «Размер малый\\r\\nи это важно»\n"
             u"  вывод 3: лишний «Размер малый\\r\\nи это важно»\n"
             u"  вывод 4: лишний «Размер не большой»\n"
             u"  вывод 5: лишний «Второе правило р1»\n"
             u"Случай «без ответов»: не пройден.\n"
             u"  рекомендация: ожидалось «нейтрально», получено «плохо»\n"
             u"Случай «  синий, большой»: пройден, но проверять в нём нечего: нет ни значения, "
             u"ни рекомендации, ни выводов.\n"
             u"Пройдено: 1, не пройдено: 2.\n"_s);
    // 1 means that the cases were read and some did not pass. A case file that cannot be read
    // gives 2, as malformed() checks.
    QCOMPARE(run.code, 1);
}

// Each row is one small case file and the exact difference lines it must give, without their
// indent. A field left out of the case is not compared, so a row names just the field it is about.
void tst_Testcases::compare_data()
{
    QTest::addColumn<QByteArray>("cases"); // one case named "а"
    QTest::addColumn<QStringList>("differences"); // empty: the case passes

    // One answer for a base of two variables, which is allowed. The consultation gives the value
    // 0.25, the comment «хорошо» and three conclusions: «Цвет красный», the two-line «Размер
    // малый…» and «Размер не большой».
    const QByteArray red = "случай: а\nответы: 1\n";
    // With these answers the value is 0 and no conclusion is listed, which the rows on zero and on
    // empty lists need.
    const QByteArray none = "случай: а\nответы: 2,1\n";
    // clang-format off
    QTest::newRow("zero before the point optional") << red + "значение: .25\n" << QStringList {};
    // Compared as texts, "0.250" and "0.25" differed.
    QTest::newRow("numbers, not texts, compared")   << red + "значение: 0.250\n" << QStringList {};
    // 2.5e-1 is 0.25 written with an exponent, so the spelling must not matter.
    QTest::newRow("exponent form")                  << red + "значение: 2.5e-1\n" << QStringList {};
    // Neighbouring floats at 0.25 are about 3e-8 apart. 0.25000001 is only 1e-8 away, rounds to
    // 0.25 itself and therefore passes.
    QTest::newRow("as single precision")            << red + "значение: 0.25000001\n"
                                                    << QStringList {};
    // 1e-7 is more than three float steps from 0.25, so this is another number, and it still
    // differs when shown with seven digits. The message repeats the expected number as the case
    // wrote it.
    QTest::newRow("a digit the program shows")      << red + "значение: 0.2500001\n"
        << QStringList { u"значение цели: ожидалось 0.2500001, получено 0.25"_s };
    // The result is recorded as plain 0, so this also passes only because numbers are compared.
    QTest::newRow("zero as 0.0")                    << none + "значение: 0.0\n" << QStringList {};
    QTest::newRow("comment without its padding")    << red + "рекомендация: хорошо\n"
                                                    << QStringList {};
    // Quotes keep the blank at the end, so the expected text is one character longer than the
    // comment that was got. Without quotes, as in the row above, there is no such blank.
    QTest::newRow("comment with blanks, quoted")    << red + "рекомендация: \"хорошо \"\n"
        << QStringList { u"рекомендация: ожидалось «хорошо », получено «хорошо»"_s };
    // The doubled backslashes belong to the C++ literal: the file holds \r\n as four characters,
    // and the quotes make the reader turn them into a real line end.
    QTest::newRow("two-line explanation, quoted")
        << red + "выводы:\n  Цвет красный\n  \"Размер малый\\r\\nи это важно\"\n"
                 "  Размер не большой\n" << QStringList {};
    // Unquoted, a backslash is only a backslash: the line end must be written in quotes.
    QTest::newRow("two-line explanation, plain")
        << red + "выводы:\n  Цвет красный\n  Размер малый\\r\\nи это важно\n"
                 "  Размер не большой\n"
        << QStringList { u"вывод 2: ожидался «Размер малый\\\\r\\\\nи это важно», получен "
                         u"«Размер малый\\r\\nи это важно»"_s };
    // A list that is present but empty is a claim that nothing is concluded, unlike a list left
    // out. The indent-free # line after it is a comment and not an entry.
    QTest::newRow("empty list expects none")        << none + "выводы:\n# nothing\n"
                                                    << QStringList {};
    // Here the counts differ as well, so the line with both counts comes before the line about the
    // missing entry.
    QTest::newRow("missing explanation")            << none + "выводы:\n  Цвет зелёный\n"
        << QStringList { u"выводов: ожидалось 1, получено 0"_s,
                         u"вывод 1: ожидался «Цвет зелёный», его нет"_s };
    // «Цвет красный» and «Размер малый…» stand in the same order in both lists and count as
    // matched. «Размер не большой» is then missing at place 1 of the expected list and extra at
    // place 3 of the list that was got. Both lists have three entries, so no line about the counts
    // appears.
    QTest::newRow("order counts")
        << red + "выводы:\n  Размер не большой\n  Цвет красный\n  \"Размер малый\\r\\nи это важно\"\n"
        << QStringList { u"вывод 1: ожидался «Размер не большой», его нет"_s,
                         u"вывод 3: лишний «Размер не большой»"_s };
    // Compared by position, one lost line showed every later line as different.
    QTest::newRow("one line more listed")
        << red + "выводы:\n  Цвет красный\n  Размер не большой\n"
        << QStringList { u"выводов: ожидалось 2, получено 3"_s,
                         u"вывод 2: лишний «Размер малый\\r\\nи это важно»"_s };
    // A missing entry is numbered by its place in the expected list, an extra one by its place in
    // the list that was got. Here «Цвет синий» is the second expected entry, and the entries after
    // it still match.
    QTest::newRow("one line fewer listed")
        << red + "выводы:\n  Цвет красный\n  Цвет синий\n  \"Размер малый\\r\\nи это важно\"\n"
                 "  Размер не большой\n"
        << QStringList { u"выводов: ожидалось 4, получено 3"_s,
                         u"вывод 2: ожидался «Цвет синий», его нет"_s };
    // Each missing line took its number from the conclusions, so both were "вывод 2".
    QTest::newRow("two lines fewer, in a row")
        << red + "выводы:\n  Цвет красный\n  Цвет синий\n  Цвет зелёный\n"
                 "  \"Размер малый\\r\\nи это важно\"\n  Размер не большой\n"
        << QStringList { u"выводов: ожидалось 5, получено 3"_s,
                         u"вывод 2: ожидался «Цвет синий», его нет"_s,
                         u"вывод 3: ожидался «Цвет зелёный», его нет"_s };
    // A missing and an extra entry at the same place are told as one change, «ожидался …, получен
    // …», rather than as two lines.
    QTest::newRow("one line changed")
        << red + "выводы:\n  Цвет синий\n  \"Размер малый\\r\\nи это важно\"\n  Размер не большой\n"
        << QStringList { u"вывод 1: ожидался «Цвет синий», получен «Цвет красный»"_s };
    // Two answers for two variables is the most a case may hold. The next row gives one more and
    // is refused.
    QTest::newRow("answers up to the last variable") << QByteArray("случай: а\nответы: 1,2\nзначение: 4.25\n")
                                                     << QStringList {};
    // The base lost a variable since the case was written: its answers mean something else now.
    QTest::newRow("answers beyond the variables")   << QByteArray("случай: а\nответы: 1,2,0\nзначение: 4.25\n")
        << QStringList { u"ответов 3, а переменных в базе 2: случай составлен для другой базы"_s };
    // clang-format on
}

void tst_Testcases::compare()
{
    QFETCH(QByteArray, cases);
    QFETCH(QStringList, differences);

    // Every row writes to the same name. That works because write() replaces the file and the tool
    // has read it before the next row starts.
    const KbTextRun run = RunKbText({ u"test"_s, Base, write(u"compare.cases"_s, cases) });
    QCOMPARE(run.err, QString());
    // An empty list of differences settles three things together: the case's heading, the counts
    // in the last line and the exit code.
    QString expected
        = differences.isEmpty() ? u"Случай «а»: пройден.\n"_s : u"Случай «а»: не пройден.\n"_s;
    for (const QString &line : differences)
        expected += u"  "_s + line + u'\n';
    expected += differences.isEmpty() ? u"Пройдено: 1, не пройдено: 0.\n"_s
                                      : u"Пройдено: 0, не пройдено: 1.\n"_s;
    QCOMPARE(run.out, expected);
    QCOMPARE(run.code, differences.isEmpty() ? 0 : 1);
}

// Recording is compared byte for byte, so each row fixes the comments, the line ends and the order
// of fields as well as the recorded results.
void tst_Testcases::record_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The stale fixtures are the ones failsEachField() runs, and the recorded ones those passes()
    // runs. A change to one file of a pair has to be made in the other.
    QTest::newRow("text, comments kept")
        << contents(data(u"stale.cases"_s)) << contents(data(u"recorded.cases"_s));
    QTest::newRow("json") << contents(data(u"stale.json"_s)) << contents(data(u"recorded.json"_s));
    // Recording what is already recorded must not change a byte.
    QTest::newRow("already recorded")
        << contents(data(u"recorded.cases"_s)) << contents(data(u"recorded.cases"_s));
    // The byte-order mark stays, the added lines take the file's CR LF, and the file ends without
    // a line end as it did before. The escaped \r\n inside the quotes is text of the conclusion
    // and not a line end of the file.
    QTest::newRow("byte-order mark, CR LF, no last line end")
        << QByteArray("\xEF\xBB\xBF# а\r\nслучай: а\r\nответы: 1")
        << QByteArray("\xEF\xBB\xBF# а\r\nслучай: а\r\nответы: 1\r\nзначение: 0.25\r\n"
                      "рекомендация: хорошо\r\nвыводы:\r\n  Цвет красный\r\n"
                      "  \"Размер малый\\r\\nи это важно\"\r\n  Размер не большой");
    // The old entry goes but the line «выводы:» stays, since an empty list expects no conclusions
    // while an absent one expects nothing at all. The value and the comment are put in before the
    // list that was already there.
    QTest::newRow("nothing listed, never-entered answers")
        << QByteArray("случай: а\nответы: 2,1\nвыводы:\n  старое\n")
        << QByteArray("случай: а\nответы: 2,1\nзначение: 0\nрекомендация: нейтрально\n"
                      "выводы:\n");
}

void tst_Testcases::record()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    const QString cases = write(u"record.cases"_s, before);
    const KbTextRun recorded = RunKbText({ u"test"_s, u"--record"_s, Base, cases });
    QCOMPARE(recorded.err, QString());
    QCOMPARE(recorded.code, 0);
    QVERIFY2(recorded.out.contains(u"record.cases"_s), qPrintable(recorded.out));
    // Compared before the second run, so a failure points at what was written and not at how it is
    // read back.
    QCOMPARE(contents(cases), after);

    // Closes the circle: a file just recorded must pass against the same base.
    const KbTextRun tested = RunKbText({ u"test"_s, Base, cases });
    QCOMPARE(tested.code, 0);
    // Only the count of failures is checked, because the number of passed cases depends on the
    // row: three for the fixtures, one for the short files.
    QVERIFY2(tested.out.endsWith(u", не пройдено: 0.\n"_s), qPrintable(tested.out));
}

void tst_Testcases::recordSaysWhatChanged_data()
{
    QTest::addColumn<QByteArray>("cases"); // one case named "а", when not the recorded file
    QTest::addColumn<QString>("changes"); // what stdout says before its last line
    QTest::addColumn<QString>("summary"); // the end of the last line

    const QByteArray red = "случай: а\nответы: 1\n";
    // Everything recorded for the answer 1 except the value, so that a row can spell the value its
    // own way and leave the rest unchanged.
    const QByteArray redLists = "рекомендация: хорошо\nвыводы:\n  Цвет красный\n"
                                "  \"Размер малый\\r\\nи это важно\"\n  Размер не большой\n";
    const QString one = u"; изменились ожидания случаев: 1.\n"_s;
    // clang-format off
    QTest::newRow("already recorded") << contents(data(u"recorded.cases"_s)) << QString()
                                      << u": ничего не изменилось.\n"_s;
    // The number is equal, so another spelling is not reported as a change of the expectations.
    QTest::newRow("same number, other spelling") << red + "значение: 0.250\n" + redLists
                                                 << QString() << u": ничего не изменилось.\n"_s;
    QTest::newRow("value changed") << red + "значение: 0.5\n" + redLists
        << u"Случай «а»: ожидания изменены.\n  значение цели: ожидалось 0.5, получено 0.25\n"_s
        << one;
    // replace() edits in place and redLists is const, so it works on a copy. Two conclusions are
    // left against three that were got, and the lost first one is reported as extra. The value .25
    // is equal to 0.25 and is not mentioned.
    QTest::newRow("one explanation lost")
        << red + "значение: .25\n" + QByteArray(redLists).replace("  Цвет красный\n", "")
        << u"Случай «а»: ожидания изменены.\n  выводов: ожидалось 2, получено 3\n"
           u"  вывод 1: лишний «Цвет красный»\n"_s
        << one;
    // A field the case did not have is reported as recorded, «записано», and not as a difference.
    // For the list only its length is told, here 0.
    QTest::newRow("fields added") << QByteArray("случай: а\nответы: 2,1\n")
        << u"Случай «а»: ожидания изменены.\n  значение цели: записано 0\n"
           u"  рекомендация: записана «нейтрально»\n  выводы: записаны, 0\n"_s
        << one;
    // clang-format on
}

void tst_Testcases::recordSaysWhatChanged()
{
    QFETCH(QByteArray, cases);
    QFETCH(QString, changes);
    QFETCH(QString, summary);

    const QString path = write(u"changes.cases"_s, cases);
    const KbTextRun run = RunKbText({ u"test"_s, u"--record"_s, Base, path });
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    // Finds where the last line starts. Index -1 is the closing line end, so the search begins one
    // character before it: in "a\nb\n" it finds the break at 1 and gives 2. With a single line it
    // finds nothing, and -1 + 1 gives 0, so that line is the whole output and nothing precedes it.
    const qsizetype last = run.out.lastIndexOf(u'\n', -2) + 1;
    QCOMPARE(run.out.left(last), changes);
    QVERIFY2(run.out.sliced(last).startsWith(u"Записаны итоги случаев"_s), qPrintable(run.out));
    QVERIFY2(run.out.endsWith(summary), qPrintable(run.out));
}

// The first case could be recorded, while the second has three answers for two variables.
// Recording is all or nothing: the first case must not gain its value either. The code is 1 and
// not 2 because the file itself is well formed.
void tst_Testcases::recordKeepsFileWhenACaseCannotRun()
{
    const QByteArray before = "случай: а\nответы: 1\nслучай: б\nответы: 1,1,1\nзначение: 1\n";
    const QString cases = write(u"refused.cases"_s, before);
    const KbTextRun run = RunKbText({ u"test"_s, u"--record"_s, Base, cases });
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"orvik-kb: случай «б»: ответов 3"_s), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(contents(cases), before);
}

void tst_Testcases::appendCase_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file yet
    QTest::addColumn<QByteArray>("after");

    // The name is quoted to keep its leading blanks, and the first conclusion because it holds a
    // line end. Texts that need neither are written plain.
    const QByteArray added = "случай: \"  б\"\nответы: 2,0\nзначение: -0.5\nрекомендация: плохо\n"
                             "выводы:\n  \"Размер\\r\\nмалый\"\n  Цвет\n";
    // Only real line ends are replaced. The \r\n within the quotes is made of backslashes and
    // letters here, so it stays as it is.
    QByteArray addedCrLf = added;
    addedCrLf.replace("\n", "\r\n");
    // clang-format off
    QTest::newRow("no file yet") << QByteArray() << added;
    // One blank line sets the new case apart from what was there. The comment at the top is kept.
    QTest::newRow("text") << QByteArray("# о базе\nслучай: а\nответы: 1\n")
                          << "# о базе\nслучай: а\nответы: 1\n\n" + added;
    // The last line gets its line end first, or the new case would be glued to it.
    QTest::newRow("no line end at the end")
        << QByteArray("случай: а\nответы: 1") << "случай: а\nответы: 1\n\n" + added;
    // Blank lines at the end, the one made of spaces included, shrink to the single separating
    // line.
    QTest::newRow("blank lines at the end")
        << QByteArray("случай: а\n\n  \n\n") << "случай: а\n\n" + added;
    QTest::newRow("CR LF and byte-order mark")
        << QByteArray("\xEF\xBB\xBFслучай: а\r\nответы: 1\r\n")
        << "\xEF\xBB\xBFслучай: а\r\nответы: 1\r\n\r\n" + addedCrLf;
    // Unlike a text file, the JSON file is laid out anew: each case over several lines, the
    // answers on one line, the conclusions one to a line. The value remains a string.
    QTest::newRow("json") << QByteArray(R"({"cases": [{"name": "а", "answers": [1], "value": "0.5"}]})")
        << QByteArray("{\n    \"cases\": [\n"
                      "        {\n            \"name\": \"а\",\n            \"answers\": [1],\n"
                      "            \"value\": \"0.5\"\n        },\n"
                      "        {\n            \"name\": \"  б\",\n            \"answers\": [2, 0],\n"
                      "            \"value\": \"-0.5\",\n            \"comment\": \"плохо\",\n"
                      "            \"explanations\": [\n                \"Размер\\r\\nмалый\",\n"
                      "                \"Цвет\"\n            ]\n        }\n    ]\n}\n");
    // clang-format on
}

void tst_Testcases::appendCase()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    // For a file that does not exist yet, this stays as constructed. Empty bytes cannot go through
    // ParseCases(), which refuses a file without cases.
    CasesFile file;
    if (!before.isEmpty()) {
        // The JSON row is parsed under this name too, so the format has to be told from the
        // contents and not from the extension.
        const CasesLoad load = ParseCases(before, u"а.cases"_s);
        QVERIFY2(load.ok, qPrintable(load.error));
        file = load.file;
    }
    // Filled by hand, so no base or consultation is involved: this test is only about how a result
    // becomes a case and how the case is written.
    CaseResult result;
    result.value = u"-0.5"_s;
    result.comment = u"плохо"_s;
    result.explanations = QStringList { u"Размер\r\nмалый"_s, u"Цвет"_s };
    const TestCase added = RecordedCase(u"  б"_s, { 2, 0 }, result);
    const QByteArray bytes = AppendCase(file, added);
    QCOMPARE(bytes, after);

    // Read back: the cases there were, and the new one as given.
    const CasesLoad again = ParseCases(bytes, u"а.cases"_s);
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(again.file.cases.size(), file.cases.size() + 1);
    const TestCase &last = again.file.cases.back();
    QCOMPARE(last.name, added.name);
    QCOMPARE(last.answers, added.answers);
    QCOMPARE(last.value, added.value);
    QCOMPARE(last.comment, added.comment);
    QCOMPARE(last.explanations, added.explanations);
}

// Each row has one fault and the place the message must give. Text files are told by line,
// comments and blank lines included. JSON files get a line for faults of syntax, and otherwise the
// number of the case where one is concerned.
void tst_Testcases::malformed_data()
{
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<int>("line"); // 0: the message names no line
    QTest::addColumn<QString>("mentions");

    // 10000 times "1," and a last 1 make 10001 answers, the count the message has to name.
    const QByteArray tooMany = "случай: а\nответы: " + QByteArray("1,").repeated(10000) + "1\n";
    // clang-format off
    QTest::newRow("zero bytes")             << QByteArray() << 0 << u"ни одного случая"_s;
    QTest::newRow("only comments")          << QByteArray("# а\n\n") << 0 << u"ни одного случая"_s;
    QTest::newRow("not UTF-8")              << QByteArray("случай: \xFF\n") << 0 << u"UTF-8"_s;
    QTest::newRow("field before any case")  << QByteArray("# а\nответы: 1\n") << 2
                                            << u"до первой строки «случай:»"_s;
    QTest::newRow("unknown field")          << QByteArray("случай: а\nзначения: 1\n") << 2
                                            << u"«значения»"_s;
    // An entry without indent ends the list, so «Цвет» is taken for a field of the case and
    // refused as one, on the fourth line.
    QTest::newRow("explanation unindented") << QByteArray("случай: а\nвыводы:\n  а\nЦвет\n") << 4
                                            << u"«Цвет»"_s;
    QTest::newRow("explanations on one line") << QByteArray("случай: а\nвыводы: а\n") << 2
                                            << u"с отступом"_s;
    QTest::newRow("case named twice")       << QByteArray("случай: а\n\nслучай: а\n") << 3
                                            << u"в строке 1"_s;
    // Names are compared once the whole file is read: a name given twice is still the first fault.
    QTest::newRow("named twice, a fault after") << QByteArray("случай: а\nслучай: б\nслучай: а\nх\n")
                                            << 3 << u"«а» уже есть в строке 1"_s;
    // The counterpart of the row before: the unknown line comes ahead of the repeated name, so it
    // is the one reported.
    QTest::newRow("a fault, then named twice") << QByteArray("случай: а\nх\nслучай: а\n") << 2
                                            << u"«х»"_s;
    // Names are compared after the quotes are taken off, so "а" in quotes and plain а are the same
    // name.
    QTest::newRow("quoted and plain, same name") << QByteArray("случай: б\nслучай: а\nслучай: \"а\"\n")
                                            << 3 << u"в строке 2"_s;
    QTest::newRow("field twice")            << QByteArray("случай: а\nзначение: 1\n\nзначение: 2\n")
                                            << 4 << u"в строке 2"_s;
    QTest::newRow("nameless case")          << QByteArray("случай:   \n") << 1 << u"имени"_s;
    QTest::newRow("answer 4")               << QByteArray("случай: а\nответы: 1,4\n") << 2
                                            << u"«4»"_s;
    // The empty place between the commas counts as an answer of its own, hence «ответ 2».
    QTest::newRow("empty answer")           << QByteArray("случай: а\nответы: 1,,2\n") << 2
                                            << u"ответ 2"_s;
    QTest::newRow("10001 answers")          << tooMany << 2 << u"10001"_s;
    QTest::newRow("decimal comma")          << QByteArray("случай: а\nзначение: 0,5\n") << 2
                                            << u"«0,5»"_s;
    QTest::newRow("empty value")            << QByteArray("случай: а\nзначение:\n") << 2
                                            << u"значение «»"_s;
    // 1E39 is a valid number but lies beyond the largest float, about 3.4E38, and the result is
    // compared in single precision.
    QTest::newRow("beyond single precision") << QByteArray("случай: а\nзначение: -1E39\n") << 2
                                            << u"3.402823E+38"_s;
    QTest::newRow("unclosed quote")         << QByteArray("случай: а\nрекомендация: \"да\n") << 2
                                            << u"не закрыта"_s;
    QTest::newRow("text behind the quote")  << QByteArray("случай: а\nрекомендация: \"да\" нет\n")
                                            << 2 << u"«нет»"_s;
    QTest::newRow("unknown escape")         << QByteArray("случай: а\nвыводы:\n  \"а\\qб\"\n") << 3
                                            << u"«\\q»"_s;
    QTest::newRow("short \\u escape")       << QByteArray("случай: а\nрекомендация: \"\\u12\"\n")
                                            << 2 << u"\\u"_s;
    // CR LF counts as one line end, or the fault would be reported further down than it is.
    QTest::newRow("CR LF lines counted")    << QByteArray("случай: а\r\n\r\nзначение: x\r\n") << 3
                                            << u"«x»"_s;
    QTest::newRow("JSON syntax")            << QByteArray("{\n  \"cases\": [\n    { \"name\": \"а\", }\n  ]\n}")
                                            << 3 << u"JSON"_s;
    // The blanks before the brace must not hide that this is JSON. Read as text, it would fail
    // with another message.
    QTest::newRow("JSON without cases")     << QByteArray("  {}") << 0 << u"«cases»"_s;
    QTest::newRow("JSON empty cases")       << QByteArray("{\"cases\": []}") << 0
                                            << u"ни одного случая"_s;
    QTest::newRow("JSON unknown top key")   << QByteArray("{\"cases\": [{\"name\": \"а\"}], \"x\": 1}")
                                            << 0 << u"«x»"_s;
    QTest::newRow("JSON unknown case key")  << QByteArray("{\"cases\": [{\"name\": \"а\", \"expected\": 1}]}")
                                            << 0 << u"случай 1: неизвестный ключ «expected»"_s;
    // The value has to be a string even in JSON, as the recorded files write it. A bare 0.5 is
    // refused.
    QTest::newRow("JSON value as number")   << QByteArray("{\"cases\": [{\"name\": \"а\", \"value\": 0.5}]}")
                                            << 0 << u"случай 1: «value»"_s;
    QTest::newRow("JSON answer 5")          << QByteArray("{\"cases\": [{\"name\": \"а\", \"answers\": [1, 5]}]}")
                                            << 0 << u"случай 1: ответ 2"_s;
    QTest::newRow("JSON answer 1.5")        << QByteArray("{\"cases\": [{\"name\": \"а\", \"answers\": [1.5]}]}")
                                            << 0 << u"случай 1: ответ 1"_s;
    QTest::newRow("JSON name twice")        << QByteArray("{\"cases\": [{\"name\": \"а\"}, {\"name\": \"а\"}]}")
                                            << 0 << u"случай 2: случай «а»"_s;
    QTest::newRow("JSON name twice, escaped") << QByteArray(R"({"cases": [{"name": "а"}, {"name": "б"}, {"name": "\u0430"}]})")
                                            << 0 << u"случай 3: случай «а»"_s;
    // The document is complete before the stray x, so the reader has to go on to the end of the
    // file after the last brace.
    QTest::newRow("JSON garbage behind")    << QByteArray(R"({"cases": [{"name": "а"}]} x)") << 1
                                            << u"JSON"_s;
    QTest::newRow("JSON nameless")          << QByteArray(R"({"cases": [{"answers": []}]})")
                                            << 0 << u"случай 1: нет имени"_s;
    QTest::newRow("JSON explanation number") << QByteArray("{\"cases\": [{\"name\": \"а\", \"explanations\": [1]}]}")
                                            << 0 << u"случай 1: в «explanations»"_s;
    // clang-format on
}

void tst_Testcases::malformed()
{
    QFETCH(QByteArray, cases);
    QFETCH(int, line);
    QFETCH(QString, mentions);

    const QString path = write(u"bad.cases"_s, cases);
    // The file is refused in the same words with and without --record, so reading it must come
    // before anything is recorded.
    for (const bool record : { false, true }) {
        QStringList arguments { u"test"_s, Base, path };
        // Position 1 is right behind the command word, which gives: test --record base file.
        if (record)
            arguments.insert(1, u"--record"_s);
        const KbTextRun run = RunKbText(arguments);
        QCOMPARE(run.code, 2);
        QCOMPARE(run.out, QString());
        const QString place
            = line > 0 ? u"«%1», строка %2: "_s.arg(path).arg(line) : u"«%1»: "_s.arg(path);
        QVERIFY2(run.err.startsWith(u"orvik-kb: Файл случаев "_s + place), qPrintable(run.err));
        QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }
    // Checked after both runs: a refused file keeps its bytes even when recording was asked for.
    QCOMPARE(contents(path), cases);
}

void tst_Testcases::jsonShapes_data()
{
    QTest::addColumn<QByteArray>("cases");

    // clang-format off
    QTest::newRow("as written")            << QByteArray(R"({"cases": [{"name": "а", "answers": [1, 2], "value": "0.5"}, {"name": "б", "explanations": ["Цвет", "x\"y"]}]})");
    // The second case also has its keys in another order, which must not matter.
    QTest::newRow("blanks, CR LF")         << QByteArray("\r\n {\r\n\t\"cases\" :\r\n [ {\"name\":\"а\",\"answers\":[1,2],\"value\":\"0.5\"} ,\r\n"
                                                     "{\"explanations\":[\"Цвет\",\"x\\\"y\"],\"name\":\"б\"}\r\n]\r\n}\r\n ");
    QTest::newRow("escapes in the texts")  << QByteArray(R"({"cases": [{"name": "\u0430", "answers": [1, 2], "value": "0.5"}, {"name": "б", "explanations": ["\u0426вет", "x\"y"]}]})");
    // The brackets stand inside a string. A reader that finds the end of a case by counting
    // brackets has to skip the strings.
    QTest::newRow("brackets in the texts") << QByteArray(R"({"cases": [{"name": "а", "answers": [1, 2], "value": "0.5"}, {"name": "б", "explanations": ["Цвет", "x\"y"], "comment": "]}{["}]})");
    // 1.0 and 2e0 are the whole numbers 1 and 2 and are accepted. malformed_data() has 1.5, which
    // is not.
    QTest::newRow("numbers as 1.0, 2e0")   << QByteArray(R"({"cases": [{"name": "а", "answers": [1.0, 2e0], "value": "0.5"}, {"name": "б", "explanations": ["Цвет", "x\"y"]}]})");
    // Read as a whole document rather than a case at a time: the same cases.
    QTest::newRow("key with an escape")    << QByteArray(R"({"c\u0061ses": [{"name": "а", "answers": [1, 2], "value": "0.5"}, {"name": "б", "explanations": ["Цвет", "x\"y"]}]})");
    // clang-format on
}

// The usual JSON file is read a case at a time, any other through the whole document: both read
// the same cases.
void tst_Testcases::jsonShapes()
{
    QFETCH(QByteArray, cases);

    const CasesLoad load = ParseCases(cases, u"а.json"_s);
    QVERIFY2(load.ok, qPrintable(load.error));
    QCOMPARE(load.file.format, CasesFormat::Json);
    QCOMPARE(load.file.cases.size(), 2);
    const TestCase first = load.file.cases.at(0);
    QCOMPARE(first.name, u"а"_s);
    QCOMPARE(first.answers, QList<qint16>({ 1, 2 }));
    QCOMPARE(first.value, std::optional<QString>(u"0.5"_s));
    // An absent field is an empty optional, not an empty list: the latter would expect that
    // nothing is concluded.
    QCOMPARE(first.explanations, std::optional<QStringList>());
    const TestCase second = load.file.cases.at(1);
    QCOMPARE(second.name, u"б"_s);
    QCOMPARE(second.answers, QList<qint16>());
    QCOMPARE(second.value, std::optional<QString>());
    QCOMPARE(second.explanations, std::optional<QStringList>({ u"Цвет"_s, u"x\"y"_s }));
    // Cases read from JSON carry no line, and 0 stands for that, as in the table of malformed().
    QCOMPARE(second.line, 0);
}

void tst_Testcases::longerThanAPiece_data()
{
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<bool>("utf8");

    // Whether a file is UTF-8 is told a megabyte at a time: a letter across the end of one, or a
    // wrong byte far behind the first, tell as in one piece.
    const QByteArray name = QByteArray("а").repeated(600'000);
    const QByteArray json = R"({"cases": [{"name": ")" + name + R"("}]})";
    QTest::newRow("JSON") << json << true;
    // The last four characters close the string, the case, the list and the document. They are
    // taken off, the wrong byte is added to the name, and they are put back, so that the encoding
    // is the only fault.
    QTest::newRow("JSON, a wrong byte behind") << json.chopped(4) + "\xFF\"}]}" << false;
    // 0xD0 opens a two-byte letter, but a quote follows instead of the second byte.
    QTest::newRow("JSON, a letter cut behind") << json.chopped(4) + "\xD0\"}]}" << false;
    QTest::newRow("text") << "случай: " + name + "\n" << true;
    QTest::newRow("text, a wrong byte behind") << "случай: " + name + "\xFF\n" << false;
}

void tst_Testcases::longerThanAPiece()
{
    QFETCH(QByteArray, cases);
    QFETCH(bool, utf8);

    const CasesLoad load = ParseCases(cases, u"а.cases"_s);
    QCOMPARE(load.ok, utf8);
    // The size is counted in UTF-16 units, one for each letter, so it is 600,000 and not the
    // number of bytes.
    if (utf8)
        QCOMPARE(load.file.cases.at(0).name.size(), 600'000);
    else
        QVERIFY2(load.error.contains(u"UTF-8"_s), qPrintable(load.error));
}

void tst_Testcases::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mentions"); // in the first line of stderr

    // No test creates this file, so it can serve both as a case file and as a base that cannot be
    // opened.
    const QString missing = m_dir.filePath(u"missing"_s);
    const QString cases = data(u"recorded.cases"_s);
    // clang-format off
    QTest::newRow("nothing")           << QStringList { u"test"_s } << 2 << u"базы знаний"_s;
    QTest::newRow("no cases file")     << QStringList { u"test"_s, Base } << 2 << u"файл случаев"_s;
    QTest::newRow("three files")       << QStringList { u"test"_s, Base, cases, u"x"_s } << 2
                                       << u"«x»"_s;
    QTest::newRow("unknown option")    << QStringList { u"test"_s, u"--fast"_s, Base, cases } << 2
                                       << u"«--fast»"_s;
    QTest::newRow("--record twice")    << QStringList { u"test"_s, u"--record"_s, u"--record"_s, Base,
                                                        cases } << 2 << u"дважды"_s;
    QTest::newRow("cases unreadable")  << QStringList { u"test"_s, Base, missing } << 2
                                       << u"не удалось открыть"_s;
    // A base that cannot be read gives 1, while an unreadable case file gives 2.
    QTest::newRow("base unreadable")   << QStringList { u"test"_s, missing, cases } << 1
                                       << u"missing"_s;
    // The base holds bytes that are not valid UTF-8, so it is refused for its encoding before its
    // contents are looked at.
    QTest::newRow("cases file is base") << QStringList { u"test"_s, Base, Base } << 2
                                       << u"UTF-8"_s;
    // Read as they came, these waited for a writer for ever or took all the memory.
    QTest::newRow("cases a folder")    << QStringList { u"test"_s, Base, m_dir.path() } << 2
                                       << u"не удалось открыть: это папка, а не файл"_s;
    QTest::newRow("cases /dev/zero")   << QStringList { u"test"_s, Base, u"/dev/zero"_s } << 2
                                       << u"не удалось открыть: это устройство, а не файл"_s;
#ifdef Q_OS_UNIX
    const QString fifo = m_dir.filePath(u"fifo.cases"_s);
    // mkfifo() fails if the name is taken, so a FIFO that is already there is accepted. A failure
    // here leaves the function before the later rows are added.
    QVERIFY(QFileInfo::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("cases a FIFO")      << QStringList { u"test"_s, u"--record"_s, Base, fifo } << 2
                                       << u"не удалось открыть: это канал (FIFO), а не файл"_s;
#endif
    const QString sparse = m_dir.filePath(u"sparse.cases"_s);
    QFile big(sparse);
    // One byte over the limit, the smallest size that must be refused. resize() extends the file
    // without writing its contents, which spares the time and, where the file system allows holes,
    // the disk space.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MaxReadFileSize + 1));
    QTest::newRow("cases over 256 MiB") << QStringList { u"test"_s, Base, sparse } << 2
                                       << u"не удалось открыть: файл больше 256 МиБ"_s;
    // clang-format on
}

void tst_Testcases::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, mentions);

    const KbTextRun run = RunKbText(arguments);
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, QString());
    // Only the first line is checked, because the tool may print more after the message. If there
    // is no line end, section() returns the whole text.
    const QString first = run.err.section(u'\n', 0, 0);
    QVERIFY2(first.startsWith(u"orvik-kb: "_s) && first.contains(mentions), qPrintable(run.err));
}

// The main() made here sets up a QCoreApplication, so the tests need no display. The class is
// declared in a .cpp file, which is why its moc output has to be included below it.
QTEST_GUILESS_MAIN(tst_Testcases)
#include "tst_testcases.moc"
