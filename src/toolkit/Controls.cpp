// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "toolkit/Look.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace orvik {

QGroupBox *MakeFrame(QWidget *parent, const QString &name, const QString &title, float left,
                     float top, float width, float height, TwipsPerPixel scale)
{
    auto *frame = MakeControl<QGroupBox>(parent, name, left, top, width, height, scale);
    frame->setTitle(title);
    // The usual Fusion style sets the caption above the frame, flush with its left edge; the
    // Windows style draws it on the border, indented, as the design shows it. Only the frame
    // takes the style, not the controls inside it.
    if (QStyle *onBorder = QStyleFactory::create(u"Windows"_s)) {
        onBorder->setParent(frame);
        frame->setStyle(onBorder);
    }
    return frame;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, float left, float top,
                  float width, float height, const QColor &colour, TwipsPerPixel scale)
{
    auto *label = MakeControl<QLabel>(parent, name, left, top, width, height, scale);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FillBackground(label, colour);
    return label;
}

void MakeRedFace(QPushButton *button)
{
    button->setStyleSheet(u"QPushButton { background-color: rgb(255, 0, 0); border: 2px solid;"
                          u" border-color: rgb(255, 160, 160) rgb(128, 0, 0) rgb(128, 0, 0)"
                          u" rgb(255, 160, 160); }"
                          u"QPushButton:focus { border-style: dotted; border-color: black; }"
                          u"QPushButton:pressed { border-color: rgb(128, 0, 0) rgb(255, 160, 160)"
                          u" rgb(255, 160, 160) rgb(128, 0, 0); }"_s);
}

void PressOnEnter(QPushButton *button)
{
    button->setAutoDefault(true);
}

void CloseOnEscape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

} // namespace orvik
