// SPDX-License-Identifier: MIT
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace orvik {

// Turns the user's preferred languages into Russian or English and loads the matching
// translations. The choice decides which catalogue is needed: Russian loads only Qt's, English
// only the program's own. Both loads share one helper, which hands the translator to the
// application.
Language ChooseLanguage(const QStringList &uiLanguages)
{
    // With "de", "en-GB", "ru" the first is passed over and the second returns English.
    for (const QString &name : uiLanguages) {
        // "en", "en-GB", "en_US.UTF-8": the language is what comes before the first separator.
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == u"ru")
            return Language::Russian;
        if (language == u"en")
            return Language::English;
    }
    return Language::Russian;
}

Language SystemLanguage()
{
    return ChooseLanguage(QLocale::system().uiLanguages());
}

QString LanguageCode(Language language)
{
    return language == Language::English ? u"en"_s : u"ru"_s;
}

namespace {

bool install(QCoreApplication &app, const QString &name, const QString &folder)
{
    // installTranslator takes no ownership, so the application as parent keeps the translator
    // alive while its texts are in use.
    auto *translator = new QTranslator(&app);
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

bool InstallProgramTexts(QCoreApplication &app, Language language)
{
    if (language == Language::Russian)
        return true;
    // English gives "orvik_en", read from the resources under :/i18n.
    return install(app, u"orvik_"_s + LanguageCode(language), u":/i18n"_s);
}

bool InstallQtTexts(QCoreApplication &app, Language language)
{
    if (language == Language::English)
        return true;
    return install(app, u"qtbase_"_s + LanguageCode(language),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace orvik
