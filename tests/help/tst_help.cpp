// SPDX-License-Identifier: MIT
#include "CarBase.h"
#include "MainWindowRig.h"
#include "help/frmHelp.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// What a page holds as the browser reads it: its anchors and the links it shows.
struct PageParts
{
    QSet<QString> anchors;
    QStringList links;
};

// Walks every block and every fragment in it. Text of one format makes one fragment, so a link
// with a bold word inside comes as several fragments with the same address.
PageParts partsOf(const QTextDocument &document)
{
    PageParts parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString &name : format.anchorNames())
                parts.anchors.insert(name);
            // Keeps a link once, at its first place. An anchor that only names a spot has no
            // address and goes into the set above alone.
            if (format.isAnchor() && !format.anchorHref().isEmpty()
                && !parts.links.contains(format.anchorHref()))
                parts.links.append(format.anchorHref());
        }
    }
    return parts;
}

// Looks the browser up by its object name, so renaming the widget in the form breaks these tests.
// Gives null when there is no such child.
QTextBrowser *browserOf(const frmHelp &help)
{
    return help.findChild<QTextBrowser *>(u"txt_help"_s);
}

// Every page shown in a help window of its own, as the browser reads it.
QHash<QString, PageParts> allPages()
{
    frmHelp help;
    QHash<QString, PageParts> pages;
    for (const QString &name : frmHelp::pageNames()) {
        help.showPage(name);
        // The window shows one page at a time, so the parts are copied out before the next
        // showPage replaces the document.
        pages.insert(name, partsOf(*browserOf(help)->document()));
    }
    return pages;
}

// The severity and message of each finding a fixture of the check expects, by the finding's
// code, as "orvik-kb check" words them: "ошибка: Условие пустое, …".
QHash<QString, QStringList> fixtureMessages()
{
    // Reads a line such as "3 error some-code <- 7 x: text" into "error", "some-code" and "text".
    // The part with the arrow is optional and is matched without being captured.
    static const QRegularExpression line(
        u"^\\d+ (error|warning) (\\S+)(?: <- \\d+ \\S+)?: (.*)$"_s);
    QHash<QString, QStringList> messages;
    const QDir folder(QStringLiteral(ORVIK_TEST_DATA "/check/findings"));
    for (const QString &name : folder.entryList({ u"*.expected"_s }, QDir::Files)) {
        QFile file(folder.filePath(name));
        // Ends the whole run: a fixture passed over in silence would only shrink the set of
        // findings the help page is held to.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        for (const QString &text : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QRegularExpressionMatch m = line.match(text);
            // Lines of another form are passed over. A code met in several fixtures gathers all
            // its messages, and the help page may show whichever of them it likes.
            if (m.hasMatch())
                messages[m.captured(2)].append(
                    (m.captured(1) == u"error" ? u"ошибка: "_s : u"предупреждение: "_s)
                    + m.captured(3));
        }
    }
    return messages;
}

// The page as written, tags included, straight from the program's resources. A page that cannot be
// opened gives an empty string, in which the search for sections finds nothing.
QString pageSource(const QString &name)
{
    QFile file(u":/help/"_s + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Tests of the help window alone build a frmHelp on the stack. Those that need the main window
// fill rig, and cleanup closes it down.
class tst_Help : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void pagesLoad_data();
    void pagesLoad();
    void linksLeadToPagesAndAnchors();
    void mistakesNameEveryFindingWithItsMessage();
    void historyByButtonsAndKeys();
    void f1FromTheMainWindow();
    void f1FromTheEditorOpensItsPage();
    void escapeCloses_data();
    void escapeCloses();

private:
    // Kept here and not in the test, because a failed QVERIFY returns from the test at once and
    // cleanup must still reach the rig.
    std::unique_ptr<MainWindowRig> rig;
};

void tst_Help::initTestCase()
{
    // A page the browser cannot find is only a warning, and an empty page.
    QTest::failOnWarning(QRegularExpression(u"No document for"_s));
}

// Runs after every test and every data row, failed ones too. Problems the rig reports at its end
// fail the row that caused them.
void tst_Help::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_Help::pagesLoad_data()
{
    QTest::addColumn<QString>("page");
    const QStringList names = frmHelp::pageNames();
    // The walk over the links starts from this page, and a new help window is expected to open on
    // it.
    QVERIFY(names.contains(u"index.html"_s));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_Help::pagesLoad()
{
    QFETCH(QString, page);
    frmHelp help;
    help.show();
    help.showPage(page);
    QTextBrowser *browser = browserOf(help);
    QVERIFY(browser);
    QCOMPARE(browser->source(), frmHelp::pageUrl(page));
    const QString title = browser->documentTitle();
    QVERIFY(!title.isEmpty());
    QCOMPARE(help.windowTitle(), u"Справка: "_s + title);
    // The page is the HTML the browser understood, not its text shown as it stands.
    const QString text = browser->toPlainText();
    // More than 200 characters rules out a page that came up empty or with little but a title. In
    // the plain text "<p" would be a tag shown as text, and "&lt;" a character escaped twice:
    // "&amp;lt;" in the source reads as "&lt;".
    QVERIFY(text.size() > 200);
    QVERIFY(!text.contains(u"<p"_s));
    QVERIFY(!text.contains(u"&lt;"_s));
}

// Walks the links breadth first from the contents. Faults are gathered in a list instead of
// stopping the walk, so one run names every broken link it meets.
void tst_Help::linksLeadToPagesAndAnchors()
{
    const QHash<QString, PageParts> pages = allPages();
    QSet<QString> reached { u"index.html"_s };
    QStringList queue { u"index.html"_s };
    QStringList broken;
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        const QUrl base = frmHelp::pageUrl(page);
        for (const QString &link : pages.value(page).links) {
            // Links are relative to the page they stand on. A bare "#top" on keys.html resolves to
            // keys.html#top, so it is looked up among the anchors of that same page.
            const QUrl target = base.resolved(QUrl(link));
            const QString name = target.fileName();
            // Only pages of the help itself count, so a web address is reported as broken too.
            // Such a target is not queued, as there is nothing to read for it.
            if (target.scheme() != u"qrc" || !pages.contains(name)) {
                broken << page + u": "_s + link;
                continue;
            }
            if (target.hasFragment() && !pages.value(name).anchors.contains(target.fragment()))
                broken << page + u": "_s + link + u" (no such anchor)"_s;
            // A page is marked when it is found, not when it is read. Pages that link to each
            // other therefore enter the queue once, and the loop ends.
            if (!reached.contains(name)) {
                reached.insert(name);
                queue.append(name);
            }
        }
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    // From the contents every page can be found.
    const QStringList names = frmHelp::pageNames();
    QCOMPARE(QSet<QString>(names.begin(), names.end()), reached);
}

// Checks both ways: each code in the fixtures has an anchor on the page, and the message shown
// under a code is one of those the fixtures give for it.
void tst_Help::mistakesNameEveryFindingWithItsMessage()
{
    const QHash<QString, QStringList> expected = fixtureMessages();
    QVERIFY(!expected.isEmpty());
    const QSet<QString> anchors = allPages().value(u"mistakes.html"_s).anchors;
    QStringList missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!anchors.contains(it.key()))
            missing << it.key();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(u"no section for: "_s + missing.join(u", "_s)));

    // Each section's example message is one the check really gives for its fixture.
    static const QRegularExpression section(
        u"<h3 id=\"([a-z0-9-]+)\">.*?<p class=\"msg\">(.*?)</p>"_s,
        QRegularExpression::DotMatchesEverythingOption);
    // The expression looks for tags and attributes, so it needs the source and not the document
    // the browser made of it.
    const QString source = pageSource(u"mistakes.html"_s);
    int sections = 0;
    QStringList wrong;
    // Each heading needs a message paragraph of its own. Without one the match runs on into the
    // next section and takes that section's message.
    for (auto m = section.globalMatch(source); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        ++sections;
        const QString code = match.captured(1);
        // Turns entities and inner tags into the characters a reader sees, "&lt;" into "<", so
        // that the text can be compared with the fixture's.
        const QString shown = QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText();
        // A section whose code no fixture expects is let through here, since there is no message
        // to hold it to.
        if (expected.contains(code) && !expected.value(code).contains(shown))
            wrong << code + u": "_s + shown;
    }
    // If the expression matched nothing, the list of wrong messages would be empty and prove
    // nothing. The count makes such a run fail.
    QVERIFY(sections >= expected.size());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void tst_Help::historyByButtonsAndKeys()
{
    frmHelp help;
    help.show();
    // Keys below go to the focus widget, which exists only while a window of the program is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QTextBrowser *browser = browserOf(help);
    auto *back = help.findChild<QPushButton *>(u"btn_back"_s);
    auto *forward = help.findChild<QPushButton *>(u"btn_forward"_s);
    auto *contents = help.findChild<QPushButton *>(u"btn_contents"_s);
    QVERIFY(back && forward && contents);
    QCOMPARE(browser->source().fileName(), u"index.html"_s);
    QVERIFY(!back->isEnabled() && !forward->isEnabled());

    // The first link of the contents, reached by Tab and followed by Enter.
    QCOMPARE(QApplication::focusWidget(), browser);
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    // Holds while build.html is the first link of the contents, so reordering index.html means
    // changing this name.
    QCOMPARE(browser->source().fileName(), u"build.html"_s);
    QVERIFY(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source().fileName(), u"index.html"_s);
    QVERIFY(forward->isEnabled());
    // A button's key clicks it as a short press does, so the page follows a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
    QTRY_COMPARE(browser->source().fileName(), u"build.html"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(browser->source().fileName(), u"index.html"_s);

    help.showPage(u"mistakes.html#parent-missing"_s);
    QCOMPARE(browser->source(), frmHelp::pageUrl(u"mistakes.html#parent-missing"_s));
    // A position below the top shows that the anchor was followed and not just the page loaded.
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::AltModifier);
    QTRY_COMPARE(browser->source().fileName(), u"index.html"_s);
    // The contents again, while they are on show, adds no step to the history.
    QTest::mouseClick(contents, Qt::LeftButton);
    // One step back must leave the contents. Had the click above added a second index.html to the
    // history, this would land on index.html again.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source(), frmHelp::pageUrl(u"mistakes.html#parent-missing"_s));
}

void tst_Help::f1FromTheMainWindow()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->start());
    QAction *item = rig->action(u"Mcontents"_s);
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // A QPointer turns null when the window is deleted, which the end of the test waits for.
    QPointer<frmHelp> help = rig->window->helpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(browserOf(*help)->source().fileName(), u"index.html"_s);

    // Once: F1 and the menu item again bring the same window, on the page it shows.
    help->showPage(u"keys.html"_s);
    // The help window took the focus when it opened. F1 has to come from the main window again, or
    // the key would be tried in the help window.
    rig->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig->window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    item->trigger();
    QCOMPARE(rig->window->helpWindow(), help.data());
    QCOMPARE(browserOf(*help)->source().fileName(), u"keys.html"_s);
    // helpWindow() names one window only, so a second one left open would show up just in this
    // count.
    int open = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        open += widget->isVisible() && qobject_cast<frmHelp *>(widget) ? 1 : 0;
    QCOMPARE(open, 1);
    help->close();
    // Closing must also delete the window. Deletion may wait for the event loop, hence the retry.
    QTRY_VERIFY(!help);
}

void tst_Help::f1FromTheEditorOpensItsPage()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->start());
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    rig->action(u"Medit"_s)->trigger();
    QWidget *editor = rig->window->editorWindow();
    QVERIFY(editor);
    // The page depends on the window F1 is pressed in, so the editor has to be the active one
    // before the key is sent.
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // Help asked for in the editor is still the main window's single help window.
    frmHelp *help = rig->window->helpWindow();
    QVERIFY(help);
    QCOMPARE(browserOf(*help)->source().fileName(), u"build.html"_s);
    help->close();
    editor->close();
}

// Each row holds the object name of the widget to focus. Escape reaches the focused widget first,
// so the browser and a button are tried apart.
void tst_Help::escapeCloses_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the page") << u"txt_help"_s;
    QTest::newRow("on a button") << u"btn_contents"_s;
}

void tst_Help::escapeCloses()
{
    QFETCH(QString, focus);
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->start());
    rig->action(u"Mcontents"_s)->trigger();
    QPointer<frmHelp> help = rig->window->helpWindow();
    QVERIFY(help);
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto *target = help->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!help);
    // The main window must forget the closed window as well, and not keep a pointer to it.
    QVERIFY(!rig->window->helpWindow());
}

QTEST_MAIN(tst_Help)
#include "tst_help.moc"
