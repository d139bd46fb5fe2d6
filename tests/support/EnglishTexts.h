// SPDX-License-Identifier: MIT
#pragma once

#include "language/Language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace orvik {

// The program's English catalogue, installed while the object lives, as an English locale
// installs it at start; the source texts (Russian) again afterwards. installed() is false when the
// catalogue could not be loaded.
class EnglishTexts
{
public:
    EnglishTexts()
        : m_installed(InstallProgramTexts(*QCoreApplication::instance(), Language::English))
    { }
    ~EnglishTexts()
    {
        for (QTranslator *translator :
             QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;

    bool installed() const { return m_installed; }

private:
    bool m_installed;
};

} // namespace orvik
