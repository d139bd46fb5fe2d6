// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"

using namespace Qt::StringLiterals;

namespace orvik {

KbCommand exploreCommand()
{
    return KbCommand { u"explore", u"(готовится)", u"orvik-kb explore", u"",
                       [](const KbCommand &, const QStringList &, KbStreams &) {
                           return int(KbBadUsage);
                       } };
}

} // namespace orvik
