// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace orvik {

// Makes Qt's own texts Russian, like the program's: the buttons of the input boxes and
// questions, the file dialog, the text boxes' context menus. Loads Qt's translation
// "qtbase_ru" from the folder where Qt keeps its translations. False, leaving Qt's texts in
// English, when that file is missing.
bool InstallQtRussian(QCoreApplication &app);

} // namespace orvik
