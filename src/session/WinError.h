// SPDX-License-Identifier: MIT
#pragma once

// Windows only: the reasons of the file calls' error codes (GetLastError()).

#include <QString>

namespace orvik {

// SystemErrorReason for a Windows error code: the reasons a student or teacher meets are given
// in the same Russian words as on the other systems; any other one as Windows words it.
QString WindowsErrorReason(unsigned long code);

} // namespace orvik
