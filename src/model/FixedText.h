// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace orvik {

// A text of exactly 50 characters: the goal and the three goal comments. Until the first
// assignment it holds 50 NUL characters, which the file writes as zero bytes and reads back
// the same, so "never assigned" survives a save and load.
class FixedText
{
public:
    static constexpr qsizetype Width = 50;

    FixedText()
        : m_text(Width, QChar(u'\0'))
    { }
    explicit FixedText(QStringView text) { assign(text); }

    // Longer texts keep their first 50 characters, shorter ones are filled with blanks.
    void assign(QStringView text)
    {
        m_text = text.left(Width).toString();
        if (m_text.size() < Width)
            m_text.append(QString(Width - m_text.size(), QChar(u' ')));
    }

    const QString &text() const { return m_text; }

    // The text without what fills it up: the trailing blanks, and the NUL characters of a text
    // never assigned.
    QString unpadded() const
    {
        qsizetype end = m_text.size();
        while (end > 0 && (m_text.at(end - 1) == u' ' || m_text.at(end - 1) == QChar(u'\0')))
            --end;
        return m_text.left(end);
    }

    friend bool operator==(const FixedText &a, const FixedText &b) { return a.m_text == b.m_text; }

private:
    QString m_text;
};

} // namespace orvik
