// SPDX-License-Identifier: MIT
#include "QtPrompts.h"

#include "Look.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#ifdef ORVIK_HAVE_PRINT
#include <QPrintDialog>
#include <QPrinter>
#endif

using namespace Qt::StringLiterals;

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
    QString chosenFilter;
    QString chosen = QFileDialog::getSaveFileName(parent, QString(), path, filter, &chosenFilter,
                                                  QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog keeps a name typed without an ending as it is, whichever type was chosen
    // in it; the platforms' dialogs add the ending. The caller then sees the file that is really
    // written, also when it asks whether to replace it.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        static const QRegularExpression ending(uR"(\*\.(\w+))"_s);
        const QRegularExpressionMatch match
            = ending.match(chosenFilter.isEmpty() ? filter : chosenFilter);
        if (match.hasMatch())
            chosen += u'.' + match.captured(1);
    }
    return chosen;
}

bool QtPrompts::choosePrinter(QWidget *parent, QPrinter &printer)
{
#ifdef ORVIK_HAVE_PRINT
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
#else
    Q_UNUSED(parent);
    Q_UNUSED(printer);
    return false;
#endif
}

void QtPrompts::showError(QWidget *parent, const QString &message, const QString &title)
{
    AskPlain(parent, QMessageBox::Warning, title, message, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace orvik
