// SPDX-License-Identifier: MIT
#include "QtPrompts.h"

#include "Look.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace orvik {

namespace {

QString TitleOrProgram(const QString &title)
{
    return title.isEmpty() ? QString::fromUtf16(ProgramTitle) : title;
}

} // namespace

std::optional<QString> QtPrompts::askTextOrCancel(QWidget *parent, const QString &prompt,
                                                  const QString &title, const QString &proposed)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, TitleOrProgram(title), prompt,
                                               QLineEdit::Normal, proposed, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool QtPrompts::askYesNo(QWidget *parent, const QString &question, const QString &title)
{
    return QMessageBox::question(parent, TitleOrProgram(title), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString QtPrompts::chooseFile(QWidget *parent, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString QtPrompts::chooseSaveFile(QWidget *parent, const QString &path, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), path, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void QtPrompts::showError(QWidget *parent, const QString &message, const QString &title)
{
    QMessageBox::warning(parent, TitleOrProgram(title), message);
}

} // namespace orvik
