// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace orvik {

// The languages the program speaks. Russian is the language of its source texts, so it needs
// no catalogue of ours; every other language is a translation of them.
enum class Language : quint8 { Russian, English };

// The language for a user whose preferred languages are uiLanguages (as QLocale::uiLanguages()
// gives them, most preferred first, e.g. "en-GB", "ru_RU", "de"): the first of them that the
// program speaks, and Russian when none is (also for the "C" locale).
Language ChooseLanguage(const QStringList &uiLanguages);

// The language of the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Unix).
Language SystemLanguage();

// Installs the program's own catalogue of language into app (none is needed for Russian, the
// language of the source texts). False when the catalogue could not be loaded; the program's
// texts then stay Russian.
bool InstallProgramTexts(QCoreApplication &app, Language language);

// Installs Qt's own catalogue of language, for the texts of Qt's dialogs, buttons and context
// menus: "qtbase_ru" from the folder where Qt keeps its translations for Russian, none for
// English (Qt's own language). False when that file is missing; Qt's texts then stay English.
bool InstallQtTexts(QCoreApplication &app, Language language);

// The two-letter code of language ("ru", "en"), as the catalogues are named.
QString LanguageCode(Language language);

} // namespace orvik
