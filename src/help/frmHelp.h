// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace orvik {

// The help: the pages shipped with the program (src/help/pages, built in as resources) in a
// browser with contents, back and forward. It is opened without blocking the other windows,
// once; Esc closes it.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget *parent = nullptr);

    // Shows a page by its name, with an anchor if wanted: "weights.html",
    // "mistakes.html#parent-missing". The page shown before stays in the history.
    void showPage(const QString &page);

    // The address of a help page by its name, and the names of all pages; "index.html" is the
    // contents.
    static QUrl pageUrl(const QString &page);
    static QStringList pageNames();

    // The style every page is shown with.
    static QString pageStyle();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pageShown();

    QTextBrowser *m_browser = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QPushButton *m_contents = nullptr;
};

} // namespace orvik
