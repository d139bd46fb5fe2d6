// SPDX-License-Identifier: MIT
#include "ExploreSample.h"

#include "Explore.h"

#include <algorithm>

namespace orvik {

namespace explore {

std::vector<qint16> sampledAnswers(const Sampler &sampler, int positions, quint64 draw)
{
    // The clamp keeps a negative count from turning into a huge size_t; zero or less gives an
    // empty vector.
    std::vector<qint16> answers(size_t(std::max(positions, 0)));
    const quint64 combination = sampler.combination(draw);
    for (int p = 1; p <= positions; ++p)
        answers[size_t(p - 1)] = sampler.answer(combination, draw, p);
    return answers;
}

} // namespace explore

// When exhaustive, the index is read as a number in base 4, or base 3 with answers starting at 1,
// whose last digit is the last position. Index 6 over three positions in base 4 gives 0, 1, 2, so
// the last variable changes fastest.
std::vector<qint16> ExploreAnswers(int positions, const ExploreOptions &options, bool exhaustive,
                                   quint64 index)
{
    if (!exhaustive)
        return explore::sampledAnswers(
            explore::Sampler(positions, options.answeredOnly, options.seed), positions, index);
    std::vector<qint16> answers(size_t(std::max(positions, 0)));
    const int first = options.answeredOnly ? 1 : 0;
    const quint64 base = options.answeredOnly ? 3 : 4;
    for (int p = positions; p >= 1; --p) {
        answers[size_t(p - 1)] = qint16(first + int(index % base));
        index /= base;
    }
    return answers;
}

} // namespace orvik
