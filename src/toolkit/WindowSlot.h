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
        if (m_window) {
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

    Window *window() const { return m_window; }

    // Closes the window if it is open; its own closing steps run as usual.
    void close()
    {
        if (m_window)
            m_window->close();
    }

private:
    QPointer<Window> m_window;
};

} // namespace orvik
