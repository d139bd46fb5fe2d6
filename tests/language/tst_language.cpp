// SPDX-License-Identifier: MIT
#include "language/Language.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace orvik;

// Checks how the interface language is chosen from an ordered list of preferred languages, and
// that the texts of both English and Russian can be installed. The declaration lets Language be a
// column of test data.
Q_DECLARE_METATYPE(orvik::Language)

class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void chosenFromThePreferredLanguages_data();
    void chosenFromThePreferredLanguages();
    void englishCatalogueIsBuiltIn();
};

// The first language the program knows wins, whatever its region and whether "-" or "_" comes
// before it: in "de-DE", "en" German is skipped and English taken. With no known language, or an
// empty list, the choice is Russian.
void tst_Language::chosenFromThePreferredLanguages_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("expected");

    // clang-format off
    QTest::newRow("English")              << QStringList { u"en-US"_s, u"en"_s } << Language::English;
    QTest::newRow("British, underscore")  << QStringList { u"en_GB"_s }          << Language::English;
    QTest::newRow("Russian")              << QStringList { u"ru-RU"_s, u"ru"_s } << Language::Russian;
    QTest::newRow("German, then English") << QStringList { u"de-DE"_s, u"en"_s } << Language::English;
    QTest::newRow("Russian before English") << QStringList { u"ru"_s, u"en"_s }  << Language::Russian;
    QTest::newRow("only German")          << QStringList { u"de-DE"_s }          << Language::Russian;
    QTest::newRow("the C locale")         << QStringList { u"C"_s }              << Language::Russian;
    QTest::newRow("nothing")              << QStringList {}                      << Language::Russian;
    // clang-format on
}

void tst_Language::chosenFromThePreferredLanguages()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, expected);
    QCOMPARE(ChooseLanguage(uiLanguages), expected);
}

void tst_Language::englishCatalogueIsBuiltIn()
{
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), Language::English));
    // Installed translators are children of the application. They are taken off and deleted so
    // that no English texts remain when Russian is asked for next.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Russian is the source: nothing to load, nothing to fail.
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), Language::Russian));
}

QTEST_GUILESS_MAIN(tst_Language)
#include "tst_language.moc"
