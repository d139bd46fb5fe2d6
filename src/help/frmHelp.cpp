// SPDX-License-Identifier: MIT
#include "frmHelp.h"

#include "service/ServiceLook.h"
#include "toolkit/Controls.h"
#include "toolkit/Look.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/Twips.h"

#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Shows the built-in help pages in a text browser with buttons for back, forward and contents. The
// constructor builds the controls, connects them and then opens the contents page. Links, history
// steps and calls of showPage all change the browser's source, and its sourceChanged signal then
// renews the window's title. The browser keeps the history itself; the window only mirrors its
// state in the buttons.
constexpr float WidthTwips = 10200;
constexpr float HeightTwips = 7800;

// Where the pages are built in (qt_add_resources in src/CMakeLists.txt).
constexpr QStringView PagesFolder = u":/help/";
constexpr QStringView Contents = u"index.html";

} // namespace

frmHelp::frmHelp(QWidget *parent)
    : QWidget(parent)
{
    MakeServiceWindow(this, u"frmHelp"_s, tr("Справка"), WidthTwips, HeightTwips);
    const TwipsPerPixel s = ScreenTwips(this);

    m_back = MakeServiceButton(this, u"btn_back"_s, tr("Назад"), 60, 60, 1500, 375, s);
    m_forward = MakeServiceButton(this, u"btn_forward"_s, tr("Вперёд"), 1620, 60, 1500, 375, s);
    m_contents
        = MakeServiceButton(this, u"btn_contents"_s, tr("Содержание"), 3180, 60, 1800, 375, s);
    // The browser's own keys for its history, here for the buttons as well: Alt+Left and
    // Alt+Right; Alt+Home for the contents.
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    m_contents->setShortcut(Qt::ALT | Qt::Key_Home);
    // Read back from the button, so the tip names the key the platform really binds; the shortcut
    // must be set first.
    m_back->setToolTip(m_back->shortcut().toString(QKeySequence::NativeText));
    m_forward->setToolTip(m_forward->shortcut().toString(QKeySequence::NativeText));
    m_contents->setToolTip(m_contents->shortcut().toString(QKeySequence::NativeText));

    // The sizes interlock: the buttons end at 60 + 375 = 435, and 60 more gives the top at 495;
    // the width is 10200 less 60 on each side.
    m_browser = MakeControl<QTextBrowser>(this, u"txt_help"_s, 60, 495, 10080, 6945, s);
    m_browser->setAccessibleName(tr("Текст справки"));
    m_browser->setFont(DesignFont(u"Arial"_s, 10));
    // A default style sheet affects only HTML loaded after it is set, so this has to precede the
    // first showPage.
    m_browser->document()->setDefaultStyleSheet(pageStyle());
    m_browser->setOpenExternalLinks(false);
    MakeCloseBar(this, 0, 7560, WidthTwips, 240, s);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, [this] { showPage(Contents.toString()); });
    // The browser reports when a step in either direction appears or runs out, so the buttons need
    // no bookkeeping here.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &frmHelp::pageShown);
    // Nothing has been visited yet, so both start disabled until the browser signals otherwise.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    // Comes after the connections, so that the first page also sets the window's title.
    showPage(Contents.toString());
    // Lets the arrow and page keys scroll the text at once, without a click.
    m_browser->setFocus();
    FitToScreen(this);
}

void frmHelp::showPage(const QString &page)
{
    const QUrl url = pageUrl(page);
    // The page on show again goes back to its top, or to its anchor, without a step in the
    // history.
    if (url == m_browser->source()) {
        // The addresses are compared with their anchors, so this branch means the same place was
        // asked for again, perhaps after the reader scrolled away.
        if (url.hasFragment())
            m_browser->scrollToAnchor(url.fragment());
        else
            m_browser->verticalScrollBar()->setValue(0);
        return;
    }
    m_browser->setSource(url);
}

QUrl frmHelp::pageUrl(const QString &page)
{
    // The folder already begins with a colon, so "index.html" becomes "qrc:/help/index.html".
    return QUrl(u"qrc"_s + PagesFolder + page);
}

QStringList frmHelp::pageNames()
{
    // Bare file names sorted by name, without the folder, so each can be passed to pageUrl or
    // showPage as it is.
    return QDir(PagesFolder.toString()).entryList({ u"*.html"_s }, QDir::Files, QDir::Name);
}

QString frmHelp::pageStyle()
{
    // The rules with a class, such as p.msg and span.code, take effect only where a page's markup
    // uses that class.
    return u"h1 { color: #800000; font-size: x-large; }"
           u"h2 { color: #800000; margin-top: 16px; }"
           u"h3 { color: #000080; margin-top: 12px; }"
           u"code, pre { font-family: 'Liberation Mono', 'Courier New', monospace; }"
           u"pre { background-color: #eeeeee; margin-left: 12px; }"
           u"p.msg { background-color: #ffffe0; margin-left: 24px; }"
           u"p.nav { color: #606060; }"
           u"span.code { color: #808080; font-size: small; }"
           u"th { background-color: #e0e0e0; text-align: left; }"_s;
}

void frmHelp::keyPressEvent(QKeyEvent *event)
{
    // Neither the browser nor the buttons take Esc, so it reaches the window from any of them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only Esc without modifiers closes the window; other keys go on to the base class.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmHelp::pageShown()
{
    // The title comes from the page itself: one titled "Веса" gives "Справка: Веса", and a page
    // without a title leaves the plain "Справка".
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Справка") : tr("Справка: %1").arg(title));
}

} // namespace orvik
