// SPDX-License-Identifier: MIT
#pragma once

#include "Prompts.h"

namespace orvik {

// The real dialogs of the platform.
class QtPrompts final : public Prompts
{
public:
    // A confirmed empty answer comes back as an empty QString, a cancelled one as std::nullopt;
    // askText makes both an empty text.
    std::optional<QString> askTextOrCancel(QWidget *parent, const QString &prompt,
                                           const QString &title, const QString &proposed) override;
    bool askYesNo(QWidget *parent, const QString &question, const QString &title) override;
    QString chooseFile(QWidget *parent, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(QWidget *parent, const QString &path, const QString &filter) override;
    // Without ORVIK_HAVE_PRINT the body returns false at once and leaves printer untouched.
    bool choosePrinter(QWidget *parent, QPrinter &printer) override;
    void showError(QWidget *parent, const QString &message, const QString &title) override;
};

} // namespace orvik
