// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"

using namespace Qt::StringLiterals;

namespace orvik {

KbCommand checkCommand()
{
    return KbCommand { u"check", u"(готовится)", u"orvik-kb check", u"",
                       [](const KbCommand &, const QStringList &, KbStreams &) {
                           return int(KbBadUsage);
                       } };
}

} // namespace orvik
