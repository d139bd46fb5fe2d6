// SPDX-License-Identifier: MIT
#include "QtPrompts.h"

#include "Look.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace orvik {

namespace {

QString TitleOrProgram(const QString &title)
{
    return title.isEmpty() ? QString::fromUtf16(ProgramTitle) : title;
}

// The texts quote names and lines of files and what users typed. Qt's boxes take a text that
// looks like markup for markup, and would then load the pictures that it names: every text is
// shown as written.
int AskPlain(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, TitleOrProgram(title), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    return box.exec();
}

} // namespace

std::optional<QString> QtPrompts::askTextOrCancel(QWidget *parent, const QString &prompt,
                                                  const QString &title, const QString &proposed)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(TitleOrProgram(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(proposed);
    dialog.setLabelText(prompt);
    // The dialog offers no text format of its own; its one label is made by setLabelText.
    for (auto *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtPrompts::askYesNo(QWidget *parent, const QString &question, const QString &title)
{
    return AskPlain(parent, QMessageBox::Question, title, question,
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
    AskPlain(parent, QMessageBox::Warning, title, message, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace orvik
