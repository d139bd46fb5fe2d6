// SPDX-License-Identifier: MIT
#include "frmFind.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace orvik {

// Builds a small tool window that asks for a search but does not search itself. Enter in the
// field, the button and F3 all end in the findNext() signal; the receiver can read text() and
// report a miss through setNotFound(). Editing the text clears that report, since it no longer
// fits what is typed.
frmFind::frmFind(QWidget *editor)
    : QWidget(editor, Qt::Tool)
{
    setObjectName(u"frmFind"_s);
    setWindowTitle(tr("Найти"));
    auto *layout = new QGridLayout(this);
    auto *label = new QLabel(tr("Текст:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt_find"_s);
    label->setBuddy(m_text);
    m_next = new QPushButton(tr("Найти далее"), this);
    m_next->setObjectName(u"btn_findnext"_s);
    // Outside a QDialog a push button is not auto-default by itself; with this, Enter also presses
    // it while it has the focus.
    m_next->setAutoDefault(true);
    m_state = new QLabel(this);
    m_state->setObjectName(u"l_found"_s);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(m_next, 0, 2);
    layout->addWidget(m_state, 1, 0, 1, 3);
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 30);

    connect(m_text, &QLineEdit::returnPressed, this, &frmFind::findNext);
    connect(m_next, &QPushButton::clicked, this, &frmFind::findNext);
    connect(m_text, &QLineEdit::textEdited, this, [this] { setNotFound(false); });
}

QString frmFind::text() const
{
    return m_text->text();
}

void frmFind::present()
{
    // A window already on show stays where the user moved it. When hidden, it is sized first,
    // because the placement below depends on its width.
    if (!isVisible()) {
        adjustSize();
        // Beside the editor, so that the lists it selects in stay in sight; over the editor's
        // goal line where the screen has no room beside it.
        const QWidget *editor = parentWidget();
        const QRect frame = editor->frameGeometry();
        const QRect room = editor->screen() ? editor->screen()->availableGeometry() : QRect();
        QPoint at = frame.topRight() + QPoint(8, 0);
        // With the room ending at x = 1919, a start at 1700 and a width of 300 would reach 2000,
        // so the window goes inside the editor's right edge.
        if (!room.isEmpty() && at.x() + frameGeometry().width() > room.right())
            at = editor->mapToGlobal(QPoint(editor->width() - width(), editor->height() / 3));
        move(at);
    }
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

void frmFind::setNotFound(bool notFound)
{
    m_state->setText(notFound ? tr("Ни одна переменная и ни одно правило не содержат этот текст.")
                              : QString());
}

void frmFind::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        emit findNext();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orvik
