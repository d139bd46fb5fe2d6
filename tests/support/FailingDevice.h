// SPDX-License-Identifier: MIT
#pragma once

#include "session/FileWrite.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace orvik {

// A device in front of a real file that lets budget bytes through and then fails the way the
// layers under a writer do when the disk is full.
class FailingDevice final : public QIODevice
{
public:
    enum class Failure {
        Refuse, // the write that passes the budget stores what fits, the next one fails (ENOSPC)
        Stall, // writes past the budget store nothing and report 0 bytes, without an error
        Drop, // every write reports success, but only the budget reaches the file, as a buffer
              // that lost its flush does
    };

    FailingDevice(QIODevice &file, qint64 budget, Failure failure)
        : m_file(file)
        , m_left(budget)
        , m_failure(failure)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    // A wrap for FileWrite and its writers: every file written through it gets this device.
    static WriteDeviceWrap wrap(qint64 budget, Failure failure)
    {
        return [=](QIODevice &file) -> std::unique_ptr<QIODevice> {
            return std::make_unique<FailingDevice>(file, budget, failure);
        };
    }

protected:
    qint64 readData(char * /*data*/, qint64 /*maxSize*/) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 passed = std::clamp<qint64>(m_left, 0, size);
        if (passed > 0 && m_file.write(data, passed) != passed) {
            setErrorString(m_file.errorString());
            return -1;
        }
        m_left -= passed;
        if (m_failure == Failure::Drop)
            return size;
        if (passed > 0 || size == 0)
            return passed;
        if (m_failure == Failure::Stall)
            return 0;
        setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
        return -1;
    }

private:
    QIODevice &m_file;
    qint64 m_left;
    Failure m_failure;
};

} // namespace orvik
