// SPDX-License-Identifier: MIT
#include "frmFind.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace orvik {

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
    if (!isVisible()) {
        adjustSize();
        // Over the editor's top right corner, clear of its lists' captions.
        const QWidget *editor = parentWidget();
        move(editor->mapToGlobal(QPoint(editor->width() - width(), 0)));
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
