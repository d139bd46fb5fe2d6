// SPDX-License-Identifier: MIT
// orvik-kb grade: one cases file over a class of session files, in each of its formats.
#include "KbRun.h"
#include "language/Language.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// ORVIK_TEST_DATA has to be a string literal, because it is joined to "/cases/" at compile time.
QString data(const QString &name)
{
    return QStringLiteral(ORVIK_TEST_DATA "/cases/") + name;
}

// A file that cannot be opened reads as empty, with no error of its own; initTestCase() catches
// that by looking for a known text in the result.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs initTestCase() first, and the slots after it share the paths it stores. Several
// tests grade the same three files in the order clean, failing, unreadable, so row or array index
// 0, 1 or 2 means the same file in each format. Slots run in declaration order, and a slot ending
// in _data fills the table for the slot it is named after.
class tst_Grade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void text();
    void csv();
    void json();
    void exitCodes_data();
    void exitCodes();
    void agreesWithCheck();
    void english();
    void usage_data();
    void usage();

private:
    QString write(const QString &name, const QByteArray &bytes);

    // The directory and the fixtures in it are removed when the test object is destroyed, so the
    // stored paths hold for the whole run.
    QTemporaryDir m_dir;
    QString m_clean;
    QString m_failing;
    QString m_unreadable;
    QString m_cases;
};

// Returns the full path of the new file. QVERIFY cannot be used here, since on failure it returns
// without a value, so a failed or short write aborts the run through qFatal.
QString tst_Grade::write(const QString &name, const QByteArray &bytes)
{
    QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
    return path;
}

// A class of three: the reference itself, a student whose first rule weighs 1.5 instead of 0.5
// (the first case's value differs, and a weight above 1 is warned about), and a file that is no
// session file.
void tst_Grade::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
    const QByteArray base = contents(data(u"base.exs"_s));
    // Without this text the replacement below would change nothing, and the failing file would be
    // a second copy of the clean one.
    QVERIFY(base.contains("[0.5]"));
    m_clean = write(u"чистый.exs"_s, base);
    // replace() edits in place, hence the copy of the const base. The weight grows by 1, which is
    // why the first case gives 5.25 where 4.25 is expected.
    m_failing = write(u"ошибка.exs"_s, QByteArray(base).replace("[0.5]", "[1.5]"));
    m_unreadable = write(u"мусор.exs"_s, "garbage");
    m_cases = data(u"recorded.cases"_s);
}

void tst_Grade::text()
{
    const KbTextRun run = RunKbText({ u"grade"_s, m_cases, m_clean, m_failing, m_unreadable });
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(u'\n');
    // Splitting on spaces makes seven words out of six columns, as the last heading is itself two
    // words.
    QCOMPARE(lines.at(0).split(u' ', Qt::SkipEmptyParts),
             QStringList({ u"Файл"_s, u"Загружается"_s, u"Ошибок"_s, u"Предупреждений"_s,
                           u"Пройдено"_s, u"Не"_s, u"пройдено"_s }));
    // Drops the path, which must contain no spaces for this to work, and leaves loads, errors,
    // warnings, passed and failed.
    const auto row = [&](int i) { return lines.at(i).split(u' ', Qt::SkipEmptyParts).sliced(1); };
    QCOMPARE(row(1), QStringList({ u"да"_s, u"0"_s, u"3"_s, u"3"_s, u"0"_s }));
    QCOMPARE(row(2), QStringList({ u"да"_s, u"0"_s, u"4"_s, u"2"_s, u"1"_s }));
    // A file that does not load has dashes for passed and failed, not zeros, since no case was run
    // on it.
    QCOMPARE(row(3), QStringList({ u"нет"_s, u"1"_s, u"0"_s, u"—"_s, u"—"_s }));
    QVERIFY2(run.out.contains(QDir::toNativeSeparators(m_failing)
                              + u": случай «красный и малый»: значение цели: ожидалось 4.25, "
                                u"получено 5.25\n"_s),
             qPrintable(run.out));
    QVERIFY(run.out.contains(QDir::toNativeSeparators(m_unreadable)
                             + u": не читается: Файл «мусор.exs», строка 1:"_s));
    QVERIFY(run.out.endsWith(u"Файлов: 3, случаев: 3. Все случаи пройдены: 1, какой-то не "
                             u"пройден: 1, не читается: 1.\n"_s));
    // An unreadable file outranks a failed case: both are present here, and the code is 2, not 1.
    QCOMPARE(run.code, 2);
}

void tst_Grade::csv()
{
    const KbRun run
        = RunKb({ u"grade"_s, m_cases, m_clean, m_failing, m_unreadable, u"--format"_s, u"csv"_s });
    QCOMPARE(run.err, QByteArray());
    // The output opens with the three-byte UTF-8 byte order mark, which sliced(3) removes before
    // the rows are compared.
    QVERIFY(run.out.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(run.out.sliced(3)).split(u'\n');
    QCOMPARE(rows.size(), 5); // the head, a row per file, the last line end
    QCOMPARE(rows.at(0), u"file;loads;errors;warnings;passed;failed;first_differences"_s);
    // The path keeps Qt's forward slashes here, unlike in the text table. The closing semicolon
    // leaves the differences column empty.
    QCOMPARE(rows.at(1), m_clean + u";1;0;3;3;0;"_s);
    QCOMPARE(rows.at(2),
             m_failing
                 + u";1;0;4;2;1;случай «красный и малый»: значение цели: ожидалось 4.25, "
                   u"получено 5.25"_s);
    // Passed and failed are empty, and the load error takes the place of the differences. Only its
    // beginning is compared.
    QVERIFY2(rows.at(3).startsWith(m_unreadable + u";0;1;0;;;Файл «мусор.exs», строка 1:"_s),
             qPrintable(rows.at(3)));
    QCOMPARE(rows.at(4), QString());
    QCOMPARE(run.code, 2);
}

void tst_Grade::json()
{
    const KbRun run = RunKb(
        { u"grade"_s, m_cases, m_clean, m_failing, m_unreadable, u"--format"_s, u"json"_s });
    QCOMPARE(run.err, QByteArray());
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.value(u"cases"_s).toInt(), 3);
    const QJsonArray files = document.value(u"files"_s).toArray();
    QCOMPARE(files.size(), 3);

    const QJsonObject clean = files.at(0).toObject();
    QCOMPARE(clean.value(u"file"_s).toString(), m_clean);
    QCOMPARE(clean.value(u"loads"_s).toBool(), true);
    QCOMPARE(clean.value(u"passed"_s).toInt(), 3);
    QCOMPARE(clean.value(u"failures"_s).toArray(), QJsonArray());

    const QJsonObject failing = files.at(1).toObject();
    QCOMPARE(failing.value(u"failed"_s).toInt(), 1);
    // at(0) on an empty array gives an undefined value, so a missing failure ends in a failed
    // comparison, not a crash.
    const QJsonObject failure = failing.value(u"failures"_s).toArray().at(0).toObject();
    QCOMPARE(failure.value(u"case"_s).toString(), u"красный и малый"_s);
    QCOMPARE(failure.value(u"difference"_s).toString(),
             u"значение цели: ожидалось 4.25, получено 5.25"_s);

    const QJsonObject unreadable = files.at(2).toObject();
    QCOMPARE(unreadable.value(u"loads"_s).toBool(), false);
    QCOMPARE(unreadable.value(u"errors"_s).toInt(), 1);
    // The key itself must be absent; toInt() would give 0 for a missing key and for a real zero
    // alike.
    QVERIFY(!unreadable.contains(u"passed"_s));
    QVERIFY(unreadable.value(u"error"_s).toString().startsWith(u"Файл «мусор.exs»"_s));
    QCOMPARE(run.code, 2);
}

void tst_Grade::exitCodes_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("code");
    QTest::newRow("all pass") << QStringList { u"clean"_s } << 0;
    QTest::newRow("one fails") << QStringList { u"clean"_s, u"failing"_s } << 1;
    // The unreadable file comes first, so a good file after it must not bring the code back down.
    QTest::newRow("one unreadable") << QStringList { u"unreadable"_s, u"clean"_s } << 2;
}

void tst_Grade::exitCodes()
{
    QFETCH(QStringList, files);
    QFETCH(int, code);
    QStringList arguments { u"grade"_s, m_cases };
    for (const QString &file : files) {
        // Turns the names in the table into fixture paths; a name other than clean or failing
        // selects the unreadable file.
        arguments << (file == u"clean" ? m_clean : file == u"failing" ? m_failing : m_unreadable);
    }
    QCOMPARE(RunKb(arguments).code, code);
}

// The table and its summary in English; the Russian texts come back with the catalogue removed.
// A file whose comma shifts it so far that the program refuses it is still read by check as its
// author meant it: grade and check must both say that it does not load, and count the same.
void tst_Grade::agreesWithCheck()
{
    const QString split = QStringLiteral(ORVIK_TEST_DATA "/check/findings/comma-split.value.exs");
    const KbRun graded = RunKb({ u"grade"_s, m_cases, split, u"--format"_s, u"json"_s });
    const QJsonObject grade = QJsonDocument::fromJson(graded.out)[u"files"_s][0].toObject();
    const KbRun checked = RunKb({ u"check"_s, split, u"--format"_s, u"json"_s });
    const QJsonObject check = QJsonDocument::fromJson(checked.out)[u"files"_s][0].toObject();

    QCOMPARE(check[u"readable"_s].toBool(), true);
    // The default of true makes a missing key fail the comparison instead of passing for false.
    QCOMPARE(check[u"loads"_s].toBool(true), false);
    QCOMPARE(grade[u"loads"_s].toBool(true), false);
    QCOMPARE(grade[u"errors"_s].toInt(), check[u"errors"_s].toInt());
    QCOMPARE(grade[u"warnings"_s].toInt(), check[u"warnings"_s].toInt());
    // The program's own message, as loading the file in the window gives it.
    QCOMPARE(grade[u"error"_s].toString(),
             u"Файл «comma-split.value.exs», строка 11: ожидалось число правил, а записано "
             u"«град»."_s);
    QCOMPARE(graded.code, 2);
}

void tst_Grade::english()
{
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), Language::English));
    const KbTextRun run = RunKbText({ u"grade"_s, m_cases, m_clean, m_failing, m_unreadable });
    // The translators sit on the application object that the other tests share, so they go before
    // the first comparison: a failing QCOMPARE leaves the function at once, and usage(), which
    // runs later, expects Russian text. The search finds them as children of the application.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCOMPARE(run.out.section(u'\n', 0, 0).split(u' ', Qt::SkipEmptyParts),
             QStringList(
                 { u"File"_s, u"Loads"_s, u"Errors"_s, u"Warnings"_s, u"Passed"_s, u"Failed"_s }));
    QVERIFY(run.out.contains(QDir::toNativeSeparators(m_unreadable) + u": does not load: "_s));
    QVERIFY(run.out.endsWith(u"Files: 3, cases: 3. Every case passed: 1, some case failed: 1, "
                             u"does not load: 1.\n"_s));
}

void tst_Grade::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("help") << QStringList { u"--help"_s } << 0 << u"--format csv"_s;
    QTest::newRow("no file") << QStringList { u"x.cases"_s } << 2 << u"файл базы знаний"_s;
    // The names a and b stand in for the cases file and a session file, so that the format is what
    // gets refused; the message must quote the rejected value.
    QTest::newRow("bad format") << QStringList { u"a"_s, u"b"_s, u"--format=xml"_s } << 2
                                << u"«xml»"_s;
}

void tst_Grade::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, mentions);
    VerifyUsageRun(RunKb(QStringList { u"grade"_s } + arguments), code, mentions);
}

// Creates a QCoreApplication without a GUI, the instance english() works on. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Grade)
#include "tst_grade.moc"
