// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace orvik {

// One line of the goal tree as the window shows it, for its picture.
struct PictureRow
{
    int depth = 0; // 0 for the goal
    int parent = -1; // the row of the node it hangs under; -1 for the goal
    QString text;
    QColor foreground;
    bool marked = false; // listed in the current consultation
};

// The tree's lines drawn as the window draws them: each node indented under its parent, joined
// to it by a dotted line, in its colour, the rules listed in the consultation on a pale green.
// PNG or SVG by the name's ending (".png", ".svg", in any case). Returns the bytes of the
// picture, or an empty array with *error set to why not (another ending, or a PNG too large to
// make in memory).
QByteArray TreePicture(const QList<PictureRow> &rows, const QFont &font, const QString &fileName,
                       const QString &title, QString *error);

} // namespace orvik
