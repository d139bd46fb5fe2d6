// SPDX-License-Identifier: MIT
#pragma once

#include "FileRead.h"

// Between ReadWholeFile and the one source per system that opens and reads the file.
namespace orvik::detail {

FileRead ReadFailed(FileRead::Failure failure, const QString &reason);
FileRead ReadTooLarge(qint64 limit);

// The whole of a regular file, read through the system's own calls: see ReadWholeFile.
FileRead ReadRegularFile(const QString &path, qint64 limit);

} // namespace orvik::detail
