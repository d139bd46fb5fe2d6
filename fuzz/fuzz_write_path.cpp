// SPDX-License-Identifier: MIT
// Drives the one write path over a device that fails where the input says, then reads the file
// back: it holds the old content or the whole new one, never a part of it, the write reports
// what happened, and nothing of the attempt stays in the folder.
//
// Input: one byte of flags (the failure in bits 0–1: none, refused, stalled, dropped; bit 2 an
// old file; bit 3 a stale temporary file left by a killed writer; bit 4 one write instead of
// chunks), four bytes of budget, one byte of chunk size, two bytes that split the rest into the
// old content and the new one.
#include "FailingDevice.h"
#include "session/FileWrite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace orvik;

namespace {

[[noreturn]] void broken(const char *what)
{
    std::fprintf(stderr, "write path: %s\n", what);
    std::abort();
}

quint32 number(const uint8_t *data, int bytes)
{
    quint32 n = 0;
    for (int i = 0; i < bytes; ++i)
        n |= quint32(data[i]) << (8 * i);
    return n;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t Header = 8;
    if (size < Header)
        return 0;
    // One folder for the whole run, removed when the fuzzer exits.
    static QTemporaryDir folder;
    if (!folder.isValid())
        broken("no temporary folder");

    const int failure = data[0] & 0x3;
    const bool hasOld = data[0] & 0x4;
    const bool stale = data[0] & 0x8;
    const bool whole = data[0] & 0x10;
    const quint32 budgetSeed = number(data + 1, 4);
    const qsizetype chunk = qsizetype(data[5]) + 1;
    const QByteArray rest(reinterpret_cast<const char *>(data + Header), qsizetype(size - Header));
    const qsizetype split = qsizetype(number(data + 6, 2)) % (rest.size() + 1);
    const QByteArray old = rest.first(split);
    const QByteArray fresh = rest.sliced(split);
    const auto budget = qint64(budgetSeed % quint32(fresh.size() + 2));

    const QString target = folder.filePath(QStringLiteral("kb.exs"));
    for (const QString &name : entries(folder.path())) {
        if (!QFile::remove(folder.filePath(name)))
            broken("cannot empty the folder");
    }
    if (hasOld && !put(target, old))
        broken("cannot write the old file");
    if (stale && !put(folder.filePath(QStringLiteral(".kb.exs.orvik-St4le0")), fresh.left(7)))
        broken("cannot write the stale file");

    WriteDeviceWrap wrap;
    if (failure != 0)
        wrap = FailingDevice::wrap(budget, FailingDevice::Failure(failure - 1));
    bool ok = false;
    QString error;
    if (whole) {
        error = WriteWholeFile(target, fresh, wrap);
        ok = error.isEmpty();
    } else {
        FileWrite file(target, wrap);
        ok = file.open();
        for (qsizetype at = 0; ok && at < fresh.size(); at += chunk)
            ok = file.write(QByteArrayView(fresh).sliced(at, std::min(chunk, fresh.size() - at)));
        ok = ok && file.commit();
        error = file.error();
        if (ok != error.isEmpty())
            broken("the error does not match the outcome");
    }

    // Whatever the device does with the bytes inside the budget, all of them reach the file.
    const bool fits = failure == 0 || budget >= fresh.size();
    if (ok != fits)
        broken(ok ? "a write that did not reach the file reported success" : "a write failed");

    QFile file(target);
    if (ok || hasOld) {
        if (!file.open(QIODevice::ReadOnly))
            broken("the file is gone");
        const QByteArray content = file.readAll();
        if (content != (ok ? fresh : old))
            broken(ok ? "the new file is not whole" : "the old file changed");
    } else if (file.exists()) {
        broken("a failed write left a file");
    }
    const QStringList left = entries(folder.path());
    if (left.size() != ((ok || hasOld) ? 1 : 0))
        broken("something of the write stayed in the folder");
    return 0;
}
