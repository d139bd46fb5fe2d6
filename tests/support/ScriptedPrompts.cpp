// SPDX-License-Identifier: MIT
#include "ScriptedPrompts.h"

using namespace Qt::StringLiterals;

namespace orvik {

bool ScriptedPrompts::take(Kind kind, Answer &answer)
{
    if (m_answers.isEmpty() || m_answers.front().kind != kind)
        return false;
    answer = m_answers.takeFirst();
    return true;
}

QString ScriptedPrompts::askText(QWidget * /*parent*/, const QString &prompt, const QString &title,
                                 const QString &proposed)
{
    asked.append({ Kind::Text, prompt, title, proposed });
    Answer answer;
    if (!take(Kind::Text, answer)) {
        m_unexpected << u"input box «%1»"_s.arg(prompt);
        return {};
    }
    return answer.text;
}

bool ScriptedPrompts::askYesNo(QWidget * /*parent*/, const QString &question, const QString &title)
{
    asked.append({ Kind::YesNo, question, title, {} });
    Answer answer;
    if (!take(Kind::YesNo, answer)) {
        m_unexpected << u"yes/no question «%1»"_s.arg(question);
        return false;
    }
    return answer.yes;
}

QString ScriptedPrompts::chooseFile(QWidget * /*parent*/, const QString &folder,
                                    const QString &filter)
{
    asked.append({ Kind::File, folder, {}, filter });
    Answer answer;
    if (!take(Kind::File, answer)) {
        m_unexpected << u"file dialog in «%1»"_s.arg(folder);
        return {};
    }
    return answer.text;
}

void ScriptedPrompts::showError(QWidget * /*parent*/, const QString &message, const QString &title)
{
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
