// SPDX-License-Identifier: MIT
#pragma once

#include "AnswerOutcome.h"

#include "model/ES.h"

#include <QString>

#include <vector>

namespace orvik {

// One answer given otherwise.
struct AnswerChange
{
    int position = 0; // 1-based
    qint16 from = 0; // the answer given now, 0 for none
    qint16 to = 0; // an answer the question offers
};

// Answers changed from the current ones, and what the consultation then ends with.
struct WhatIfExample
{
    std::vector<AnswerChange> changes; // by position
    AnswerOutcome outcome;
};

// Another outcome than the current one, and the fewest changed answers that reach it.
struct WhatIfTarget
{
    GoalKind kind = GoalKind::None;
    // How many answers must change: 1 or 2; 0 when neither one nor two changed answers reach it
    // (or, for an incomplete search, none found among the sets run).
    int changes = 0;
    std::vector<WhatIfExample> examples; // at most WhatIfOptions::examples, in search order
};

struct WhatIfOptions
{
    int examples = 3; // per outcome
    // The search gives up once its work (OutcomeRunner::work) passes this; 0 for no limit.
    quint64 workLimit = 50'000'000;
};

struct WhatIfResult
{
    AnswerOutcome current; // with the answers as they stand
    // The recommendations other than the current one, always (Minus, Zero, Plus, in that order),
    // then no recommendation and too many conclusions where some change reaches them.
    std::vector<WhatIfTarget> targets;
    quint64 sets = 0; // answer sets run besides the current one
    bool complete = true; // false: stopped at the work limit, so fewer changes may be missed
};

// The smallest changes of es's answers that end in another outcome than the current one, each
// set run through the inference (OutcomeRunner), so each example gives what it says exactly. A
// changed answer is one the question offers (a value slot with a text) other than the one
// given; one changed answer where one reaches an outcome, else two. An answer that changes no
// rule's condition is never part of a change, since the same change without it would be
// smaller. Reads es only.
WhatIfResult WhatIf(const ES &es, const WhatIfOptions &options = {});

// "рекомендация «Можно ехать» (значение цели в (0.1; 10])", "без рекомендации (значение цели
// вне [-10; 10])", "выводов слишком много".
QString WhatIfTargetTitle(const ES &es, GoalKind kind);

// What is needed for a target: "хватит одного изменённого ответа", "нужны два изменённых
// ответа", "ни один и ни два изменённых ответа её не дают".
QString WhatIfNeedText(const WhatIfResult &result, const WhatIfTarget &target);

// "2. «уровень топлива»: «03.на нуле» вместо «02.четверть бака»; … — значение цели -0.5".
QString WhatIfExampleText(const ES &es, const WhatIfExample &example);

// The current outcome: "Сейчас: значение цели 0.3, рекомендация «Можно ехать»."
QString WhatIfCurrentText(const ES &es, const WhatIfResult &result);

// Why the search stopped short, or empty when it ran every set it needed.
QString WhatIfIncompleteText(const WhatIfResult &result);

// The whole of it for a terminal, lines joined by LF and ending with one.
QString WhatIfText(const ES &es, const WhatIfResult &result);

} // namespace orvik
