// SPDX-License-Identifier: MIT
#include "Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace orvik {

namespace {

// Converts between Windows-1251 and UTF-16 with a Qt converter made anew for each call, so no
// state passes between texts.
constexpr char CodePage[] = "windows-1251";

} // namespace

QString DecodeCodePage(QByteArrayView bytes, bool *error)
{
    QStringDecoder decoder(CodePage, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Read after decode(), since the flag tells of the conversion just done.
    if (error)
        *error = decoder.hasError();
    return text;
}

QByteArray EncodeCodePage(QStringView text)
{
    QStringEncoder encoder(CodePage);
    return encoder.encode(text);
}

} // namespace orvik
