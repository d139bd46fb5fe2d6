// SPDX-License-Identifier: MIT
#include "KbCommand.h"
#include "KbTool.h"

using namespace Qt::StringLiterals;

namespace orvik {

KbCommand treeCommand()
{
    return KbCommand { u"tree", u"(готовится)", u"orvik-kb tree", u"",
                       [](const KbCommand &, const QStringList &, KbStreams &) {
                           return int(KbBadUsage);
                       } };
}

} // namespace orvik
