// SPDX-License-Identifier: MIT
#pragma once

// The decoded session file that the texts of its fields share. Private to the session reader.

#include <QString>
#include <QtGlobal>

namespace orvik::sessionfile {

// Sharing the buffer takes Qt's own string header: its data pointer and its reference count,
// which are Qt's internals and may change between its versions. So the fields share it only on
// the versions whose internals this was checked against (tst_sessionfile states them) and when
// the build asks for it (ORVIK_SHARED_SLICES); elsewhere each field is a plain copy.
#if defined(ORVIK_SHARED_SLICES) && QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) \
    && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define ORVIK_SLICES_SHARE_BUFFER 1
#endif

#if defined(ORVIK_SLICES_SHARE_BUFFER)

// The decoded file, which its fields share: each field is a text over a stretch of it, so a
// file of 170000 fields makes one allocation where it made 170000, and its texts lie one behind
// the other in the order of the file. The buffer lives while any field does. A field's end in
// the buffer is overwritten with a NUL once it has been read, so every field ends in one as a
// text of its own does.
class SharedText
{
public:
    explicit SharedText(QString &&text)
        : m_text(std::move(text))
        , m_data(m_text.data())
        , m_header(m_text.data_ptr().d_ptr())
    { }
    ~SharedText()
    {
        if (m_reserved > 0)
            m_header->ref_.fetchAndAddRelaxed(-m_reserved);
    }
    SharedText(const SharedText &) = delete;
    SharedText &operator=(const SharedText &) = delete;

    QChar *data() const { return m_data; }
    qsizetype size() const { return m_text.size(); }

    // The text of [begin, begin + length), sharing the buffer.
    QString slice(qsizetype begin, qsizetype length)
    {
        if (length == 0 || !m_header)
            return QString(m_data + begin, length);
        // References are taken a batch at a time: one atomic addition instead of one a field.
        if (m_reserved == 0) {
            m_header->ref_.fetchAndAddRelaxed(Batch);
            m_reserved = Batch;
        }
        --m_reserved;
        return QString(
            QStringPrivate(m_header, reinterpret_cast<char16_t *>(m_data) + begin, length));
    }

private:
    static constexpr int Batch = 4096;

    QString m_text;
    QChar *m_data;
    QTypedArrayData<char16_t> *m_header;
    int m_reserved = 0; // references taken for fields not made yet
};

#else

// The decoded file, whose fields are copied out of it one by one.
class SharedText
{
public:
    explicit SharedText(QString &&text)
        : m_text(std::move(text))
        , m_data(m_text.data())
    { }

    QChar *data() const { return m_data; }
    qsizetype size() const { return m_text.size(); }

    // A copy of the text of [begin, begin + length).
    QString slice(qsizetype begin, qsizetype length) const
    {
        return QString(m_data + begin, length);
    }

private:
    QString m_text;
    QChar *m_data;
};

#endif

} // namespace orvik::sessionfile
