// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

namespace orvik {

// One window that a command opens without blocking its opener. While the window is open, the
// command only brings it to the front, so its contents are not built again; once closed, the
// window and its controls are gone and the next command builds them anew.
template<typename Window>
class WindowSlot
{
public:
    // Shows the open window, or makes one with make() and shows it.
    template<typename Make>
    Window *open(Make &&make)
    {
        // A window closed in this same event is hidden and waits for its deletion: it counts
        // as gone, so a command that closes and reopens a window gets a fresh one.
        if (m_window && m_window->isVisible()) {
            if (m_window->isMinimized())
                m_window->showNormal();
            m_window->raise();
            m_window->activateWindow();
            return m_window;
        }
        m_window = make();
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->show();
        return m_window;
    }

    // The open window, or nullptr.
    Window *window() const { return m_window && m_window->isVisible() ? m_window : nullptr; }

    // Closes the window if it is open; its own closing steps run as usual.
    void close()
    {
        if (Window *open = window())
            open->close();
    }

private:
    QPointer<Window> m_window;
};

} // namespace orvik
