// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// The editor's find field, in a small window of its own so that the editor's designed layout
// keeps every control in its place: the text to look for, "Найти далее" and a line that says
// when nothing holds the text. Enter and F3 find the next entry, Esc closes the window. The
// editor owns it and does the finding.
class frmFind : public QWidget
{
    Q_OBJECT
public:
    explicit frmFind(QWidget *editor);

    QString text() const;
    // Shows the window over the editor with the text selected, ready to be typed over.
    void present();
    // Says that no entry holds the text, or clears that line again.
    void setNotFound(bool notFound);

signals:
    void findNext();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_text = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_state = nullptr;
};

} // namespace orvik
