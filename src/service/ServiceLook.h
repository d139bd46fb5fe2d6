// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Twips.h"

#include <QString>

#include <initializer_list>
#include <memory>

class QAbstractItemView;
class QHeaderView;
class QPushButton;
class QWidget;

namespace orvik {

struct ES;
class Prompts;

// What the windows of the "Сервис" menu share: a fixed window in the program's grey with its
// design font, ordinary buttons, and the red bar along the bottom that closes it, as the goal
// tree's does.

// Names the window, gives it its caption, icon, font and grey, and an inner area of the given
// twips that the user cannot resize; a minimize and a close button in its title bar, and Esc
// that closes it.
void MakeServiceWindow(QWidget *window, const QString &name, const QString &title, float widthTwips,
                       float heightTwips);

// A button of the design, pressed by Enter as well while it has the focus.
QPushButton *MakeServiceButton(QWidget *parent, const QString &name, const QString &caption,
                               float left, float top, float width, float height,
                               TwipsPerPixel scale);

// The red bar "Закрыть" (btn_fin) that closes window.
QPushButton *MakeCloseBar(QWidget *window, float left, float top, float width, float height,
                          TwipsPerPixel scale);

// A list or table of the design: white, one line per row, the rows of a table alternating in
// shade; no scrolling sideways, long texts elided and whole in their tooltips.
void MakeServiceView(QAbstractItemView *view);

// Tab and Shift+Tab leave a list or table for the window's next or previous control, as they
// leave any other control, instead of moving from cell to cell; the arrow keys move in it.
void LeaveByTab(QAbstractItemView *view);

// Fixed column widths for a view that never scrolls sideways: the given ones in twips, and the
// last column the rest of the view's width (its vertical scroll bar is always there).
void SetColumns(QAbstractItemView *view, QHeaderView *header, std::initializer_list<float> twips,
                TwipsPerPixel scale);

// Asks where to save what a window writes (ProposedPath(es, suffix) proposed, one filter
// entry): the path chosen, or an empty text when the user cancels, when the path is the
// session file itself (refusal says so, with %1 for the path), or when a file is there and the
// user does not want it replaced.
QString ChooseSaveTarget(Prompts &prompts, QWidget *parent, const ES &es, const QString &suffix,
                         const QString &filter, const QString &refusal);

// The checks of ChooseSaveTarget for a path already chosen: path, or an empty text when it is
// the session file (refusal says so) or a file the user does not want replaced.
QString ConfirmSaveTarget(Prompts &prompts, QWidget *parent, const ES &es, const QString &path,
                          const QString &refusal);

// The knowledge base as the windows show it: every long text cut as CutLong cuts it, the rest
// shared with es; null when es has no long text, so that es itself can be shown. What a window
// composes from it (a rule's explanation, a list of answers) then stays a few thousand
// characters, however long the texts are.
std::shared_ptr<const ES> ShownCopy(const ES &es);

// The characters of all of es's texts, as a measure of how long a pass over them takes.
qsizetype TextLength(const ES &es);

// Where a window proposes to save what it writes: beside the session file, named after it with
// suffix ("car.exs" gives "car-пояснение.txt" for "-пояснение.txt"); in the home folder, named
// after the expert system, for a knowledge base without a file.
QString ProposedPath(const ES &es, const QString &suffix);

} // namespace orvik
