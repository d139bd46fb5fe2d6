// SPDX-License-Identifier: MIT
#pragma once

#include "session/FileWrite.h"

#include <QStringList>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace orvik {

// Exit codes of orvik-kb.
enum KbExit : int {
    KbOk = 0,
    KbFailed = 1, // the knowledge base could not be read or consulted
    KbBadUsage = 2, // the command line was wrong; nothing was read
};

// Where standard input comes from. A person at a terminal can be asked again after an answer
// that is not one; a pipe or a file would give the same answer again and again.
enum class KbInput : quint8 { NotTerminal, Terminal };

// Runs orvik-kb in-process: arguments without the program name, the three devices already
// opened by the caller. Everything written is UTF-8 with LF line ends. Returns the exit code.
// writeDevice stands between the commands and the files they write, for tests.
int runKbTool(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err,
              const WriteDeviceWrap &writeDevice = {}, KbInput input = KbInput::NotTerminal);

} // namespace orvik
