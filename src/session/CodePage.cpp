// SPDX-License-Identifier: MIT
#include "CodePage.h"

#include "Cp1251.h"
#include "model/Simd.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace orvik {

namespace sessionfile {

namespace {

using RepresentableTable = std::array<bool, 0x10000>;

// Which UTF-16 code units the code page holds. Built from the converters themselves, so it
// agrees with them by construction: a code unit counts only when it decodes from a byte and
// encodes back to that same byte. The encoder cannot be asked afterwards, because it writes one
// substitute for a whole surrogate pair and we want one "?" per code unit.
const RepresentableTable &representable()
{
    static const RepresentableTable table = [] {
        RepresentableTable t {};
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        const QString chars = DecodeCodePage(bytes);
        if (chars.size() != 256)
            return t;
        const QByteArray back = EncodeCodePage(chars);
        if (back.size() != 256)
            return t;
        for (int b = 0; b < 256; ++b) {
            if (uchar(back.at(b)) == b && chars.at(b) != QChar::ReplacementCharacter)
                t[chars.at(b).unicode()] = true;
        }
        return t;
    }();
    return table;
}

// Each byte's character in the code page, from the decoder itself, so that decoding a file a
// byte at a time through it gives what the decoder gives.
struct CodePageTable
{
    std::array<char16_t, 256> chars {};
    bool asciiAsItself = false; // the bytes below 0x80 are their own characters
};

// Null if the decoder cannot say.
const CodePageTable *codePageTable()
{
    static const std::optional<CodePageTable> table = []() -> std::optional<CodePageTable> {
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        bool error = false;
        const QString chars = DecodeCodePage(bytes, &error);
        if (chars.size() != 256 || error)
            return std::nullopt;
        CodePageTable t;
        t.asciiAsItself = true;
        for (int b = 0; b < 256; ++b) {
            t.chars[size_t(b)] = chars.at(b).unicode();
            if (b < 0x80 && chars.at(b).unicode() != b)
                t.asciiAsItself = false;
        }
        return t;
    }();
    return table ? &*table : nullptr;
}

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

// Whether valid UTF-8 holds a Cyrillic letter. Those from U+0400 to U+052F are two bytes, the
// first from 0xD0 to 0xD4.
bool holdsCyrillicLetter(const QByteArray &utf8)
{
    const auto *b = reinterpret_cast<const uchar *>(utf8.constData());
    for (qsizetype i = 0, n = utf8.size(); i + 1 < n; ++i) {
        if (b[i] < 0xD0 || b[i] > 0xD4)
            continue;
        const char32_t c = (char32_t(b[i] & 0x1F) << 6) | char32_t(b[i + 1] & 0x3F);
        if (QChar::isLetter(c) && QChar::script(c) == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

} // namespace

// A text editor saves in UTF-8 by default today, so a session file a student edited may come
// back in it, with the byte-order mark or without. Without it, only the Cyrillic letters make
// UTF-8 likely: a Windows-1251 file whose text holds such letters is next to never valid UTF-8
// (its letters are bytes from 0xC0 up, which UTF-8 allows only as the lead of a sequence of bytes
// below 0xC0, and two such letters side by side already break it), but a few other bytes of
// the code page may well form UTF-8 by chance: «Я»» is 0xDF 0xBB, which UTF-8 reads as U+07FB.
SessionReading ReadingOf(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Mark))
        return SessionReading::Utf8Mark;
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return SessionReading::CodePage;
    // Stops at the first byte that breaks it, which in a Windows-1251 file is its first pair of
    // Cyrillic letters.
    if (!bytes.isValidUtf8() || !holdsCyrillicLetter(bytes))
        return SessionReading::CodePage;
    return SessionReading::Utf8Letters;
}

// A code-page file goes through the table, a byte at a time, into a text made at its full
// length at once.
QString DecodedText(const QByteArray &bytes, SessionReading reading)
{
    if (reading != SessionReading::CodePage) {
        // The byte-order mark is dropped, so the name does not begin with it.
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder.decode(bytes);
    }
    const CodePageTable *table = codePageTable();
    if (!table)
        return DecodeCodePage(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    auto *to = reinterpret_cast<char16_t *>(text.data());
    const auto *from = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(ORVIK_USE_SSE2)
    // Sixteen bytes below 0x80 at a time are widened as they are; any other block goes byte by
    // byte through the table. Byte by byte alone, or widening with QString::fromLatin1 and then
    // mending the bytes above 0x7F, reads the largest file 14 to 18 % slower.
    if (table->asciiAsItself) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
            if (_mm_movemask_epi8(v) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8),
                                 _mm_unpackhi_epi8(v, zero));
            } else {
                for (qsizetype k = i; k < i + 16; ++k)
                    to[k] = table->chars[from[k]];
            }
        }
    }
#endif
    for (; i < n; ++i)
        to[i] = table->chars[from[i]];
    return text;
}

bool BeginsAsUtf8Mark(QStringView text)
{
    static const QString mark = DecodedText(QByteArray(Utf8Mark), SessionReading::CodePage);
    return text.startsWith(mark);
}

qsizetype ReplaceLacking(QString &text)
{
    const RepresentableTable &table = representable();
    qsizetype replaced = 0;
    QChar *data = text.data();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (!table[data[i].unicode()]) {
            data[i] = QChar(u'?');
            ++replaced;
        }
    }
    return replaced;
}

QByteArray EncodedText(const QString &text)
{
    return EncodeCodePage(text);
}

} // namespace sessionfile

qsizetype UnencodableCount(QStringView text)
{
    const auto &table = sessionfile::representable();
    return std::count_if(text.begin(), text.end(), [&](QChar c) { return !table[c.unicode()]; });
}

} // namespace orvik
