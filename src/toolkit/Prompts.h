// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace orvik {

// Every modal question the program asks goes through here, so that the windows can be driven
// by tests with prepared answers. An empty title stands for the program's title.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // An input box: the prompt, a title and a proposed text. Gives the text as typed when
    // confirmed and nothing when cancelled, for a question whose Cancel must keep what there was.
    virtual std::optional<QString> askTextOrCancel(QWidget *parent, const QString &prompt,
                                                   const QString &title, const QString &proposed)
        = 0;

    // The same input box for the questions that treat Cancel as an empty answer.
    QString askText(QWidget *parent, const QString &prompt, const QString &title,
                    const QString &proposed)
    {
        return askTextOrCancel(parent, prompt, title, proposed).value_or(QString());
    }

    // A question with a question icon and the buttons Yes and No; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &question, const QString &title) = 0;

    // A file-open dialog starting in folder with one filter entry (such as "*.exs"). Gives the
    // chosen file's full path, or an empty text when cancelled.
    virtual QString chooseFile(QWidget *parent, const QString &folder, const QString &filter) = 0;

    // A file-save dialog proposing the file at path (its folder and name) with a filter: one
    // entry, or several separated by ";;" ("PDF (*.pdf);;HTML (*.html)"). A name given without
    // an ending gets the first ending of the entry chosen. Gives the full path to write, or an
    // empty text when cancelled. An existing file may be chosen without a question: what that
    // means (replace it, add to it) is the caller's to ask.
    virtual QString chooseSaveFile(QWidget *parent, const QString &path, const QString &filter) = 0;

    // The print dialog, which sets printer up as the user chooses (the printer, its pages, or a
    // file to print into). True to print, false when cancelled or where the program is built
    // without printing. Prompts that never print (a benchmark's) need not answer it.
    virtual bool choosePrinter(QWidget * /*parent*/, QPrinter & /*printer*/) { return false; }

    // Tells the user that something could not be done, and why.
    virtual void showError(QWidget *parent, const QString &message, const QString &title) = 0;
};

} // namespace orvik
