// SPDX-License-Identifier: MIT
#include "EnglishTexts.h"
#include "KbRun.h"
#include "Links.h"
#include "cli/KbTool.h"
#include "inference/Conclude.h"
#include "model/ES.h"
#include "session/CodePage.h"
#include "session/FileRead.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Fills the text with spaces up to 50 characters, the width in which the tool prints a
// recommendation. leftJustified() does not cut by default, so a text longer than 50 would come
// back whole.
QString pad(const QString &text)
{
    return text.leftJustified(50);
}

// What a line that is no choice of variable p gives; «размер» has no third value to offer.
QString retry(int p)
{
    // Variable 1 has three values and variable 2 has two, so the highest number offered differs.
    // The rest of the hint is common to both and ends the line, because the repeated question
    // follows directly.
    return (p == 1 ? u"Введите 1, 2 или 3,"_s : u"Введите 1 или 2,"_s)
        + u" «-», чтобы вернуться к предыдущей переменной, или пустую строку, чтобы перейти к "
          u"следующей.\n"_s;
}

// The tiny knowledge base: "р2" is a child of "р1", "р3" a second root with "<>".
void fillTiny(ES &es, bool withComments)
{
    // The numbers expected throughout the tests depend on these weights and on the order of
    // variables and rules. A change here means working out RedSmall, NotBig and the rows with
    // their own conclusions again.
    es.SessionName = u"Мини"_s;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    // The empty third value leaves a gap in the numbering: 3 is within the range of the answer
    // table, but the interactive consultation must refuse it for this variable.
    AddVar(es.VarList, u"размер"_s, u"01.большой"_s, u"02.малый"_s, QString());
    // The arguments are the name, the condition with its weight in square brackets, the
    // explanation and the parent. The parent «нет» marks a top-level rule, which is listed only
    // when its own condition holds.
    AddRule(es.RuleList, u"р1"_s, u"(цвет)  =  (красный)  [0.5]"_s, u"Цвет красный"_s, u"нет"_s);
    // A child is listed whenever a rule bearing its parent's name holds, but its weight counts
    // only when its own condition holds too. With the answers 1,1 it is therefore listed and adds
    // nothing.
    AddRule(es.RuleList, u"р2"_s, u"(размер)  =  (малый)  [2]"_s, u"Размер малый"_s, u"р1"_s);
    // An unanswered variable counts as 0, and 0 differs from 1, so this rule also holds when
    // nothing was answered. That is why an empty consultation gives the value -1 and not 0.
    AddRule(es.RuleList, u"р3"_s, u"(размер)  <>  (большой)  [-1]"_s, u"Размер не большой"_s,
            u"нет"_s);
    // Without this step the three goal texts keep their unassigned state, which the blank fixture
    // needs to show how such texts reach standard output.
    if (withComments) {
        es.GoalText.assign(u"Проверка");
        es.GoalPlus.assign(u"хорошо");
        es.GoalZero.assign(u"нейтрально");
        es.GoalMinus.assign(u"плохо");
    }
}

// The question for variable p (1 or 2) of the tiny knowledge base, with the counter of the
// window and the answer stored for it, if any. The empty third value of «размер» is not offered.
QString question(int p, int stored = 0)
{
    // 0 means that no answer is stored, and the line is then left out altogether. It appears only
    // when the consultation returns to a variable that was answered before.
    const QString now = stored ? u"Сейчас ответ %1.\n"_s.arg(stored) : QString();
    if (p == 1)
        return u" 1 из  2\nВыберите параметр для переменной: цвет\n"
               u"1. 01.красный\n2. 02.зелёный\n3. 03.синий\n"_s
            + now;
    return u" 2 из  2\nВыберите параметр для переменной: размер\n1. 01.большой\n2. 02.малый\n"_s
        + now;
}

// Conclusions of the tiny knowledge base, worked out by hand from its rules.
const QString RedSmall = u"Выводы: \n 1. Цвет красный\n 2. Размер малый\n 3. Размер не большой\n\n"
                         u"Значение цели:  1.5\nORVIK рекоммендует: "_s
    + pad(u"хорошо"_s) + u'\n';
// Only the third rule holds here: 0 or 2 for the size both differ from 1. A size of 2 also fulfils
// the second rule, but its parent does not hold, so it is neither listed nor counted.
const QString NotBig = u"Выводы: \n 1. Размер не большой\n\nЗначение цели: -1\n"
                       u"ORVIK рекоммендует: "_s
    + pad(u"плохо"_s) + u'\n';

} // namespace

// Qt Test calls the slot whose name ends in _data first and then runs the slot of the same name
// once for each row it added. initTestCase() comes before all of them, so the data slots may
// already use the fixture files. The column names in QFETCH must match those given to addColumn,
// and so must the types.
class TestOrvikKb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void usage_data();
    void usage();
    void unreadableFile_data();
    void unreadableFile();
    void answers_data();
    void answers();
    void interactive_data();
    void interactive();
    void notAnAnswerFromAPipe_data();
    void notAnAnswerFromAPipe();
    void answerLineBound_data();
    void answerLineBound();
    void pipedEqualsAnswers_data();
    void pipedEqualsAnswers();
    void example_data();
    void example();
    void why_data();
    void why();
    void whyReading_data();
    void whyReading();
    void whatIf();
    void exampleIsCleanAndItsCasesPass();
    void executable_data();
    void executable();
    void fullStandardOutput();
    void placeMarkersInUserText_data();
    void placeMarkersInUserText();
    void english_data();
    void english();

private:
    QString save(const QString &name, const QByteArray &bytes);

    // Holds the fixtures and removes them when the test object is destroyed. The paths below stay
    // usable for as long as this object lives.
    QTemporaryDir m_dir;
    // Path of the tiny knowledge base with its three goal texts. The tests only read this file, so
    // the rows do not influence each other.
    QString m_tiny;
    // Path of the same knowledge base with the goal texts left unassigned.
    QString m_blank;
    // The bytes written to m_tiny, kept so that unreadableFile_data() can cut them off at a chosen
    // line.
    QByteArray m_tinyBytes;
};

// Writes the bytes to a file of that name in the temporary folder and returns its path. An
// existing file is truncated and replaced, which whyReading() relies on when it reuses one name
// for each row. The file is flushed and closed on return, before a test run opens it.
QString TestOrvikKb::save(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure as well. qFatal() ends the program here because QVERIFY
    // returns without a value and so cannot be used in a function that returns a QString.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
    return path;
}

void TestOrvikKb::initTestCase()
{
    // Code that uses the default locale now formats alike on every machine, whatever the language
    // settings of the user who runs the tests.
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());

    // The bytes are kept in memory as well as on disk, so the cut-off fixture is made from exactly
    // the file that the other tests read successfully.
    ES tiny;
    fillTiny(tiny, true);
    m_tinyBytes = SessionBytes(tiny);
    m_tiny = save(u"tiny.exs"_s, m_tinyBytes);

    // Differs from the tiny base only in the goal texts, so the same answers must give the same
    // conclusions and the same goal value.
    ES blank;
    fillTiny(blank, false);
    m_blank = save(u"blank.exs"_s, SessionBytes(blank));
}

void TestOrvikKb::usage_data()
{
    // The arguments are kept as a list, as a program receives them. No shell splits them, so a row
    // decides for itself where one argument ends.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mentions"); // on stdout for help, in the stderr message otherwise

    // Usage is judged before any file is opened, so the file need not exist; only answers
    // beyond the base's variables need the base.
    const auto words = [](const QString &line) { return line.split(u' ', Qt::SkipEmptyParts); };
    // One entry more than the answer table holds. The entries are joined without blanks, so
    // words() leaves the list in one piece and the tool receives it as a single argument.
    const QString tooMany = QStringList(AnswerTable::Size + 1, u"1"_s).join(u',');
    // clang-format off
    QTest::newRow("--help")           << words(u"--help"_s) << 0 << u"consult"_s;
    QTest::newRow("-h")               << words(u"-h"_s) << 0 << u"consult"_s;
    // Looks for --answers where the rows above look for the word consult: the help of the
    // subcommand has to explain its own options and not just list the commands.
    QTest::newRow("consult --help")   << words(u"consult --help"_s) << 0 << u"--answers"_s;
    // A request for help wins even after a file name, and f.exs does not exist, so exit code 0
    // also shows that the file was not opened.
    QTest::newRow("help behind file") << words(u"consult f.exs -h"_s) << 0 << u"--answers"_s;
    QTest::newRow("no subcommand")    << QStringList() << 2 << u"команда"_s;
    QTest::newRow("unknown command")  << words(u"frobnicate"_s) << 2 << u"«frobnicate»"_s;
    QTest::newRow("unknown option")   << words(u"--fast"_s) << 2 << u"«--fast»"_s;
    QTest::newRow("unknown option 2") << words(u"consult f.exs --fast"_s) << 2 << u"«--fast»"_s;
    QTest::newRow("missing FILE")     << words(u"consult"_s) << 2 << u"файл"_s;
    // The 1 is taken as the value of --answers and not as the file, so the complaint has to be
    // about the file.
    QTest::newRow("only answers")     << words(u"consult --answers 1"_s) << 2 << u"файл"_s;
    QTest::newRow("two files")        << words(u"consult f.exs g.exs"_s) << 2 << u"«g.exs»"_s;
    QTest::newRow("answers no value") << words(u"consult f.exs --answers"_s) << 2 << u"--answers"_s;
    // Uses the form with an equals sign. Giving the option twice is an error even though either
    // value would be accepted alone; neither the first nor the last one wins.
    QTest::newRow("answers twice")    << words(u"consult f.exs --answers=1 --answers=2"_s) << 2
                                      << u"дважды"_s;
    QTest::newRow("answer 4")         << words(u"consult f.exs --answers 1,4"_s) << 2 << u"«4»"_s;
    QTest::newRow("answer -1")        << words(u"consult f.exs --answers -1"_s) << 2 << u"«-1»"_s;
    QTest::newRow("answer a")         << words(u"consult f.exs --answers a"_s) << 2 << u"«a»"_s;
    // Digits without a comma form one entry. 12 is refused as a whole and is not read as the
    // answers 1 and 2.
    QTest::newRow("answer 12")        << words(u"consult f.exs --answers 12"_s) << 2 << u"«12»"_s;
    // An empty entry between commas is an error and does not stand for an unanswered variable,
    // which is written as 0. The message counts entries from 1, so the gap in 1,,2 is entry 2.
    QTest::newRow("empty entry")      << words(u"consult f.exs --answers 1,,2"_s) << 2
                                      << u"ответ 2"_s;
    // The comma at the end opens a third entry, which is empty. It is refused like a gap in the
    // middle.
    QTest::newRow("trailing comma")   << words(u"consult f.exs --answers 1,2,"_s) << 2
                                      << u"ответ 3"_s;
    QTest::newRow("10001 answers")    << words(u"consult f.exs --answers "_s + tooMany) << 2
                                      << u"10001"_s;
    // The base is read for these: the tiny one has two variables.
    QTest::newRow("answer beyond")    << QStringList { u"consult"_s, m_tiny, u"--answers=1,2,0,3"_s }
                                      << 2 << u"ответ 4 («3») лишний"_s;
    // Two variables leave entry 3 without a place, and it is not 0. The two zeros before it are
    // valid, so the position in the message must be that of the entry and not a count of the
    // answers given.
    QTest::newRow("--why beyond")     << QStringList { u"consult"_s, m_tiny, u"--why"_s,
                                                       u"--answers=0,0,1"_s }
                                      << 2 << u"ответ 3 («1») лишний"_s;
    // clang-format on
}

void TestOrvikKb::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, mentions);

    // The helper takes the expected code along with the text because the text is sought on
    // different streams: on standard output for help, in the message on standard error otherwise.
    VerifyUsageRun(RunKb(arguments), code, mentions);
}

void TestOrvikKb::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("options");

    // This file must stay absent. executable_data() uses the same name for the same purpose, so no
    // fixture may be saved as missing.exs.
    const QString missing = m_dir.filePath(u"missing.exs"_s);
    const QString empty = save(u"empty.exs"_s, {});
    // Cut inside the second rule: every field before the cut is fine, only the count tells.
    qsizetype end = 0;
    for (int line = 0; line < 20; ++line)
        end = m_tinyBytes.indexOf("\r\n", end) + 2;
    // The cut falls right after a line end, so no line is left half written that would give the
    // damage away by itself.
    const QString cut = save(u"cut.exs"_s, m_tinyBytes.first(end));
    const QStringList answers { u"--answers"_s, u"1,2"_s };
    // clang-format off
    QTest::newRow("missing")             << missing << answers;
    QTest::newRow("zero bytes")          << empty << answers;
    QTest::newRow("cut off")             << cut << answers;
    // A folder exists and has a name, so a test for existence alone would let it through. The
    // message has to name the folder like a file.
    QTest::newRow("a folder")            << m_dir.path() << answers;
    // Read as they came, these waited for a writer for ever or took all the memory.
    QTest::newRow("/dev/zero")           << u"/dev/zero"_s << answers;
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. The run can only end if the tool looks at the kind of file first.
    const QString fifo = m_dir.filePath(u"fifo.exs"_s);
    // mkfifo() fails when the path already exists, so an existing FIFO is accepted. That keeps
    // this function usable when it is called again on the same folder.
    QVERIFY(QFileInfo::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("a FIFO, no writer")   << fifo << answers;
#endif
    // One byte over the limit is the smallest size that must be refused. resize() extends the file
    // without writing its contents, so on file systems with sparse files it takes next to no disk
    // space.
    const QString sparse = m_dir.filePath(u"sparse.exs"_s);
    QFile big(sparse);
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MaxReadFileSize + 1));
    QTest::newRow("over 256 MiB")        << sparse << answers;
    // Asking would print a question before the file is known to be whole.
    QTest::newRow("cut off, asking")     << cut << QStringList {};
    QTest::newRow("zero bytes, asking")  << empty << QStringList {};
    // clang-format on
}

void TestOrvikKb::unreadableFile()
{
    QFETCH(QString, path);
    QFETCH(QStringList, options);

    // Two valid answers are waiting on the input. If the tool began a consultation in spite of the
    // bad file, it could go on, and its questions would show up in the output.
    const KbRun run = RunKb(QStringList { u"consult"_s, path } + options, "1\n2\n");
    QCOMPARE(run.code, 1);
    // Nothing may reach standard output before the file has been accepted, not even the first
    // question.
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    // The message has to be exactly one complete line: it ends in a line feed, and that line feed
    // is the only one.
    QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
    // Only the last part of the path is compared, so the check does not depend on how the message
    // writes the folders or their separators.
    QVERIFY2(err.contains(QFileInfo(path).fileName()), qPrintable(err));
}

void TestOrvikKb::answers_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("expected");

    // Two answers and Size - 2 zeros fill the table exactly. It is the counterpart to the row with
    // 10001 answers in usage_data(): this length must still be accepted.
    const QString fullTable = u"1,2"_s + QString(u",0"_s).repeated(AnswerTable::Size - 2);
    // clang-format off
    QTest::newRow("root, child, second root") << u"1,2"_s << RedSmall;
    QTest::newRow("blanks around entries")    << u" 1 , 2 "_s << RedSmall;
    // The colour is red, so the first rule adds 0.5 and its child is listed. The size is 1, so the
    // child's own condition fails and its 2 is not added, while the third rule fails as well. The
    // value stays 0.5, printed without the leading zero.
    QTest::newRow("child listed, own fails")  << u"1,1"_s
        << u"Выводы: \n 1. Цвет красный\n 2. Размер малый\n\nЗначение цели:  .5\n"
           u"ORVIK рекоммендует: "_s + pad(u"хорошо"_s) + u'\n';
    QTest::newRow("10000 entries")            << fullTable << RedSmall;
    // An empty value for --answers is valid and leaves both variables unanswered, unlike an empty
    // entry inside a list.
    QTest::newRow("empty list: unanswered")   << QString() << NotBig;
    QTest::newRow("explicit zeros")           << u"0,0"_s << NotBig;
    // Colour 2 fails the first rule and size 1 fails the other two, so nothing is listed and the
    // value is 0. The zeros at positions 3 and 4 have no variable but are accepted, since only an
    // answer other than 0 is superfluous there.
    QTest::newRow("zero value, extra zeros")  << u"2,1,0, 0"_s
        << u"Выводы: \n\nЗначение цели:  0\nORVIK рекоммендует: "_s + pad(u"нейтрально"_s) + u'\n';
    // clang-format on
}

void TestOrvikKb::answers()
{
    QFETCH(QString, answers);
    QFETCH(QString, expected);

    const KbRun run = RunKb({ u"consult"_s, m_tiny, u"--answers"_s, answers });
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QCOMPARE(run.err, QByteArray());
}

void TestOrvikKb::interactive_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // The output of a consultation in which each variable is asked once, in order, with no answer
    // stored yet.
    const QString both = question(1) + question(2);
    // clang-format off
    QTest::newRow("two answers")         << QByteArray("1\n2\n") << both + RedSmall;
    // The last line counts as an answer even when the input ends without a line feed.
    QTest::newRow("no final line end")   << QByteArray("1\n2") << both + RedSmall;
    // Blanks, tabs and the CR of a Windows line end are removed before the line is judged.
    QTest::newRow("blanks and CR")       << QByteArray(" 1 \r\n\t2\r\n") << both + RedSmall;
    // An empty line leaves the colour unanswered and moves on. The size 2 fulfils the child, but
    // its parent does not hold, so only the third rule is listed.
    QTest::newRow("empty line skips")    << QByteArray("\n2\n") << both + NotBig;
    // Three lines are refused, and each one brings the hint and the question again. Here 0 is
    // among them: --answers takes it for an unanswered variable, but at the prompt only an empty
    // line does that.
    QTest::newRow("wrong, asked again")  << QByteArray("4\nда\n0\n1\n2\n")
        << question(1) + retry(1) + question(1) + retry(1) + question(1) + retry(1) + both
           + RedSmall;
    // The 3 belongs to the empty third value of the size. The question comes back without a stored
    // answer, so the refused number was not kept.
    QTest::newRow("empty value refused") << QByteArray("1\n3\n2\n")
        << both + retry(2) + question(2) + RedSmall;
    // Going back shows the earlier answer 1, which the 2 then replaces. The first rule no longer
    // holds and takes its child with it, leaving only the third rule.
    QTest::newRow("- goes back")         << QByteArray("1\n-\n2\n2\n")
        << both + question(1, 1) + question(2) + NotBig;
    // There is no variable before the first one, so the same question is simply asked again. The
    // hint is not printed, because «-» is a valid entry even here.
    QTest::newRow("- at the first")      << QByteArray("-\n1\n2\n")
        << question(1) + both + RedSmall;
    // An empty line keeps an answer that is already stored. The colour stays 1, so the conclusions
    // are those of a consultation without the step back.
    QTest::newRow("back, empty keeps")   << QByteArray("1\n-\n\n2\n")
        << both + question(1, 1) + question(2) + RedSmall;
    // The size stays unanswered. The first rule adds 0.5, its child is listed without its weight,
    // and the third rule subtracts 1 because 0 is not 1: the value is -0.5.
    QTest::newRow("end after one")       << QByteArray("1\n")
        << both + u"Выводы: \n 1. Цвет красный\n 2. Размер малый\n 3. Размер не большой\n\n"
                  u"Значение цели: -.5\nORVIK рекоммендует: "_s + pad(u"плохо"_s) + u'\n';
    // The input ends at the second asking. The consultation then concludes with both variables
    // unanswered, and the question for the size does not appear.
    QTest::newRow("end while re-asking") << QByteArray("x\n")
        << question(1) + retry(1) + question(1) + NotBig;
    QTest::newRow("no input")            << QByteArray() << question(1) + NotBig;
    // The consultation ends with the last variable. Further lines are neither read as corrections
    // nor reported.
    QTest::newRow("lines left over")     << QByteArray("1\n2\n3\n3\n") << both + RedSmall;
    // clang-format on
}

// As typed on a terminal: a line that is no answer is asked again.
void TestOrvikKb::interactive()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);

    // The input is marked as coming from a terminal. The same lines through a pipe would end the
    // run at the first wrong one, as notAnAnswerFromAPipe() checks.
    const KbRun run = RunKb({ u"consult"_s, m_tiny }, input, {}, KbInput::Terminal);
    // Wrong lines do not affect the exit code, and the hints go to standard output together with
    // the questions, so standard error stays empty.
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QCOMPARE(run.err, QByteArray());
}

void TestOrvikKb::notAnAnswerFromAPipe_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out"); // the questions asked
    QTest::addColumn<QString>("answer"); // as the message quotes it
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("choices");

    const QString both = question(1) + question(2);
    // Ends in a comma and a blank because the message puts «-» right behind it, with no separator
    // of its own.
    const QString colour = u"1, 2 или 3, "_s;
    // clang-format off
    QTest::newRow("out of range")     << QByteArray("4\n") << question(1) << u"4"_s << u"цвет"_s
                                      << colour;
    // The message quotes the word without the blanks around it, as it was judged.
    QTest::newRow("a word")           << QByteArray(" да \n") << question(1) << u"да"_s
                                      << u"цвет"_s << colour;
    QTest::newRow("no answer's digit") << QByteArray("0\n") << question(1) << u"0"_s << u"цвет"_s
                                      << colour;
    // The first line is a good answer, so both questions appear. For the size the message offers
    // only 1 or 2, since the third value is empty.
    QTest::newRow("an empty value")   << QByteArray("1\n3\n") << both << u"3"_s << u"размер"_s
                                      << u"1 или 2, "_s;
    // The repeated question shows the stored 1, and the message must name the variable returned to
    // and not the one that was left.
    QTest::newRow("after going back") << QByteArray("1\n-\nx\n") << both + question(1, 1) << u"x"_s
                                      << u"цвет"_s << colour;
    // Of the 100 digits the message quotes the first 40 and an ellipsis, so a long line from
    // another program cannot flood the terminal.
    QTest::newRow("a long line, cut") << QByteArray(100, '7') + '\n' << question(1)
                                      << QString(40, u'7') + u'…' << u"цвет"_s << colour;
    // clang-format on
}

// "yes x | orvik-kb consult" asked again for ever: the same wrong line came back each time.
void TestOrvikKb::notAnAnswerFromAPipe()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QFETCH(QString, answer);
    QFETCH(QString, variable);
    QFETCH(QString, choices);

    // A thousand copies leave plenty of lines behind the wrong one. If the tool asked again
    // instead of stopping, the extra questions would appear in the output and the comparison below
    // would fail.
    const KbRun run = RunKb({ u"consult"_s, m_tiny }, input.repeated(1000));
    QCOMPARE(run.code, 1);
    QCOMPARE(QString::fromUtf8(run.out), out);
    // The three texts are inserted by one call of arg(), which fills the markers together. A
    // marker inside an inserted text would therefore not be replaced in turn.
    QCOMPARE(QString::fromUtf8(run.err),
             u"orvik-kb: ответ «%1» не подходит к переменной «%2» (можно ввести %3«-» или пустую "
             u"строку); ввод идёт не с терминала, поэтому консультация прервана.\n"_s.arg(
                 answer, variable, choices));
}

void TestOrvikKb::answerLineBound_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out"); // the whole output of a completed run, or the questions

    // 4095 blanks and one digit make 4096 bytes, the longest line accepted. Without the blanks it
    // is the plain answer 1, so only the length decides the outcome.
    const QByteArray longest = QByteArray(4095, ' ') + '1';
    const QString both = question(1) + question(2);
    // clang-format off
    QTest::newRow("4096 bytes")                << longest + "\n2\n" << both + RedSmall;
    // With its CR the line has 4097 bytes before the line feed and is still accepted: the line end
    // does not count towards the limit.
    QTest::newRow("4096 bytes and CR LF")      << longest + "\r\n2\r\n" << both + RedSmall;
    // Here the end of the input closes the line, so the limit has to be judged without a line feed
    // to mark the end.
    QTest::newRow("4096 bytes, input ends")    << u"1\n"_s.toUtf8() + QByteArray(4095, ' ') + '2'
                                               << both + RedSmall;
    // One more blank makes 4097 bytes. The line is refused although the answer in it would be
    // valid, and the run ends after the first question.
    QTest::newRow("4097 bytes")                << ' ' + longest + "\n2\n" << question(1);
    // The limit applies to each line separately. The first answer is accepted, so both questions
    // stand in the output before the run stops.
    QTest::newRow("second answer too long")    << "1\n" + QByteArray(5000, '2') + '\n' << both;
    // Read whole, a line without an end (such as /dev/zero) took all the memory.
    QTest::newRow("no line end at all")        << QByteArray(100'000, '\0') << question(1);
    // clang-format on
}

void TestOrvikKb::answerLineBound()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, out);

    const KbRun run = RunKb({ u"consult"_s, m_tiny }, input);
    QCOMPARE(QString::fromUtf8(run.out), out);
    // The expected output also tells which outcome is meant: one that ends in the conclusions
    // belongs to a completed run, one that ends in a question to a refused line. A new row must
    // follow the same pattern.
    if (out.endsWith(RedSmall)) {
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, QByteArray());
    } else {
        QCOMPARE(run.code, 1);
        QCOMPARE(QString::fromUtf8(run.err),
                 u"orvik-kb: строка ввода длиннее 4096 байт — это не ответ; консультация "
                 u"прервана.\n"_s);
    }
}

void TestOrvikKb::pipedEqualsAnswers_data()
{
    QTest::addColumn<QList<int>>("answers");

    // The lists cover no answer at all, fewer answers than variables, a skipped first variable and
    // both variables answered. All of them have to be valid, since both runs are expected to end
    // with code 0.
    for (const QList<int> &answers :
         QList<QList<int>> { {}, { 3 }, { 1, 2 }, { 0, 2 }, { 2, 2 } }) {
        QStringList names;
        for (int a : answers)
            names.append(QString::number(a));
        // The row is named after its answers, for example [1,2], and the brackets keep the name of
        // the empty list visible as [].
        QTest::addRow("[%s]", qPrintable(names.join(u','))) << answers;
    }
}

void TestOrvikKb::pipedEqualsAnswers()
{
    QFETCH(QList<int>, answers);

    QStringList list;
    QByteArray input;
    for (int a : answers) {
        list.append(QString::number(a));
        // A skipped variable is written as 0 in the list but as an empty line in the input,
        // because the consultation refuses a typed 0.
        input += a == 0 ? QByteArray("\n") : QByteArray::number(a) + '\n';
    }
    // Both runs get the same answers, once as an option and once as lines. With no answers the
    // option gets an empty value and the input is empty.
    const KbRun direct = RunKb({ u"consult"_s, m_tiny, u"--answers"_s, list.join(u',') });
    const KbRun piped = RunKb({ u"consult"_s, m_tiny }, input);
    QCOMPARE(direct.code, 0);
    QCOMPARE(piped.code, 0);

    // Every line is answered, so the questions come once each; end of input stops the asking.
    QString questions;
    // One question more than there are answers is asked, but never more than the two variables: no
    // answers give one question, one answer gives two, and two answers still give two. The
    // explicit type is needed because size() and the literal 2 differ in type.
    for (int p = 1; p <= std::min<qsizetype>(answers.size() + 1, 2); ++p)
        questions += question(p);
    // Apart from the questions in front, the two outputs must agree byte for byte, so both ways of
    // answering have to lead to the same conclusions.
    QCOMPARE(QString::fromUtf8(piped.out), questions + QString::fromUtf8(direct.out));
}

void TestOrvikKb::example_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("expected");

    // Builds the last line of the output, which is padded with blanks like the recommendation of
    // the tiny base.
    const auto verdict = [](const QString &comment) -> QString {
        return u"ORVIK рекоммендует: "_s + pad(comment) + u'\n';
    };
    // clang-format off
    QTest::newRow("ready") << u"1,1,1"_s
        << u"Выводы: \n 1. Аккумулятор заряжен\n 2. Стартер провернёт двигатель\n\n"
           u"Значение цели:  1\n"_s + verdict(u"Автомобиль готов к поездке"_s);
    // The empty tank and the flat tyres subtract 1 each. The weak battery adds nothing, so the
    // value is -2 and the lowest recommendation follows.
    QTest::newRow("not ready") << u"2,3,3"_s
        << u"Выводы: \n 1. Бак пуст: сначала заправьтесь\n 2. Шины спущены: подкачайте их\n"
           u"\nЗначение цели: -2\n"_s + verdict(u"Ехать нельзя: сначала устраните неисправности"_s);
    // With a weak battery the first rule fails, and its child is not listed although there is
    // fuel. Fuel and tyres are in order, so nothing is subtracted either, and the value 0 gives
    // the middle recommendation.
    QTest::newRow("unclear") << u"2,1,1"_s
        << u"Выводы: \n\nЗначение цели:  0\n"_s
           + verdict(u"Перед поездкой нужна проверка в мастерской"_s);
    // clang-format on
}

void TestOrvikKb::example()
{
    QFETCH(QString, answers);
    QFETCH(QString, expected);

    // ORVIK_EXAMPLES is joined to the file name by the preprocessor, so the build has to define it
    // as a string literal.
    const KbRun run = RunKb(
        { u"consult"_s, QStringLiteral(ORVIK_EXAMPLES "/car.exs"), u"--answers"_s, answers });
    // Standard error is compared before the exit code, because the first failing comparison ends
    // the test: the report then shows the tool's message and not just a number.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected);
}

void TestOrvikKb::why_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected"); // the whole of stdout
    QTest::addColumn<QString>("error"); // in the message on stderr

    const QString car = QStringLiteral(ORVIK_EXAMPLES "/car.exs");
    // clang-format off
    QTest::newRow("car, not ready") << car << u"2,3,3"_s << 0 << u"Выводы: \n"
        u" 1. Бак пуст: сначала заправьтесь\n"
        u" 2. Шины спущены: подкачайте их\n"
        u"\n"
        u"Значение цели: -2\n"
        u"ORVIK рекоммендует: Ехать нельзя: сначала устраните неисправности     \n"
        u"\n"
        u"Пояснение: правило за правилом.\n"
        u"1. «Питание», родитель «нет»\n"
        u"   условие не выполнено: переменная 1 «аккумулятор», ответ 2 («02.слабый»); «заряжен» — значение 1; знак «=» требует ответа 1\n"
        u"   вес «0.5» — число 0.5\n"
        u"   не выведено: правило верхнего уровня выводится, только когда выполнено его условие\n"
        u"2. «Запуск», родитель «Питание»\n"
        u"   условие не выполнено: переменная 2 «топливо», ответ 3 («03.на нуле»); «на нуле» — значение 3; знак «<>» требует ответа, отличного от 3\n"
        u"   вес «0.5» — число 0.5\n"
        u"   не выведено: ни одно правило с именем «Питание» не выполнено\n"
        u"3. «Топливо», родитель «нет»\n"
        u"   условие выполнено: переменная 2 «топливо», ответ 3 («03.на нуле»); «на нуле» — значение 3; знак «=» требует ответа 3\n"
        u"   вес «-1» — число -1\n"
        u"   выведено 1 раз:\n"
        u"     вывод 1: вес прибавлен, значение цели -1\n"
        u"4. «Колёса», родитель «нет»\n"
        u"   условие выполнено: переменная 3 «шины», ответ 3 («03.спущены»); «спущены» — значение 3; знак «=» требует ответа 3\n"
        u"   вес «-1» — число -1\n"
        u"   выведено 1 раз:\n"
        u"     вывод 2: вес прибавлен, значение цели -2\n"
        u"Итог: значение цели -2 в диапазоне [-10; -0.1], рекомендация «Ехать нельзя: сначала устраните неисправности».\n"_s
        << QString();
    // clang-format on

    // 20 holding rules «p» and 20 children of «p» with a long explanation: the conclusions are
    // refused, and the explanation still tells why.
    ES big;
    // Only the variables and the goal texts are wanted. The rules are cleared at once and replaced
    // by the forty below.
    fillTiny(big, true);
    big.RuleList.clear();
    // Each of the 20 children is listed under each of the 20 rules named «p», which makes 400
    // copies. At a 300th of the limit apiece they come to about 4/3 of it, so the conclusions are
    // refused while the file itself stays small.
    const QString longExplanation(MaxConclusionsLength / 300, u'x');
    // The two kinds alternate, so turn i adds rules 2i + 1 and 2i + 2. A child belongs to every
    // rule of its parent's name, including those that come later in the list.
    for (int i = 0; i < 20; ++i) {
        AddRule(big.RuleList, u"p"_s, u"(цвет) = (красный) [1]"_s, u"P"_s, u"нет"_s);
        AddRule(big.RuleList, u"c"_s, u"(цвет) = (красный) [1]"_s, longExplanation, u"p"_s);
    }
    const QString many = save(u"many.exs"_s, SessionBytes(big));
    // Begins with the explanation and has no conclusions in front, since the text of refused
    // conclusions is not printed even in part.
    QString refused = u"Пояснение: правило за правилом.\n"_s;
    for (int i = 0; i < 20; ++i) {
        // Parents and children share one condition and one weight, so this part is the same for
        // both. Only the name line and the number of listings differ.
        const QString holds = u"   условие выполнено: переменная 1 «цвет», ответ 1 («01.красный»); "
                              u"«красный» — значение 1; знак «=» требует ответа 1\n"
                              u"   вес «1» — число 1\n"_s;
        refused += u"%1. «p», родитель «нет»\n"_s.arg(2 * i + 1) + holds
            + u"   выведено 1 раз (текст выводов не строится)\n"_s;
        refused += u"%1. «c», родитель «p»\n"_s.arg(2 * i + 2) + holds
            + u"   выведено 20 раз — по разу под каждым выполненным правилом с именем «p» "
              u"(текст выводов не строится)\n"_s;
    }
    refused += u"Итог: выводов слишком много, их текст не строится, значения цели и рекомендации "
               u"нет.\n"_s;
    // The refusal gives exit code 1 and a message on standard error, but the whole explanation
    // must still reach standard output.
    QTest::newRow("refused conclusions")
        << many << u"1"_s << 1 << refused << u"Выводов слишком много"_s;
}

void TestOrvikKb::why()
{
    QFETCH(QString, file);
    QFETCH(QString, answers);
    QFETCH(int, code);
    QFETCH(QString, expected);
    QFETCH(QString, error);

    const KbTextRun run = RunKbText({ u"consult"_s, file, u"--answers"_s, answers, u"--why"_s });
    QCOMPARE(run.code, code);
    QCOMPARE(run.out, expected);
    // An empty text is contained in any other, so the next check alone would accept an unexpected
    // message. This one demands a message exactly when the row names one.
    QCOMPARE(run.err.isEmpty(), error.isEmpty());
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

void TestOrvikKb::whyReading_data()
{
    QTest::addColumn<QString>("condition"); // of the one rule
    QTest::addColumn<QString>("explanation"); // of that rule, written without quotes
    QTest::addColumn<QStringList>("expected"); // the lines about the reading, in order

    // An empty line stands for a condition that is read just as written, and then no remark at all
    // is expected. Otherwise exactly one remark must appear.
    const auto row = [](const char *name, const QString &condition, const QString &line) {
        QTest::newRow(name) << condition << u"Пояснение"_s
                            << (line.isEmpty() ? QStringList() : QStringList { line });
    };
    // clang-format off
    row("read as written", u"(цвет глаз) = (карие) [1]"_s, {});
    // The name «цвет» is also part of «цвет глаз», and the last variable whose name contains the
    // text is taken. The rule therefore compares the answer of variable 2.
    row("name of an earlier variable", u"(цвет) = (карие) [1]"_s,
        u"   чтение условия: «цвет» — имя переменной 1, но оно входит и в имя более поздней переменной 2 «цвет глаз», и читается её ответ, а не ответ переменной 1"_s);
    // The blank in front of the bracket is enough: the condition no longer begins with «(», so the
    // name A is not read and the last variable, B, takes its place.
    row("no bracket", u" (A) = (да) [1]"_s,
        u"   чтение условия: условие начинается не с «(», поэтому имя переменной не читается, и читается ответ последней переменной с непустым именем, 4 «B»"_s);
    row("value of another variable", u"(цвет глаз) = (красный) [1]"_s,
        u"   чтение условия: «красный» нет среди значений переменной 2 «цвет глаз»; последним его содержит значение «01.красный» переменной 1 «цвет», и ответ сравнивается с номером этого значения, 1"_s);
    // Both A and B have the value «да», as number 1 and as number 2. The last one found counts, so
    // the answer of A is compared with 2 although its own «да» is number 1.
    row("own value, a later one found", u"(A) = (да) [1]"_s,
        u"   чтение условия: «да» есть в значении «да» (номер 1) переменной 3 «A», но последним его содержит значение «да» переменной 4 «B», и ответ сравнивается с номером этого значения, 2"_s);
    row("!= as =", u"(цвет глаз) != (карие) [1]"_s,
        u"   чтение условия: «!=» читается как «=», потому что «не равно» пишется только «<>»: условие выполняется, когда ответ равен значению"_s);
    row(">= as =", u"(цвет глаз) >= (карие) [1]"_s,
        u"   чтение условия: знаки «<» и «>» вне скобок не сравнивают и пропускаются, поэтому «>=» или «<=» читается как «=»"_s);
    // The lone «=» stands behind the weight, outside the condition proper, and still replaces the
    // «<>» found before it.
    row("both, the last counts", u"(цвет глаз) <> (карие) [1] ="_s,
        u"   чтение условия: в условии есть и «=», и «<>», а действует последний найденный, «=»"_s);
    row("> alone is none", u"(цвет глаз) > (карие) [1]"_s,
        u"   чтение условия: одиночные «<» и «>» знаком не считаются, поэтому знака нет"_s);
    // The comma produces two remarks, one for the whole file and one at the rule it stands in. The
    // line number in both depends on the base that whyReading() builds, so a change there changes
    // this text too.
    QTest::newRow("comma split") << u"(цвет глаз) = (карие) [1]"_s << u"Карие, светлые"_s << QStringList {
        u"Файл прочитан так, как его читает программа: в объяснении правила «р» (строка 27) стоит запятая, а она разделяет поля файла: программа читает «Карие» как объяснение правила 1, «светлые» как имя родителя правила 1; каждая следующая запись сдвигается. Пояснение следует этому чтению, а не тому, что задумано в файле."_s,
        u"   чтение файла: в объяснении правила «р» (строка 27) стоит запятая, а она разделяет поля файла: программа читает «Карие» как объяснение правила 1, «светлые» как имя родителя правила 1, и каждая следующая запись сдвигается; пояснение следует чтению программы"_s };
    // clang-format on
}

// Where the program reads a condition or a file otherwise than it is written, --why says so.
void TestOrvikKb::whyReading()
{
    QFETCH(QString, condition);
    QFETCH(QString, explanation);
    QFETCH(QStringList, expected);

    ES es;
    es.SessionName = u"Чтение"_s;
    // The four variables are chosen so that texts overlap: the first name is contained in the
    // second, and A and B have the same two values in opposite order. Without these overlaps
    // several rows would have nothing to report.
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es.VarList, u"цвет глаз"_s, u"01.карие"_s, u"02.голубые"_s, QString());
    AddVar(es.VarList, u"A"_s, u"да"_s, u"нет"_s, QString());
    AddVar(es.VarList, u"B"_s, u"нет"_s, u"да"_s, QString());
    AddRule(es.RuleList, u"р"_s, condition, explanation, u"нет"_s);
    // The file is written properly first and then altered as bytes, since the normal way of saving
    // puts quotes around such a text.
    QByteArray bytes = SessionBytes(es);
    // As a writer that knows no quotes leaves a text that holds a comma.
    bytes.replace(sessionfile::EncodedText(u'"' + explanation + u'"'),
                  sessionfile::EncodedText(explanation));
    // Not named after the row: Windows allows no '>' in a file name.
    const QString file = save(u"reading.exs"_s, bytes);

    // Each of the four variables gets the answer 1. The rows check how a condition is read, so
    // whether the rule then holds does not matter here.
    const KbTextRun run
        = RunKbText({ u"consult"_s, file, u"--answers"_s, u"1,1,1,1"_s, u"--why"_s });
    QCOMPARE(run.code, 0);
    // Picks out the remarks by how their lines begin, including the indentation of three blanks,
    // and keeps their order. A row thus fails for a remark too many as well as for one too few,
    // while the rest of the explanation is left to why().
    QStringList reading;
    for (const QString &line : run.out.split(u'\n')) {
        if (line.startsWith(u"   чтение"_s) || line.startsWith(u"Файл прочитан"_s))
            reading << line;
    }
    QCOMPARE(reading, expected);
}

// --what-if follows the conclusions and the explanation with the fewest changed answers that
// give each other recommendation.
void TestOrvikKb::whatIf()
{
    const QString car = QStringLiteral(ORVIK_EXAMPLES "/car.exs");
    // These two runs provide the text that must come before the part under test, so that the check
    // does not repeat the conclusions and the explanation here.
    const KbTextRun plain = RunKbText({ u"consult"_s, car, u"--answers"_s, u"2,3,3"_s });
    const KbTextRun why = RunKbText({ u"consult"_s, car, u"--answers"_s, u"2,3,3"_s, u"--why"_s });
    // The value -2 comes from fuel and tyres. A charged battery and some fuel give 0.5 + 0.5 - 1 =
    // 0, and fuel with sound tyres also gives 0. A value above 0.1 would need all three answers
    // changed, which is more than the two that are tried.
    const QString whatIf
        = u"\nЧто изменило бы рекомендацию:\n"
          u"Сейчас: значение цели -2, рекомендация «Ехать нельзя: сначала устраните "
          u"неисправности».\n"
          u"Рекомендация «Перед поездкой нужна проверка в мастерской» (значение цели в (-0.1; "
          u"0.1]): одного изменённого ответа мало, нужны два, например:\n"
          u"   1. «аккумулятор»: «01.заряжен» вместо «02.слабый»; 2. «топливо»: «01.полный бак» "
          u"вместо «03.на нуле» — значение цели 0\n"
          u"   1. «аккумулятор»: «01.заряжен» вместо «02.слабый»; 2. «топливо»: «02.четверть "
          u"бака» вместо «03.на нуле» — значение цели 0\n"
          u"   2. «топливо»: «01.полный бак» вместо «03.на нуле»; 3. «шины»: «01.в норме» "
          u"вместо «03.спущены» — значение цели 0\n"
          u"Рекомендация «Автомобиль готов к поездке» (значение цели в (0.1; 10]): не "
          u"получается ни с одним, ни с двумя изменёнными ответами.\n"_s;
    // Runs with and without --why. The changed answers must come last in both cases, even though
    // --why is given after --what-if on the command line.
    for (const bool explained : { false, true }) {
        QStringList arguments { u"consult"_s, car, u"--answers"_s, u"2,3,3"_s, u"--what-if"_s };
        if (explained)
            arguments << u"--why"_s;
        const KbTextRun run = RunKbText(arguments);
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, (explained ? why : plain).out + whatIf);
        QVERIFY(run.err.isEmpty());
    }
}

// The shipped example is what a newcomer runs first: it must check clean and keep its cases.
void TestOrvikKb::exampleIsCleanAndItsCasesPass()
{
    const QString base = QStringLiteral(ORVIK_EXAMPLES "/car.exs");
    const KbRun check = RunKb({ u"check"_s, base });
    // The text is compared before the exit code, so a failure shows the remarks that were found.
    QCOMPARE(QString::fromUtf8(check.out), u"Замечаний нет.\n"_s);
    QCOMPARE(check.code, 0);
    const KbRun cases = RunKb({ u"test"_s, base, QStringLiteral(ORVIK_EXAMPLES "/car.cases") });
    // The output is attached to the failure, since it tells which case did not pass.
    QVERIFY2(cases.code == 0, cases.out.constData());
    // The closing line holds the number of cases, so a case added to car.cases or removed from it
    // has to be counted here as well.
    QVERIFY(cases.out.endsWith("Пройдено: 3, не пройдено: 0.\n"));
}

void TestOrvikKb::executable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("expected"); // the whole of stdout

    const QString missing = m_dir.filePath(u"missing.exs"_s);
    // Unassigned goal comments are 50 NUL characters and reach stdout as 50 zero bytes.
    const QByteArray nulComments = "Выводы: \n 1. Цвет красный\n 2. Размер малый\n"
                                   " 3. Размер не большой\n\nЗначение цели:  1.5\n"
                                   "ORVIK рекоммендует: "
        + QByteArray(50, '\0') + '\n';
    // Piped questions are printed just as on a terminal, followed by the conclusions.
    const QByteArray asked = (question(1) + question(2) + RedSmall).toUtf8();
    // clang-format off
    QTest::newRow("answers")         << QStringList { u"consult"_s, m_tiny, u"--answers=1,2"_s }
                                     << QByteArray() << 0 << RedSmall.toUtf8();
    // Compares the raw bytes, zeros included: the output may neither stop at the first zero byte
    // nor replace the zeros by blanks.
    QTest::newRow("NUL comments")    << QStringList { u"consult"_s, m_blank, u"--answers=1,2"_s }
                                     << QByteArray() << 0 << nulComments;
    QTest::newRow("piped answers")   << QStringList { u"consult"_s, m_tiny }
                                     << QByteArray("1\r\n2\r\n") << 0 << asked;
    // An answer is waiting on the input, but the file is judged first, so no question may appear.
    QTest::newRow("unreadable file") << QStringList { u"consult"_s, missing }
                                     << QByteArray("1\n") << 1 << QByteArray();
    // Standard input is a pipe here, as in "yes x | orvik-kb consult".
    QTest::newRow("wrong piped answer") << QStringList { u"consult"_s, m_tiny }
                                     << QByteArray("x\n").repeated(10000) << 1
                                     << question(1).toUtf8();
    QTest::newRow("--version")       << QStringList { u"--version"_s } << QByteArray() << 0
                                     << QByteArray("orvik-kb " ORVIK_VERSION "\n");
    // Standard output stays empty for a wrong command line, so a program that reads it from a pipe
    // does not take the usage text for a result.
    QTest::newRow("no subcommand")   << QStringList {} << QByteArray() << 2 << QByteArray();
    // clang-format on
}

void TestOrvikKb::executable()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, expected);

    // Starts the built program as a process of its own, so the exit code and the bytes of both
    // streams are those that a shell or a script would get.
    QProcess process;
    process.start(QStringLiteral(ORVIK_KB_EXECUTABLE), arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    process.write(input);
    // Closes the input once the pending bytes are written, which gives the program its end of
    // input. Otherwise a run that reads on would wait for more, and waitForFinished() would time
    // out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), code);
    QCOMPARE(process.readAllStandardOutput(), expected);
    const QByteArray err = process.readAllStandardError();
    // Ties the two together in both directions: a successful run is silent on standard error, and
    // an unsuccessful one has to say something there.
    QCOMPARE(err.isEmpty(), code == 0);
    // Messages end in a plain line feed on each platform, also where text mode would turn it into
    // CR LF.
    QVERIFY(!err.contains('\r'));
}

// Output redirected to a full disk was lost while the tool exited 0.
void TestOrvikKb::fullStandardOutput()
{
    // /dev/full is a device of some Unix systems on which every write fails for lack of space.
    // Elsewhere the test cannot create that condition and is skipped.
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("this system has no /dev/full");
    QProcess process;
    // The redirection has to be set before start(), because the process takes over its streams
    // when it is created.
    process.setStandardOutputFile(u"/dev/full"_s);
    process.start(QStringLiteral(ORVIK_KB_EXECUTABLE),
                  { u"consult"_s, m_tiny, u"--answers=1,2"_s });
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // The consultation itself succeeds, so the code 1 can only come from the output that could not
    // be written.
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             u"orvik-kb: не удалось записать вывод: нет места на диске.\n"_s);
}

void TestOrvikKb::placeMarkersInUserText_data()
{
    QTest::addColumn<QStringList>("arguments"); // {dir} stands for a folder named "%1%2"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected"); // a line of stdout (code 0 or 1) or stderr (code 2)

    // The markers in these names are literal text. A message built by one arg() after another
    // would fill them in, so {dir} and the rest are put in with replace(), here and in the test.
    const QString kb = u"{dir}/%1%2.exs"_s;
    const QString linkRefused = u"на месте файла стоит символическая ссылка, а через ссылку "
                                u"программа не пишет, чтобы не изменить файл в другом месте"_s;
    // A case named "%1%2" once came out as «1%2», the line of the first one as «%2».
    QTest::newRow("case name")
        << QStringList { u"test"_s, kb, u"{dir}/twice%1.cases"_s } << 2
        << u"orvik-kb: Файл случаев «{dir}/twice%1.cases», строка 3: случай «%1%2» уже есть в "
           u"строке 1; дайте случаю своё имя."_s;
    // The parent «%2» names no rule, so this rule can never be listed. Name and parent stand in
    // one message, which shows whether the one disturbs the other.
    QTest::newRow("rule name") << QStringList { u"check"_s, kb } << 1
                               << u"{dir}/%1%2.exs:17: ошибка: Правило «%1%2» не попадает в "
                                  u"выводы ни при одном наборе ответов: его родитель «%2» — не "
                                  u"имя правила; укажите «нет» или имя правила выше. (следствие "
                                  u"замечания к строке 20)"_s;
    // The one variable has three values and may be left unanswered, which makes the 4 answer sets.
    // The first rule gives -0.5 at most once and the second is never listed, so no set gets above
    // 0.
    QTest::newRow("goal comment") << QStringList { u"check"_s, kb } << 1
                                  << u"{dir}/%1%2.exs:4: предупреждение: Рекомендацию «%1 хорошо "
                                     u"%2» (значение цели больше 0.1, до 10) не получает ни один "
                                     u"набор ответов (проверены все 4): проверьте веса правил."_s;
    QTest::newRow("recorded cases")
        << QStringList { u"test"_s, u"--record"_s, kb, u"{dir}/ok%1.cases"_s } << 0
        << u"Записаны итоги случаев (1) как ожидаемые в "
           u"«{dir}/ok%1.cases»; изменились ожидания случаев: 1."_s;
    QTest::newRow("cases not written")
        << QStringList { u"test"_s, u"--record"_s, kb, u"{dir}/link%1.cases"_s } << 1
        << u"orvik-kb: не удалось записать файл случаев «{dir}/link%1.cases»: "_s + linkRefused
            + u". Файл случаев не изменён."_s;
    // The folder «нет%1» is not created, so both the path and its folder have to appear in the
    // message unchanged.
    QTest::newRow("table not made")
        << QStringList { u"explore"_s, kb, u"--table"_s, u"{dir}/нет%1/%2.csv"_s } << 1
        << u"orvik-kb: не удалось создать таблицу «{dir}/нет%1/%2.csv»: папка «{dir}/нет%1» не "
           u"существует."_s;
    // The table would replace the knowledge base it is made from. This is refused as a wrong
    // command line, with code 2, and not as a failed write.
    QTest::newRow("table over the base")
        << QStringList { u"explore"_s, kb, u"--table"_s, u"{dir}/%1%2.exs"_s } << 2
        << u"orvik-kb: таблица «{dir}/%1%2.exs» — это файл базы знаний «{dir}/%1%2.exs»: "
           u"таблица записалась бы на место базы. Укажите для таблицы другой файл."_s;
    // The word save only selects the branch in the test that calls SaveSession() directly. The
    // code of this row is not compared.
    QTest::newRow("session not saved")
        << QStringList { u"save"_s, u"{dir}/нет%1/%2.exs"_s } << 1
        << u"Не удалось сохранить файл «{dir}/нет%1/%2.exs»: папка «{dir}/нет%1» не "
           u"существует."_s;
}

void TestOrvikKb::placeMarkersInUserText()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, expected);

    // Each row gets a folder of its own, because the --record rows write to the case files and
    // must not change them for the next row.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString dir = root.filePath(u"%1%2"_s);
    QVERIFY(QDir().mkdir(dir));
    ES es;
    es.SessionName = u"%1 и %2"_s;
    es.GoalPlus.assign(u"%1 хорошо %2"_s);
    es.GoalZero.assign(u"нейтрально"_s);
    es.GoalMinus.assign(u"плохо"_s);
    AddVar(es.VarList, u"цвет %1"_s, u"01.красный %2"_s, u"02.зелёный"_s, u"03.синий"_s);
    // The only rule that can be listed. Its weight is negative, so the positive recommendation
    // stays out of reach, as the goal comment row expects.
    AddRule(es.RuleList, u"р1"_s, u"(цвет %1)  =  (красный)  [-0.5]"_s, u"Красный %1"_s, u"нет"_s);
    // Its parent names no rule, so no answer set lists it.
    AddRule(es.RuleList, u"%1%2"_s, u"(цвет %1)  =  (синий)  [-1]"_s, u"Синий %2"_s, u"%2"_s);
    QVERIFY(SaveSession(es, dir + u"/%1%2.exs"_s).ok);
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir + u'/' + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(u"twice%1.cases"_s, "случай: %1%2\nответы: 1\nслучай: %1%2\nответы: 2\n"));
    QVERIFY(write(u"ok%1.cases"_s, "случай: %1 и %2\nответы: 3\n"));
    // The target of the symbolic link. It is a valid case file, so reading through the link works
    // and only the writing is refused.
    QVERIFY(write(u"outside.cases"_s, "случай: %1 и %2\nответы: 3\n"));
    // The link is tried for all rows, but a system that cannot make one skips only the row that
    // needs it. The view compares the characters of the tag and not the two pointers.
    if (!MakeSymbolicLink(dir + u"/outside.cases"_s, dir + u"/link%1.cases"_s)
        && QByteArrayView(QTest::currentDataTag()) == "cases not written") {
        QSKIP("this system makes no symbolic links");
    }

    // The placeholder is filled in only now, because the data function runs before the folder
    // exists. The arguments keep forward slashes, while the expected message gets the folder in
    // the spelling of the platform.
    for (QString &argument : arguments)
        argument.replace(u"{dir}"_s, dir);
    expected.replace(u"{dir}"_s, QDir::toNativeSeparators(dir));
    // Saving is checked without the command-line tool, so the error text comes straight from the
    // report and has no program name in front.
    if (arguments.first() == u"save"_s) {
        const SaveReport report = SaveSession(es, arguments.at(1));
        QCOMPARE(report.error, expected.replace(u'/', QDir::separator()));
        return;
    }
    const KbTextRun run = RunKbText(arguments);
    QCOMPARE(run.code, code);
    // Takes standard error for a wrong command line or whenever something was written there, and
    // standard output otherwise. The findings of check are read from standard output although
    // their exit code is 1.
    QStringList lines = (code == 2 || !run.err.isEmpty() ? run.err : run.out).split(u'\n');
#ifdef Q_OS_WIN
    // Some messages name a path as it was given, others in Windows' spelling.
    for (QString &line : lines)
        line.replace(u'\\', u'/');
    expected.replace(u'\\', u'/');
#endif
    // The list is searched for an equal element, so the expected text must be a complete line. A
    // marker replaced anywhere in it makes the row fail.
    QVERIFY2(lines.contains(expected), qPrintable(run.out + run.err));
}

void TestOrvikKb::english_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // what stdout begins with
    QTest::addColumn<QString>("err");

    // A wrong command line for consult is answered with the message and this line, so the rows
    // concerned share it.
    const QString consultUsage
        = u"Usage: orvik-kb consult FILE.exs [--answers LIST] [--why] [--what-if]\n"_s;
    // clang-format off
    QTest::newRow("--help")          << QStringList { u"--help"_s } << QByteArray() << 0
                                     << u"Usage: orvik-kb COMMAND [OPTIONS...]  (the commands: "
                                        u"orvik-kb --help)\nCommand-line tool for Orvik's "
                                        u"knowledge bases (.exs files).\n\nCommands:\n"
                                        u"  consult  consultation: questions, then the "
                                        u"conclusions and the recommendation\n"_s << QString();
    // The help rows stop after the first words of the description. They show that the language and
    // the right command were chosen and leave room for changes further down.
    QTest::newRow("check --help")    << QStringList { u"check"_s, u"--help"_s } << QByteArray()
                                     << 0 << u"Usage: orvik-kb check FILE.exs... "
                                             u"[--format text|json|csv]\nChecks"_s << QString();
    QTest::newRow("test --help")     << QStringList { u"test"_s, u"--help"_s } << QByteArray()
                                     << 0 << u"Usage: orvik-kb test [--record] [--coverage] FILE.exs CASES\n"
                                             u"Runs"_s << QString();
    QTest::newRow("explore --help")  << QStringList { u"explore"_s, u"--help"_s } << QByteArray()
                                     << 0 << u"Usage: orvik-kb explore FILE.exs [--answered] "
                                             u"[--limit N] [--seed S] [--table TABLE.csv]\n"
                                             u"Consults"_s << QString();
    QTest::newRow("tree --help")     << QStringList { u"tree"_s, u"--help"_s } << QByteArray()
                                     << 0 << u"Usage: orvik-kb tree FILE.exs "
                                             u"[--format text|dot]\nThe goal tree"_s << QString();
    QTest::newRow("no file")         << QStringList { u"consult"_s } << QByteArray() << 2
                                     << QString()
                                     << u"orvik-kb: no knowledge base file given.\n"_s
                                            + consultUsage;
    QTest::newRow("option twice")    << QStringList { u"consult"_s, u"f.exs"_s, u"--why"_s,
                                                      u"--why"_s } << QByteArray() << 2
                                     << QString()
                                     << u"orvik-kb: --why is given twice.\n"_s + consultUsage;
    // No subcommand is known here, so the general usage line follows and not that of consult.
    QTest::newRow("unknown command") << QStringList { u"frobnicate"_s } << QByteArray() << 2
                                     << QString()
                                     << u"orvik-kb: unknown command \"frobnicate\".\n"
                                        u"Usage: orvik-kb COMMAND [OPTIONS...]  (the commands: "
                                        u"orvik-kb --help)\n"_s;
    // Only the tool's own words are in English. The name and the values of the variable come from
    // the knowledge base and stay as they are.
    QTest::newRow("a question")      << QStringList { u"consult"_s, u"TINY"_s } << QByteArray("4\n")
                                     << 1 << u" 1 of  2\nChoose a value for the variable: цвет\n"
                                             u"1. 01.красный\n2. 02.зелёный\n3. 03.синий\n"_s
                                     << u"orvik-kb: the answer \"4\" does not fit the variable "
                                        u"\"цвет\" (you may type 1, 2 or 3, \"-\" or an empty "
                                        u"line); the input is not a terminal, so the consultation "
                                        u"has stopped.\n"_s;
    // clang-format on
}

// The texts that an English locale gets, a few of each kind: help, a wrong command line, a
// consultation's question and message.
void TestOrvikKb::english()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // Puts the path of the tiny base in place of the word TINY. The replacement also works inside
    // an argument, so no other argument may contain that word.
    arguments.replaceInStrings(u"TINY"_s, m_tiny);
    // A named object, so it lives until the function returns and not just to the end of this
    // statement. It has to come before the run whose texts are compared.
    const EnglishTexts english;
    QVERIFY(english.installed());
    const KbTextRun run = RunKbText(arguments, input);
    QCOMPARE(run.code, code);
    // Every text starts with the empty one, so an empty expectation needs an exact comparison.
    // Otherwise output that should not be there would go unnoticed.
    if (out.isEmpty())
        QCOMPARE(run.out, QString());
    else
        QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    QCOMPARE(run.err, err);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOrvikKb)
#include "tst_orvikkb.moc"
