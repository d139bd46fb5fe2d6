// SPDX-License-Identifier: MIT
#pragma once

#include "Processors.h"
#include "model/ES.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvik {

// Which goal comment a set of answers ends with, as Conclude picks it. TooLarge: Conclude gives
// its "too many conclusions" message instead of a text, so the set has no goal value to show.
enum class GoalKind : quint8 { Minus = 0, Zero = 1, Plus = 2, None = 3, TooLarge = 4 };
inline constexpr int GoalKindCount = 5;

// The kind of the comment that Conclude appends for a goal value.
GoalKind GoalKindOf(const ES &es, float value);

// The comment that sets of a kind get, or nullptr for the kinds without one.
const FixedText *GoalKindComment(const ES &es, GoalKind kind);

// The range of goal values a comment stands for, "[-10; -0.1]", "(-0.1; 0.1]" or "(0.1; 10]";
// empty for the kinds without a comment.
QStringView GoalKindBounds(GoalKind kind);

// What another thread shares with a run while it goes on: it may watch how far the run is and
// ask it to stop. Neither changes what a run that finishes gives.
struct ExploreControl
{
    std::atomic<quint64> done { 0 }; // sets run so far; reaches ExploreResult::sets at the end
    std::atomic<bool> cancel { false }; // set to stop the run soon, without a result
};

struct ExploreOptions
{
    bool answeredOnly = false; // answers 1..3 only (3^n sets) instead of 0..3 (4^n)
    quint64 limit = 10'000'000; // more sets than this are sampled, this many of them
    quint64 seed = 0; // of the sample; the same seed always gives the same sample
    int threads = 0; // 0: one per CPU the process may run on
    // 0: no limit. Otherwise the run gives up once its work passes this: a pass over the rules
    // per set, and one addition per listing of a holding rule in the sets whose conclusions
    // are built.
    quint64 workLimit = 0;
    ExploreControl *control = nullptr; // none: the run cannot be watched or stopped
};

// One answer set and its goal value.
struct ExploreSet
{
    quint64 index = 0; // in enumeration order, or the number of the draw in a sample
    float value = 0;
    std::vector<qint16> answers; // for positions 1, 2, …
};

struct ExploreResult
{
    QString error; // for the user; when set, nothing else is meaningful
    bool overBudget = false; // the run gave up at options.workLimit (error is set too)
    bool cancelled = false; // stopped through options.control (error is set too)
    bool exhaustive = false; // every set was run; otherwise a sample of `sets` draws
    int positions = 0; // answers per set: the variables, at most the answers table's size
    quint64 total = 0; // the number of distinct sets, saturated at the largest quint64
    quint64 sets = 0; // how many were run
    int threads = 0;
    // The first set in enumeration (or draw) order that reaches the lowest or highest goal
    // value; a not-a-number sum is neither, and a set whose conclusions are too large has none.
    std::optional<ExploreSet> lowest;
    std::optional<ExploreSet> highest;
    std::array<quint64, GoalKindCount> kinds {}; // sets per GoalKind
    // Per GoalKind, the answers of the first set in enumeration (or draw) order that gets it.
    std::array<std::optional<std::vector<qint16>>, GoalKindCount> examples;
    // Per rule, in list order: in how many sets it is accepted, that is listed in the
    // conclusions at least once (a child is listed under a holding parent even when its own
    // condition fails). 0 is "never", `sets` is "always".
    std::vector<quint64> accepted;
    quint64 work = 0; // what the run did, counted as options.workLimit counts it
};

// A set as it is run: handed to the row callback in enumeration order, from the thread that
// called Explore.
struct ExploreRow
{
    quint64 index = 0;
    std::span<const qint16> answers; // for positions 1, 2, …
    float value = 0; // 0 for GoalKind::TooLarge
    GoalKind kind = GoalKind::None;
};

// Returns false to stop the run (a table that cannot be written).
using ExploreRowSink = std::function<bool(const ExploreRow &)>;

// "1 набор", "2 набора", "5 наборов".
QString SetCountText(quint64 n);

// "25 наборов (39.1%)": how many of a run's sets something holds for.
QString SetShareText(quint64 count, quint64 sets);

// "1,0,3": a set's answers as orvik-kb consult --answers takes them.
QString AnswerListText(const std::vector<qint16> &answers);

// What a run covered, in one sentence: "Наборов ответов: 4^3 = 64 (ответы 0–3), перебраны все."
// or, above the limit, how large the seeded sample was.
QString SetsLine(const ExploreOptions &options, const ExploreResult &result);

// The number of answer sets for positions variables, saturated at the largest quint64.
quint64 AnswerSetCount(int positions, bool answeredOnly);

// Runs the inference of Conclude for every answer set of es (the answers es holds play no
// part), or for a seeded sample of distinct sets when there are more sets than options.limit,
// on options.threads threads. Each set gives the goal value and comment that Conclude gives for
// it. The result does not depend on the thread count.
ExploreResult Explore(const ES &es, const ExploreOptions &options, const ExploreRowSink &row = {});

// The answers of the set with this index: enumeration order when exhaustive (position 1 the
// slowest to change), the draw of that number from the seed otherwise; no two draws below the
// sample's size give the same set.
std::vector<qint16> ExploreAnswers(int positions, const ExploreOptions &options, bool exhaustive,
                                   quint64 index);

} // namespace orvik
