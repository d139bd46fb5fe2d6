// SPDX-License-Identifier: MIT
#include "SlicedText.h"

#include "toolkit/TextBox.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace orvik {

namespace {

// Where a slice of about length characters from from ends: after a line feed, so that a CR LF
// is never parted and every slice begins a line.
qsizetype SliceEnd(const QString &text, qsizetype from, qsizetype length)
{
    if (text.size() - from <= length)
        return text.size();
    const qsizetype feed = text.indexOf(u'\n', from + length - 1);
    return feed < 0 ? text.size() : feed + 1;
}

} // namespace

SlicedText::SlicedText(QPlainTextEdit *box)
    : QObject(box)
    , m_box(box)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SlicedText::next);
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
}

void SlicedText::set(const QString &text)
{
    stop();
    const qsizetype end = SliceEnd(text, 0, FirstSlice);
    if (end == text.size()) {
        SetBoxText(m_box, text);
        return;
    }
    SetBoxText(m_box, text.left(end));
    m_text = text;
    m_done = end;
    m_characters = m_box->document()->characterCount();
    m_timer.start();
}

void SlicedText::finish()
{
    if (filling())
        append(m_text.size());
}

void SlicedText::stop()
{
    m_timer.stop();
    m_text.clear();
    m_done = 0;
}

void SlicedText::next()
{
    if (filling())
        append(SliceEnd(m_text, m_done, Slice));
    if (filling())
        m_timer.start();
}

void SlicedText::append(qsizetype end)
{
    QTextDocument *document = m_box->document();
    // A box changed by other means than a slice keeps what it was given.
    if (document->characterCount() != m_characters) {
        stop();
        return;
    }
    // As SetBoxText leaves it: nothing to undo, not modified.
    const bool undo = document->isUndoRedoEnabled();
    const bool modified = document->isModified();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_text.sliced(m_done, end - m_done));
    document->setUndoRedoEnabled(undo);
    document->setModified(modified);
    m_done = end;
    m_characters = document->characterCount();
    if (m_done == m_text.size())
        stop();
}

bool SlicedText::eventFilter(QObject *watched, QEvent *event)
{
    if (filling()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
            finish();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvik
