// SPDX-License-Identifier: MIT
// The session reader's messages and the file reasons under the English catalogue.
#include "language/Language.h"
#include "model/KnowledgeBase.h"
#include "session/FileError.h"
#include "session/FileRead.h"
#include "session/SessionFile.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace orvik;

// Checks the session reader's error messages and the reason, size and field texts while the
// English catalogue is installed. initTestCase installs the catalogue on the application object
// before the rows run, readerMessages feeds ParseSession broken files, and cleanupTestCase takes
// every translator off again. The fixed sentences hold only between those two steps.
class tst_SessionEnglish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readerMessages_data();
    void readerMessages();
    void reasonsAndSizes();
};

void tst_SessionEnglish::initTestCase()
{
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), Language::English));
}

void tst_SessionEnglish::cleanupTestCase()
{
    // findChildren returns a list of its own, so deleting a translator, which takes it out of its
    // parent's children, does not disturb the loop.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void tst_SessionEnglish::readerMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // clang-format off
    QTest::newRow("empty") << QByteArray()
        << u"File \"e.exs\", line 1: expected the expert system's name, but the file is empty."_s;
    QTest::newRow("cut after the marker") << QByteArray("name\r\nGOAL\r\n")
        << u"File \"e.exs\", line 3: expected the goal, but the file ended."_s;
    // With an empty expected text the row checks only that the file is refused and that the
    // message holds no Cyrillic.
    QTest::newRow("count without digits") << QByteArray("n\r\nGOAL\r\ng\r\np\r\nz\r\nm\r\nmany\r\n")
        << QString();
    // clang-format on
}

void tst_SessionEnglish::readerMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    KnowledgeBase kb;
    const LoadReport report = ParseSession(bytes, u"e.exs"_s, kb);
    QVERIFY(!report.ok);
    if (!error.isEmpty())
        QCOMPARE(report.error, error);
    for (QChar ch : report.error)
        QVERIFY2(ch.script() != QChar::Script_Cyrillic, qPrintable(report.error));
}

void tst_SessionEnglish::reasonsAndSizes()
{
    QCOMPARE(SystemErrorReason(ENOSPC), u"no space left on the disk"_s);
    QCOMPARE(FileSizeText(1), u"1 byte"_s);
    // Russian uses the singular form for 21, English the plural, so a rule left from the other
    // language shows here.
    QCOMPARE(FileSizeText(21), u"21 bytes"_s);
    QCOMPARE(FileSizeText(qint64(256) << 20), u"256 MiB"_s);
    QCOMPARE(FieldName(SessionField::RuleCondition, 3), u"the condition of rule 3"_s);
}

QTEST_GUILESS_MAIN(tst_SessionEnglish)
#include "tst_sessionenglish.moc"
