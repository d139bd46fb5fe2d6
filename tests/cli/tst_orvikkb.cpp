// SPDX-License-Identifier: MIT
#include "KbRun.h"
#include "cli/KbTool.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

QString pad(const QString &text)
{
    return text.leftJustified(50);
}

const QString Retry = u"Введите 1, 2 или 3, или пустую строку, чтобы пропустить.\n"_s;

// The tiny knowledge base: "р2" is a child of "р1", "р3" a second root with "<>".
void fillTiny(ES &es, bool withComments)
{
    es.SessionName = u"Мини"_s;
    AddVar(es.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s);
    AddVar(es.VarList, u"размер"_s, u"01.большой"_s, u"02.малый"_s, QString());
    AddRule(es.RuleList, u"р1"_s, u"(цвет)  =  (красный)  [0.5]"_s, u"Цвет красный"_s, u"нет"_s);
    AddRule(es.RuleList, u"р2"_s, u"(размер)  =  (малый)  [2]"_s, u"Размер малый"_s, u"р1"_s);
    AddRule(es.RuleList, u"р3"_s, u"(размер)  <>  (большой)  [-1]"_s, u"Размер не большой"_s,
            u"нет"_s);
    if (withComments) {
        es.GoalText.assign(u"Проверка");
        es.GoalPlus.assign(u"хорошо");
        es.GoalZero.assign(u"нейтрально");
        es.GoalMinus.assign(u"плохо");
    }
}

// The question for variable p (1 or 2) of the tiny knowledge base.
QString question(int p)
{
    if (p == 1)
        return u"Выберите параметр для переменной: цвет\n"
               u"1. 01.красный\n2. 02.зелёный\n3. 03.синий\n"_s;
    return u"Выберите параметр для переменной: размер\n1. 01.большой\n2. 02.малый\n3. \n"_s;
}

// Conclusions of the tiny knowledge base, worked out by hand from its rules.
const QString RedSmall = u"Выводы: \n 1. Цвет красный\n 2. Размер малый\n 3. Размер не большой\n\n"
                         u"Значение цели:  1.5\nORVIK рекоммендует: "_s
    + pad(u"хорошо"_s) + u'\n';
const QString NotBig = u"Выводы: \n 1. Размер не большой\n\nЗначение цели: -1\n"
                       u"ORVIK рекоммендует: "_s
    + pad(u"плохо"_s) + u'\n';

} // namespace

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
    void pipedEqualsAnswers_data();
    void pipedEqualsAnswers();
    void example_data();
    void example();
    void exampleIsCleanAndItsCasesPass();
    void executable_data();
    void executable();

private:
    QString save(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    QString m_tiny;
    QString m_blank;
    QByteArray m_tinyBytes;
};

QString TestOrvikKb::save(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
    return path;
}

void TestOrvikKb::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());

    ES tiny;
    fillTiny(tiny, true);
    m_tinyBytes = SessionBytes(tiny);
    m_tiny = save(u"tiny.exs"_s, m_tinyBytes);

    ES blank;
    fillTiny(blank, false);
    m_blank = save(u"blank.exs"_s, SessionBytes(blank));
}

void TestOrvikKb::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mentions"); // on stdout for help, in the stderr message otherwise

    // Usage is judged before any file is opened, so the file need not exist.
    const auto words = [](const QString &line) { return line.split(u' ', Qt::SkipEmptyParts); };
    const QString tooMany = QStringList(AnswerTable::Size + 1, u"1"_s).join(u',');
    // clang-format off
    QTest::newRow("--help")           << words(u"--help"_s) << 0 << u"consult"_s;
    QTest::newRow("-h")               << words(u"-h"_s) << 0 << u"consult"_s;
    QTest::newRow("consult --help")   << words(u"consult --help"_s) << 0 << u"--answers"_s;
    QTest::newRow("help behind file") << words(u"consult f.exs -h"_s) << 0 << u"--answers"_s;
    QTest::newRow("no subcommand")    << QStringList() << 2 << u"команда"_s;
    QTest::newRow("unknown command")  << words(u"frobnicate"_s) << 2 << u"«frobnicate»"_s;
    QTest::newRow("unknown option")   << words(u"--fast"_s) << 2 << u"«--fast»"_s;
    QTest::newRow("unknown option 2") << words(u"consult f.exs --fast"_s) << 2 << u"«--fast»"_s;
    QTest::newRow("missing FILE")     << words(u"consult"_s) << 2 << u"файл"_s;
    QTest::newRow("only answers")     << words(u"consult --answers 1"_s) << 2 << u"файл"_s;
    QTest::newRow("two files")        << words(u"consult f.exs g.exs"_s) << 2 << u"«g.exs»"_s;
    QTest::newRow("answers no value") << words(u"consult f.exs --answers"_s) << 2 << u"--answers"_s;
    QTest::newRow("answers twice")    << words(u"consult f.exs --answers=1 --answers=2"_s) << 2
                                      << u"дважды"_s;
    QTest::newRow("answer 4")         << words(u"consult f.exs --answers 1,4"_s) << 2 << u"«4»"_s;
    QTest::newRow("answer -1")        << words(u"consult f.exs --answers -1"_s) << 2 << u"«-1»"_s;
    QTest::newRow("answer a")         << words(u"consult f.exs --answers a"_s) << 2 << u"«a»"_s;
    QTest::newRow("answer 12")        << words(u"consult f.exs --answers 12"_s) << 2 << u"«12»"_s;
    QTest::newRow("empty entry")      << words(u"consult f.exs --answers 1,,2"_s) << 2
                                      << u"ответ 2"_s;
    QTest::newRow("trailing comma")   << words(u"consult f.exs --answers 1,2,"_s) << 2
                                      << u"ответ 3"_s;
    QTest::newRow("10001 answers")    << words(u"consult f.exs --answers "_s + tooMany) << 2
                                      << u"10001"_s;
    // clang-format on
}

void TestOrvikKb::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, mentions);

    VerifyUsageRun(RunKb(arguments), code, mentions);
}

void TestOrvikKb::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("options");

    const QString missing = m_dir.filePath(u"missing.exs"_s);
    const QString empty = save(u"empty.exs"_s, {});
    // Cut inside the second rule: every field before the cut is fine, only the count tells.
    qsizetype end = 0;
    for (int line = 0; line < 20; ++line)
        end = m_tinyBytes.indexOf("\r\n", end) + 2;
    const QString cut = save(u"cut.exs"_s, m_tinyBytes.first(end));
    const QStringList answers { u"--answers"_s, u"1,2"_s };
    // clang-format off
    QTest::newRow("missing")             << missing << answers;
    QTest::newRow("zero bytes")          << empty << answers;
    QTest::newRow("cut off")             << cut << answers;
    QTest::newRow("a folder")            << m_dir.path() << answers;
    // Asking would print a question before the file is known to be whole.
    QTest::newRow("cut off, asking")     << cut << QStringList {};
    QTest::newRow("zero bytes, asking")  << empty << QStringList {};
    // clang-format on
}

void TestOrvikKb::unreadableFile()
{
    QFETCH(QString, path);
    QFETCH(QStringList, options);

    const KbRun run = RunKb(QStringList { u"consult"_s, path } + options, "1\n2\n");
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
    QVERIFY2(err.contains(QFileInfo(path).fileName()), qPrintable(err));
}

void TestOrvikKb::answers_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("expected");

    const QString fullTable = u"1,2"_s + QString(u",3"_s).repeated(AnswerTable::Size - 2);
    // clang-format off
    QTest::newRow("root, child, second root") << u"1,2"_s << RedSmall;
    QTest::newRow("blanks around entries")    << u" 1 , 2 "_s << RedSmall;
    QTest::newRow("child listed, own fails")  << u"1,1"_s
        << u"Выводы: \n 1. Цвет красный\n 2. Размер малый\n\nЗначение цели:  .5\n"
           u"ORVIK рекоммендует: "_s + pad(u"хорошо"_s) + u'\n';
    QTest::newRow("10000 entries")            << fullTable << RedSmall;
    QTest::newRow("empty list: unanswered")   << QString() << NotBig;
    QTest::newRow("explicit zeros")           << u"0,0"_s << NotBig;
    QTest::newRow("zero value, extra entries")<< u"2,1,3,3"_s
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

    const QString both = question(1) + question(2);
    // clang-format off
    QTest::newRow("two answers")         << QByteArray("1\n2\n") << both + RedSmall;
    QTest::newRow("no final line end")   << QByteArray("1\n2") << both + RedSmall;
    QTest::newRow("blanks and CR")       << QByteArray(" 1 \r\n\t2\r\n") << both + RedSmall;
    QTest::newRow("empty line skips")    << QByteArray("\n2\n") << both + NotBig;
    QTest::newRow("wrong, asked again")  << QByteArray("4\nда\n0\n1\n2\n")
        << question(1) + Retry + question(1) + Retry + question(1) + Retry + both + RedSmall;
    QTest::newRow("end after one")       << QByteArray("1\n")
        << both + u"Выводы: \n 1. Цвет красный\n 2. Размер малый\n 3. Размер не большой\n\n"
                  u"Значение цели: -.5\nORVIK рекоммендует: "_s + pad(u"плохо"_s) + u'\n';
    QTest::newRow("end while re-asking") << QByteArray("x\n")
        << question(1) + Retry + question(1) + NotBig;
    QTest::newRow("no input")            << QByteArray() << question(1) + NotBig;
    QTest::newRow("lines left over")     << QByteArray("1\n2\n3\n3\n") << both + RedSmall;
    // clang-format on
}

void TestOrvikKb::interactive()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);

    const KbRun run = RunKb({ u"consult"_s, m_tiny }, input);
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QCOMPARE(run.err, QByteArray());
}

void TestOrvikKb::pipedEqualsAnswers_data()
{
    QTest::addColumn<QList<int>>("answers");

    for (const QList<int> &answers :
         QList<QList<int>> { {}, { 3 }, { 1, 2 }, { 0, 3 }, { 2, 2 } }) {
        QStringList names;
        for (int a : answers)
            names.append(QString::number(a));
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
        input += a == 0 ? QByteArray("\n") : QByteArray::number(a) + '\n';
    }
    const KbRun direct = RunKb({ u"consult"_s, m_tiny, u"--answers"_s, list.join(u',') });
    const KbRun piped = RunKb({ u"consult"_s, m_tiny }, input);
    QCOMPARE(direct.code, 0);
    QCOMPARE(piped.code, 0);

    // Every line is answered, so the questions come once each; end of input stops the asking.
    QString questions;
    for (int p = 1; p <= std::min<qsizetype>(answers.size() + 1, 2); ++p)
        questions += question(p);
    QCOMPARE(QString::fromUtf8(piped.out), questions + QString::fromUtf8(direct.out));
}

void TestOrvikKb::example_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("expected");

    const auto verdict = [](const QString &comment) -> QString {
        return u"ORVIK рекоммендует: "_s + pad(comment) + u'\n';
    };
    // clang-format off
    QTest::newRow("ready") << u"1,1,1"_s
        << u"Выводы: \n 1. Аккумулятор заряжен\n 2. Стартер провернёт двигатель\n\n"
           u"Значение цели:  1\n"_s + verdict(u"Автомобиль готов к поездке"_s);
    QTest::newRow("not ready") << u"2,3,3"_s
        << u"Выводы: \n 1. Бак пуст: сначала заправьтесь\n 2. Шины спущены: подкачайте их\n"
           u"\nЗначение цели: -2\n"_s + verdict(u"Ехать нельзя: сначала устраните неисправности"_s);
    QTest::newRow("unclear") << u"2,1,1"_s
        << u"Выводы: \n\nЗначение цели:  0\n"_s
           + verdict(u"Перед поездкой нужна проверка в мастерской"_s);
    // clang-format on
}

void TestOrvikKb::example()
{
    QFETCH(QString, answers);
    QFETCH(QString, expected);

    const KbRun run = RunKb(
        { u"consult"_s, QStringLiteral(ORVIK_EXAMPLES "/car.exs"), u"--answers"_s, answers });
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.code, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected);
}

// The shipped example is what a newcomer runs first: it must check clean and keep its cases.
void TestOrvikKb::exampleIsCleanAndItsCasesPass()
{
    const QString base = QStringLiteral(ORVIK_EXAMPLES "/car.exs");
    const KbRun check = RunKb({ u"check"_s, base });
    QCOMPARE(QString::fromUtf8(check.out), u"Замечаний нет.\n"_s);
    QCOMPARE(check.code, 0);
    const KbRun cases = RunKb({ u"test"_s, base, QStringLiteral(ORVIK_EXAMPLES "/car.cases") });
    QVERIFY2(cases.code == 0, cases.out.constData());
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
    const QByteArray asked = (question(1) + question(2) + RedSmall).toUtf8();
    // clang-format off
    QTest::newRow("answers")         << QStringList { u"consult"_s, m_tiny, u"--answers=1,2"_s }
                                     << QByteArray() << 0 << RedSmall.toUtf8();
    QTest::newRow("NUL comments")    << QStringList { u"consult"_s, m_blank, u"--answers=1,2"_s }
                                     << QByteArray() << 0 << nulComments;
    QTest::newRow("piped answers")   << QStringList { u"consult"_s, m_tiny }
                                     << QByteArray("1\r\n2\r\n") << 0 << asked;
    QTest::newRow("unreadable file") << QStringList { u"consult"_s, missing }
                                     << QByteArray("1\n") << 1 << QByteArray();
    QTest::newRow("no subcommand")   << QStringList {} << QByteArray() << 2 << QByteArray();
    // clang-format on
}

void TestOrvikKb::executable()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, expected);

    QProcess process;
    process.start(QStringLiteral(ORVIK_KB_EXECUTABLE), arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), code);
    QCOMPARE(process.readAllStandardOutput(), expected);
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(err.isEmpty(), code == 0);
    QVERIFY(!err.contains('\r'));
}

QTEST_GUILESS_MAIN(TestOrvikKb)
#include "tst_orvikkb.moc"
