// SPDX-License-Identifier: MIT
#include "ScriptedPrompts.h"

#ifdef ORVIK_HAVE_PRINT
#include <QPrinter>
#endif

using namespace Qt::StringLiterals;

namespace orvik {

// Answers the program's questions from the prepared queue instead of opening dialogs. Each
// question method packs its arguments into a Question and passes it to reply(), which records it
// and hands back an answer that the method turns into its own return type. Error messages bypass
// the queue, and problems() tells at the end what did not match.
ScriptedPrompts::Answer ScriptedPrompts::reply(const Question &question, const QString &unexpected)
{
    asked.append(question);
    // Only the front answer is compared. On a mismatch it stays queued, so one question out of
    // order can show up in problems() both as unprepared and as an answer never asked for.
    if (m_answers.isEmpty() || m_answers.front().kind != question.kind) {
        m_unexpected << unexpected;
        return { question.kind, {}, false, true, {} };
    }
    // Taken off the queue before meanwhile runs, so a question asked from within it meets the next
    // answer.
    Answer answer = m_answers.takeFirst();
    if (answer.meanwhile)
        answer.meanwhile();
    return answer;
}

std::optional<QString> ScriptedPrompts::askTextOrCancel(QWidget * /*parent*/, const QString &prompt,
                                                        const QString &title,
                                                        const QString &proposed)
{
    // Cancelling gives nullopt, which callers can tell from an empty text that was entered.
    const Answer answer
        = reply({ Kind::Text, prompt, title, proposed }, u"input box «%1»"_s.arg(prompt));
    if (answer.cancelled)
        return std::nullopt;
    return answer.text;
}

bool ScriptedPrompts::askYesNo(QWidget * /*parent*/, const QString &question, const QString &title)
{
    return reply({ Kind::YesNo, question, title, {} }, u"yes/no question «%1»"_s.arg(question)).yes;
}

QString ScriptedPrompts::chooseFile(QWidget * /*parent*/, const QString &folder,
                                    const QString &filter)
{
    return reply({ Kind::File, folder, {}, filter }, u"file dialog in «%1»"_s.arg(folder)).text;
}

QString ScriptedPrompts::chooseSaveFile(QWidget * /*parent*/, const QString &path,
                                        const QString &filter)
{
    return reply({ Kind::SaveFile, path, {}, filter }, u"save dialog for «%1»"_s.arg(path)).text;
}

bool ScriptedPrompts::choosePrinter(QWidget * /*parent*/, QPrinter &printer)
{
#ifdef ORVIK_HAVE_PRINT
    const Answer answer = reply({ Kind::Printer, printer.docName(), {}, {} },
                                u"print dialog for «%1»"_s.arg(printer.docName()));
    if (answer.cancelled)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.text);
    return true;
#else
    Q_UNUSED(printer);
    // Still takes a prepared printer answer, so the queue stays in step, but the result is always
    // a refusal.
    reply({ Kind::Printer, {}, {}, {} }, u"print dialog"_s);
    return false;
#endif
}

void ScriptedPrompts::showError(QWidget * /*parent*/, const QString &message, const QString &title)
{
    // Not counted by problems(); a test has to look at errors itself.
    errors << message;
    errorTitles << title;
}

QString ScriptedPrompts::problems() const
{
    QStringList problems;
    if (!m_unexpected.isEmpty())
        problems << u"unprepared: "_s + m_unexpected.join(u"; "_s);
    if (!m_answers.isEmpty())
        problems << u"%1 prepared answer(s) never asked for"_s.arg(m_answers.size());
    return problems.join(u" | "_s);
}

} // namespace orvik
