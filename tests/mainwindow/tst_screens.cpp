// SPDX-License-Identifier: MIT
// Every window on a laptop's 1920 × 1080 screen at 100 %, 150 % and 200 %: the offscreen
// platform is given that screen in device-independent pixels (1920 × 1080, 1280 × 720,
// 960 × 540; tests/data/screens), one run of this test each. The windows keep their designed
// sizes wherever they fit; a window higher than the screen shows its layout in a scrolling area
// with every control in reach; the analyses open beside the main window.
#include "CarBase.h"
#include "MainWindowRig.h"
#include "toolkit/ScreenFit.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace orvik;

class tst_Screens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWindowIsInReach_data();
    void everyWindowIsInReach();
    void analysesOpenBeside();

private:
    QWidget *open(const QString &command) const;
    // The scale of the laptop's screen this run has, in per cent.
    static int scale()
    {
        return qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
    }

    std::unique_ptr<MainWindowRig> rig;
};

void tst_Screens::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
}

void tst_Screens::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QWidget *tst_Screens::open(const QString &command) const
{
    const MF &mf = *rig->window;
    if (command == u"MF"_s)
        return rig->window.get();
    rig->action(command)->trigger();
    if (command == u"Medit"_s)
        return mf.editorWindow();
    if (command == u"Mbuild"_s)
        return mf.treeWindow();
    if (command == u"Mabout"_s)
        return mf.aboutWindow();
    if (command == u"Mcontents"_s)
        return mf.helpWindow();
    if (command == u"Mcheck"_s)
        return mf.checkWindow();
    if (command == u"Mwhy"_s)
        return mf.whyWindow();
    if (command == u"Manswers"_s)
        return mf.allAnswersWindow();
    return mf.casesWindow();
}

void tst_Screens::everyWindowIsInReach_data()
{
    QTest::addColumn<QString>("command"); // that opens the window, "MF" for the main window
    QTest::addColumn<QString>("last"); // the control at its bottom
    QTest::addColumn<bool>("scrollsAt200"); // higher than the screen at 200 %

    // At 200 % the editor's lower part and the bars of the why and cases windows lay off the
    // screen, and the fixed windows could not be moved up to reach them.
    // clang-format off
    QTest::newRow("main window") << u"MF"_s << u"l_answer"_s << false;
    QTest::newRow("editor")      << u"Medit"_s << u"btn_fin"_s << true;
    QTest::newRow("goal tree")   << u"Mbuild"_s << u"btn_fin"_s << false;
    QTest::newRow("about box")   << u"Mabout"_s << u"cmdOK"_s << false;
    QTest::newRow("check")       << u"Mcheck"_s << u"btn_fin"_s << false;
    QTest::newRow("why")         << u"Mwhy"_s << u"btn_fin"_s << true;
    QTest::newRow("all answers") << u"Manswers"_s << u"btn_fin"_s << true;
    QTest::newRow("cases")       << u"Mcases"_s << u"btn_fin"_s << true;
    QTest::newRow("help")        << u"Mcontents"_s << u"btn_fin"_s << false;
    // clang-format on
}

void tst_Screens::everyWindowIsInReach()
{
    QFETCH(QString, command);
    QFETCH(QString, last);
    QFETCH(bool, scrollsAt200);

    QWidget *window = open(command);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(u"%1 at %2,%3 %4×%5"_s.arg(command)
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));

    const bool scrolls = scale() >= 200 && scrollsAt200;
    QCOMPARE(window->findChild<QScrollArea *>(u"screenFit"_s) != nullptr, scrolls);
    if (!scrolls) {
        // Nothing changes: the designed size, the controls where they were.
        QCOMPARE(window->size(), DesignedSize(window));
    } else {
        QVERIFY(window->height() < DesignedSize(window).height());
        // Its width takes the scroll bar on the right; nothing to scroll sideways.
        QVERIFY(window->width() > DesignedSize(window).width());
    }
    // The control at the bottom comes wholly into sight when it takes the focus.
    auto *control = window->findChild<QWidget *>(last);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(control->visibleRegion().boundingRect(), control->rect());
    if (command != u"MF"_s)
        window->close();
}

void tst_Screens::analysesOpenBeside()
{
    const QRect main = rig->window->frameGeometry();
    QList<QRect> frames;
    for (const QString &command : { u"Mcheck"_s, u"Mwhy"_s, u"Manswers"_s, u"Mcases"_s }) {
        QWidget *window = open(command);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A window of its own, with its own place in the task bar.
        QVERIFY(!window->windowHandle()->transientParent());
        const QRect frame = window->frameGeometry();
        QVERIFY(window->screen()->availableGeometry().contains(frame));
        // Where the screen has room, beside the main window; never all on one spot.
        if (scale() == 100 && frames.isEmpty())
            QVERIFY(!frame.intersects(main));
        for (const QRect &other : frames)
            QVERIFY(frame.topLeft() != other.topLeft());
        frames << frame;
    }
    for (QWidget *window : { static_cast<QWidget *>(rig->window->checkWindow()),
                             static_cast<QWidget *>(rig->window->whyWindow()),
                             static_cast<QWidget *>(rig->window->allAnswersWindow()),
                             static_cast<QWidget *>(rig->window->casesWindow()) })
        window->close();
}

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
