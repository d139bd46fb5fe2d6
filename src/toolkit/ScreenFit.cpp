// SPDX-License-Identifier: MIT
#include "ScreenFit.h"

#include "Placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

const char *const DesignedProperty = "orvikDesignedSize";
const QString AreaName = u"screenFit"_s;

QScrollArea *AreaOf(const QWidget *window)
{
    return window->findChild<QScrollArea *>(AreaName, Qt::FindDirectChildrenOnly);
}

// What the window system puts around the window: measured on it once it shows, else on another
// window of the program that shows, else a title bar of the style's height.
QMargins FrameOf(const QWidget *window)
{
    if (window->isVisible())
        return FrameMargins(window);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const QMargins margins = FrameMargins(other);
        if (!margins.isNull() && other->windowType() == window->windowType())
            return margins;
    }
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (const QMargins margins = FrameMargins(other); !margins.isNull())
            return margins;
    }
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return { 4, title + 4, 4, 4 };
}

// The height of what a main window shows above its central widget.
int MenuHeight(const QWidget *window, int width)
{
    const auto *main = qobject_cast<const QMainWindow *>(window);
    const QWidget *bar = main ? main->menuWidget() : nullptr;
    if (!bar)
        return 0;
    return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}

// Puts the window's layout into a scrolling area of its own: a main window's central widget,
// or every control of any other window.
QScrollArea *MakeArea(QWidget *window)
{
    auto *area = new QScrollArea;
    area->setObjectName(AreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(false);
    QWidget *content = nullptr;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        content = main->takeCentralWidget();
        main->setCentralWidget(area);
    } else {
        content = new QWidget;
        content->setObjectName(u"screenFitContent"_s);
        // In the order they were made, so that they lie over each other as before; the order
        // of the keyboard's Tab stays as it was, since the window does not change.
        const QList<QWidget *> controls
            = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *control : controls) {
            if (control->isWindow())
                continue;
            const bool shown = !control->isHidden();
            control->setParent(content);
            control->setVisible(shown);
        }
        area->setParent(window);
    }
    area->setWidget(content);
    area->show();
    // A control that takes the focus, by Tab or by the program, is scrolled into sight.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
    return area;
}

} // namespace

QSize FittedSize(QSize designed, QSize room, int scrollBar)
{
    room = room.expandedTo(QSize(1, 1));
    bool across = designed.width() > room.width(); // a scroll bar along the bottom
    bool down = designed.height() > room.height(); // a scroll bar on the right
    // Each bar takes room from the other side, which may then need its own.
    if (down && !across && designed.width() + scrollBar > room.width())
        across = true;
    if (across && !down && designed.height() + scrollBar > room.height())
        down = true;
    if (!across && !down)
        return designed;
    return { std::min(designed.width() + (down ? scrollBar : 0), room.width()),
             std::min(designed.height() + (across ? scrollBar : 0), room.height()) };
}

QSize DesignedSize(const QWidget *window)
{
    const QVariant designed = window->property(DesignedProperty);
    return designed.isValid() ? designed.toSize() : window->size();
}

void FitToScreen(QWidget *window, const QScreen *screen)
{
    FitToScreen(window, DesignedSize(window), screen);
}

void FitToScreen(QWidget *window, QSize designed, const QScreen *screen)
{
    if (!screen)
        screen = window->screen();
    if (!screen) {
        FitToRoom(window, designed, designed);
        return;
    }
    const QMargins frame = FrameOf(window);
    const QRect available = screen->availableGeometry();
    FitToRoom(window, designed, available.size().shrunkBy(frame));

    // A window placed at a spot of its own keeps its frame on the screen.
    if (window->testAttribute(Qt::WA_Moved) && !window->isVisible()) {
        const QSize outer = window->size().grownBy(frame);
        QPoint at = window->pos();
        at.setX(
            std::max(available.left(), std::min(at.x(), available.right() - outer.width() + 1)));
        at.setY(
            std::max(available.top(), std::min(at.y(), available.bottom() - outer.height() + 1)));
        if (at != window->pos())
            window->move(at);
    }
}

void FitToRoom(QWidget *window, QSize designed, QSize room)
{
    window->setProperty(DesignedProperty, designed);
    QScrollArea *area = AreaOf(window);
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize fitted = FittedSize(designed, room, bar);
    if (!area && fitted == designed) {
        window->setFixedSize(designed);
        return;
    }
    if (!area)
        area = MakeArea(window);
    const int menu = MenuHeight(window, fitted.width());
    area->widget()->setFixedSize(designed - QSize(0, menu));
    window->setFixedSize(fitted);
    if (!qobject_cast<QMainWindow *>(window))
        area->setGeometry(QRect(QPoint(), fitted));
}

} // namespace orvik
