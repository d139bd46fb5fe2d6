// SPDX-License-Identifier: MIT
#include "Placement.h"

#include "ScreenFit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace orvik {

namespace {

// How many windows may cascade under the first one that found no room: the analyses are four.
constexpr int CascadeRoom = 3;

// The coordinate that puts a length inside [low, high] where it fits, else at low.
int Clamp(int at, int length, int low, int high)
{
    return std::max(low, std::min(at, high - length + 1));
}

QRect Moved(const QRect &available, QPoint at, QSize frame, bool alongX, bool alongY)
{
    if (alongX)
        at.setX(Clamp(at.x(), frame.width(), available.left(), available.right()));
    if (alongY)
        at.setY(Clamp(at.y(), frame.height(), available.top(), available.bottom()));
    return { at, frame };
}

qint64 Overlap(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

QPoint PlaceBeside(const QRect &available, const QRect &main, const QList<QRect> &open, QSize frame,
                   int step)
{
    // The columns right and left of main and the rows below and above it, each starting at
    // main's edge and then at the far edge of every open window on that side.
    QList<int> rights { main.right() + 1 };
    QList<int> lefts { main.left() - frame.width() };
    QList<int> belows { main.bottom() + 1 };
    QList<int> aboves { main.top() - frame.height() };
    QList<int> downs { main.top() };
    QList<int> acrosses { main.left() };
    for (const QRect &window : open) {
        rights << window.right() + 1;
        lefts << window.left() - frame.width();
        belows << window.bottom() + 1;
        aboves << window.top() - frame.height();
        downs << window.bottom() + 1;
        acrosses << window.right() + 1;
    }
    std::sort(rights.begin() + 1, rights.end());
    std::sort(lefts.begin() + 1, lefts.end(), std::greater<>());
    std::sort(belows.begin() + 1, belows.end());
    std::sort(aboves.begin() + 1, aboves.end(), std::greater<>());
    std::sort(downs.begin() + 1, downs.end());
    std::sort(acrosses.begin() + 1, acrosses.end());

    const auto clear = [&](const QRect &at) {
        if (!available.contains(at) || at.intersects(main))
            return false;
        return std::none_of(open.begin(), open.end(),
                            [&](const QRect &window) { return at.intersects(window); });
    };
    for (const QList<int> *columns : { &rights, &lefts }) {
        for (const int x : *columns) {
            for (const int y : downs) {
                if (const QRect at = Moved(available, { x, y }, frame, false, true); clear(at))
                    return at.topLeft();
            }
        }
    }
    for (const QList<int> *rows : { &belows, &aboves }) {
        for (const int y : *rows) {
            for (const int x : acrosses) {
                if (const QRect at = Moved(available, { x, y }, frame, true, false); clear(at))
                    return at.topLeft();
            }
        }
    }

    // No room: on the side where the screen lets the window cover the least of main, the right
    // one among equals (on the left the windows would cover main's menus). The windows after it
    // cascade from there, so that main stays clear on the other side.
    const QRect sides[] = {
        Moved(available, { main.right() + 1, main.top() }, frame, true, true),
        Moved(available, { main.left() - frame.width(), main.top() }, frame, true, true),
        Moved(available, { main.left(), main.bottom() + 1 }, frame, true, true),
        Moved(available, { main.left(), main.top() - frame.height() }, frame, true, true),
    };
    QRect base = *std::min_element(
        std::begin(sides), std::end(sides),
        [&](const QRect &a, const QRect &b) { return Overlap(a, main) < Overlap(b, main); });
    // Where the screen is too low for the ones after it to cascade down under it, each title
    // below the one before, it starts at the top of the screen.
    if (base.top() > available.bottom() + 1 - frame.height() - CascadeRoom * step)
        base.moveTop(available.top());
    // A place is taken where the window would cover an open window's title bar, or lie with its
    // own title bar on it.
    const auto taken = [&](QPoint at) {
        return std::any_of(open.begin(), open.end(), [&](const QRect &window) {
            return window.top() > at.y() - step && window.top() < at.y() + frame.height()
                && window.left() < at.x() + frame.width() && at.x() < window.right() + 1;
        });
    };
    // How far a place is from the nearest open window's corner.
    const auto apart = [&](QPoint at) {
        int nearest = std::numeric_limits<int>::max();
        for (const QRect &window : open)
            nearest = std::min(nearest, (window.topLeft() - at).manhattanLength());
        return nearest;
    };
    // Taken: cascaded from there, down, to the first place no open window has taken; where the
    // screen leaves no room that way (a window nearly as large as the screen), in another
    // direction. Where every place is taken (windows about as large as the screen), the one
    // farthest from the others' corners.
    const QPoint start = base.topLeft();
    if (!taken(start))
        return start;
    QPoint farthest = start;
    const QPoint directions[] = { { 0, 1 }, { 1, 1 }, { -1, 1 }, { 1, -1 }, { -1, -1 } };
    for (const QPoint direction : directions) {
        for (qsizetype k = 1; k <= open.size() + 1; ++k) {
            const QPoint at
                = Moved(available, start + direction * step * int(k), frame, true, true).topLeft();
            if (!taken(at))
                return at;
            if (apart(at) > apart(farthest))
                farthest = at;
        }
    }
    return farthest;
}

QMargins FrameMargins(const QWidget *window)
{
    if (!window || !window->isVisible())
        return {};
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
             outer.bottom() - inner.bottom() };
}

void OpenBeside(QWidget *window, QWidget *main, const QList<QWidget *> &open)
{
    // Fitted to the screen it opens on, and then placed with the size it will have.
    FitToScreen(window, main->screen());
    const QMargins margins = FrameMargins(main);
    QList<QRect> frames;
    for (const QWidget *other : open) {
        if (other && other != window && other->isVisible())
            frames << other->frameGeometry();
    }
    const QScreen *screen = main->screen();
    const QRect available = screen ? screen->availableGeometry() : main->frameGeometry();
    const QSize frame = window->size().grownBy(margins);
    // A cascade step of a title bar shows each title under the one before.
    const int step = std::max(margins.top(), 24);
    window->move(PlaceBeside(available, main->frameGeometry(), frames, frame, step));
}

namespace {

// Raises the windows over their owner each time the owner is activated, and after each click
// into it: a click raises the window it falls in, also one that was active already, and the
// window system says nothing of that to the program.
class Raiser : public QObject
{
public:
    Raiser(QWidget *owner, std::function<QList<QWidget *>()> windows)
        : QObject(owner)
        , m_owner(owner)
        , m_windows(std::move(windows))
    {
        owner->installEventFilter(this);
        watchClicks();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner) {
            if (event->type() == QEvent::WindowActivate)
                raise();
            else if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
                watchClicks();
        } else if (watched == m_clicks && event->type() == QEvent::MouseButtonPress) {
            // After the window system's own raising of the owner, which comes with the click.
            QMetaObject::invokeMethod(this, &Raiser::raise, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The clicks pass the owner's native window before they reach its controls.
    void watchClicks()
    {
        QWindow *handle = m_owner->windowHandle();
        if (!handle || handle == m_clicks)
            return;
        m_clicks = handle;
        handle->installEventFilter(this);
    }

    void raise()
    {
        for (QWidget *window : m_windows()) {
            if (window && window->isVisible() && !window->isMinimized())
                window->raise();
        }
    }

    QWidget *m_owner;
    QPointer<QWindow> m_clicks;
    std::function<QList<QWidget *>()> m_windows;
};

} // namespace

void KeepAbove(QWidget *owner, std::function<QList<QWidget *>()> windows)
{
    new Raiser(owner, std::move(windows));
}

} // namespace orvik
