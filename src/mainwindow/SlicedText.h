// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;

namespace orvik {

// Puts a long text into a plain text box a slice at a time, between the user's events. The box
// makes a paragraph of every line, some two milliseconds per thousand, and a consultation at the
// limits lists tens of thousands of lines: in one go that keeps the window from the user for
// longer than one can feel. The first slice fills the box's first screens at once; the rest
// follows within a few events, and the box then holds exactly what SetBoxText would have given
// it. Whatever the user does in the box (a key, a click, a menu, a drop) first takes the rest in,
// so an edit or a selection always meets the whole text.
class SlicedText : public QObject
{
public:
    // Characters of the first slice and of each after it; a slice ends after a line feed.
    static constexpr qsizetype FirstSlice = 16384;
    static constexpr qsizetype Slice = 65536;

    explicit SlicedText(QPlainTextEdit *box);

    // Replaces the box's text with text, lines joined by CR LF (as SetBoxText).
    void set(const QString &text);
    // Takes the rest in now.
    void finish();
    // Drops the rest: for a box cleared or set otherwise.
    void stop();
    // Some of the text is not in the box yet.
    bool filling() const { return !m_text.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Appends the text up to end.
    void append(qsizetype end);
    void next();

    QPlainTextEdit *m_box;
    QTimer m_timer;
    QString m_text; // the whole text while some is left, else empty
    qsizetype m_done = 0; // characters of m_text in the box
    int m_characters = 0; // the document's characterCount after the last slice
};

} // namespace orvik
