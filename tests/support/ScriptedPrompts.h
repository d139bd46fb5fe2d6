// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// Prompts for tests: answers come from a queue that the test prepares, every question asked is
// recorded, and a question the test did not prepare is recorded as unexpected and answered as
// if cancelled, so a test never waits on a dialog.
class ScriptedPrompts final : public Prompts
{
public:
    enum class Kind { Text, YesNo, File, SaveFile, Printer };

    struct Question
    {
        Kind kind;
        // the prompt or question; for a file dialog its start folder or path, for the print
        // dialog the document's name
        QString text;
        QString title;
        QString extra; // the proposed text; for a file dialog its filter
    };

    void answerText(const QString &text)
    {
        m_answers.append({ Kind::Text, text, false, false, {} });
    }
    // The next input box is cancelled.
    void cancelText() { m_answers.append({ Kind::Text, {}, false, true, {} }); }
    // meanwhile runs while the question is open, before the answer is given: what a user or
    // another program does while the program waits.
    void answerYesNo(bool yes, std::function<void()> meanwhile = {})
    {
        m_answers.append({ Kind::YesNo, {}, yes, false, std::move(meanwhile) });
    }
    void answerFile(const QString &path)
    {
        m_answers.append({ Kind::File, path, false, false, {} });
    }
    void answerSaveFile(const QString &path)
    {
        m_answers.append({ Kind::SaveFile, path, false, false, {} });
    }

    // The next print dialog chooses printing into a PDF file at pdfPath.
    void answerPrinter(const QString &pdfPath)
    {
        m_answers.append({ Kind::Printer, pdfPath, false, false, {} });
    }
    // The next print dialog is cancelled.
    void cancelPrinter() { m_answers.append({ Kind::Printer, {}, false, true, {} }); }

    std::optional<QString> askTextOrCancel(QWidget *parent, const QString &prompt,
                                           const QString &title, const QString &proposed) override;
    bool askYesNo(QWidget *parent, const QString &question, const QString &title) override;
    QString chooseFile(QWidget *parent, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(QWidget *parent, const QString &path, const QString &filter) override;
    bool choosePrinter(QWidget *parent, QPrinter &printer) override;
    void showError(QWidget *parent, const QString &message, const QString &title) override;

    QList<Question> asked; // every question, in order
    QStringList errors; // every message shown, in order
    QStringList errorTitles;

    // Empty when every prepared answer was taken and no question came unprepared; otherwise
    // says what went wrong, for the test's failure message.
    QString problems() const;

private:
    struct Answer
    {
        Kind kind;
        QString text;
        bool yes = false;
        bool cancelled = false;
        std::function<void()> meanwhile;
    };
    // Records the question and takes the next prepared answer; a question with no answer of its
    // kind prepared is noted as unexpected and answered as if cancelled.
    Answer reply(const Question &question, const QString &unexpected);

    QList<Answer> m_answers;
    QStringList m_unexpected;
};

} // namespace orvik
