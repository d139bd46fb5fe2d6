// SPDX-License-Identifier: MIT
#pragma once

#include "Explore.h"

#include "model/ES.h"
#include "session/FileWrite.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace orvik {

// The table of an exploration: one row per answer set (the answers by variable, the goal value,
// its range and the comment) as a semicolon-separated UTF-8 CSV with a byte-order mark, for a
// spreadsheet. Goal values are written as the conclusions show them, with a point as the
// decimal separator; a set whose conclusions are too large has an empty value. Rows are
// streamed into the file as the sets are run, through FileWrite: an old table stays as it was
// until the new one is whole.
class ExploreTable
{
public:
    ExploreTable(const ES &es, const QString &path, const WriteDeviceWrap &wrap = {});

    bool open() { return m_file.open(); }
    // Adds a row; false when writing failed (error() says why).
    bool write(const ExploreRow &row);
    // Puts the whole table in place.
    bool commit() { return flush() && m_file.commit(); }

    // Why writing failed, in FileWrite::error's form; empty when it has not.
    const QString &error() const { return m_file.error(); }

private:
    static constexpr qsizetype FlushSize = 1 << 20;

    bool flush();

    FileWrite m_file;
    QByteArray m_buffer;
    std::array<QByteArray, GoalKindCount> m_tails;
};

// A field of a semicolon-separated table for a spreadsheet, in double quotes when a
// spreadsheet could read it otherwise.
QByteArray CsvField(const QString &text);

} // namespace orvik
