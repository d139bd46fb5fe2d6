// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"

using namespace Qt::StringLiterals;

namespace orvik {

KbCommand testCommand()
{
    return KbCommand { u"test", u"(готовится)", u"orvik-kb test", u"",
                       [](const KbCommand &, const QStringList &, KbStreams &) {
                           return int(KbBadUsage);
                       } };
}

} // namespace orvik
