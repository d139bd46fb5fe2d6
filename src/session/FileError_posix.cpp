// SPDX-License-Identifier: MIT
#include "FileError.h"

namespace orvik::detail {

// Qt words the failures of its files with strerror() here, which FileErrorReason knows.
QString KnownSystemWording(const QString & /*qtReason*/)
{
    return {};
}

} // namespace orvik::detail
