// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QFileDevice;
QT_END_NAMESPACE

namespace orvik {

// Why a file operation failed, for a message in the program's language. The system's common
// reasons (no space, no permission, a read-only file system, a name too long, …) are given in
// Russian; any other reason is passed on as the system worded it.
QString SystemErrorReason(int error);

// The same for a reason Qt already put into words: Qt words the system's reasons with
// strerror(), so a text that matches one of the common reasons is given in Russian.
QString FileErrorReason(const QString &qtReason);
QString FileErrorReason(const QFileDevice &file);

namespace detail {

// The reason for a wording of the system's own that is not strerror()'s (Windows' sentences,
// which Qt gives there), or an empty text.
QString KnownSystemWording(const QString &qtReason);

} // namespace detail

} // namespace orvik
