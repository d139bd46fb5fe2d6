// SPDX-License-Identifier: MIT
#pragma once

// The draws of a sampled exploration: which answer set each draw stands for.

#include <QtGlobal>

#include <array>
#include <vector>

namespace orvik::explore {

// splitmix64's finaliser: a cheap bijection whose outputs pass for independent draws.
constexpr quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

constexpr quint64 Golden = 0x9e3779b97f4a7c15ULL;

constexpr quint64 drawKey(quint64 seed, quint64 draw)
{
    return mix(seed ^ mix(draw * Golden + 1));
}

inline qint16 drawnAnswer(quint64 key, int position, bool answeredOnly)
{
    const quint64 bits = mix(key + quint64(position) * Golden);
    if (answeredOnly)
        return qint16(1 + (((bits >> 32) * 3) >> 32));
    return qint16(bits >> 62);
}

// The sets of a sample. A sampled set is a function of the seed and its draw number alone, and
// each of its answers one of the position too: the threads need not share a generator, and the
// answers of a position that no rule tests are never drawn unless a row shows them. No two
// draws give the same set: the first positions, as many as one 64-bit number can enumerate,
// are the digits of the draw number's place in a seeded permutation of all their combinations
// (a Feistel network, walked until it lands inside them); the positions beyond, of knowledge
// bases with more than 31 variables, are drawn one by one.
class Sampler
{
public:
    Sampler(int positions, bool answeredOnly, quint64 seed)
        : m_answeredOnly(answeredOnly)
        , m_seed(seed)
    {
        const quint64 base = answeredOnly ? 3 : 4;
        // Below 2^63, so that the network's width stays within 64 bits.
        while (m_digits < positions && m_domain <= (quint64(1) << 63) / base) {
            m_domain *= base;
            ++m_digits;
        }
        m_place.resize(size_t(m_digits) + 1);
        quint64 place = 1;
        for (int p = m_digits; p >= 1; --p) {
            m_place[size_t(p)] = place;
            place *= base;
        }
        int bits = 2;
        while (bits < 64 && (m_domain - 1) >> bits != 0)
            ++bits;
        m_half = (bits + 1) / 2;
        for (size_t r = 0; r < m_keys.size(); ++r)
            m_keys[r] = mix(seed + (r + 1) * Golden);
    }

    // How many draws can be distinct.
    quint64 distinct() const { return m_domain; }

    // The combination of the first positions that a draw (below distinct()) gets.
    quint64 combination(quint64 draw) const
    {
        const quint64 mask = (quint64(1) << m_half) - 1;
        quint64 x = draw;
        do {
            quint64 left = x >> m_half;
            quint64 right = x & mask;
            for (const quint64 key : m_keys) {
                const quint64 next = left ^ (mix(right ^ key) & mask);
                left = right;
                right = next;
            }
            x = (left << m_half) | right;
        } while (x >= m_domain);
        return x;
    }

    qint16 answer(quint64 combination, quint64 draw, int position) const
    {
        if (position <= m_digits) {
            const quint64 base = m_answeredOnly ? 3 : 4;
            return qint16((m_answeredOnly ? 1 : 0)
                          + int(combination / m_place[size_t(position)] % base));
        }
        return drawnAnswer(drawKey(m_seed, draw), position, m_answeredOnly);
    }

private:
    bool m_answeredOnly;
    quint64 m_seed;
    int m_digits = 0;
    quint64 m_domain = 1;
    std::vector<quint64> m_place; // by position: the value of its digit
    int m_half = 1;
    std::array<quint64, 6> m_keys {};
};

// The answers of a draw, for positions 1 to positions.
std::vector<qint16> sampledAnswers(const Sampler &sampler, int positions, quint64 draw);

} // namespace orvik::explore
