// SPDX-License-Identifier: MIT
#pragma once

// Two knowledge bases compared by what they do: whether every answer set gives both the same
// conclusions, goal value and recommendation, and what each has that the other lacks.

#include "model/ES.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace orvik {

// What one consultation of one knowledge base gave.
struct DiffOutcome
{
    QStringList conclusions; // the explanations listed, in order
    QString value; // the goal value as the conclusions show it; empty when the text was refused
    QString recommendation; // the goal comment without its padding
    QString error; // the inference's message when the text would be too large
};

enum class DiffKind : quint8 { Conclusions = 0, Value = 1, Recommendation = 2 };
inline constexpr int DiffKindCount = 3;

// One answer set that shows a kind of difference, with what each base gave for it.
struct DiffExample
{
    std::vector<qint16> answers; // for positions 1, 2, …
    DiffOutcome a;
    DiffOutcome b;
};

// What one base has and the other lacks, matched by name.
struct DiffNames
{
    QStringList variables; // names of variables
    QStringList values; // "переменная: значение" for variables both have
    QStringList rules; // names of rules
};

struct DiffOptions
{
    quint64 limit = quint64(1) << 20; // more sets than this (4^10) are sampled, this many of them
    quint64 seed = 0;
    int threads = 0; // 0: one per CPU the process may run on
};

struct DiffResult
{
    int positions = 0; // answers per set: the larger variable count of the two
    quint64 total = 0; // 4^positions, saturated
    quint64 sets = 0; // how many were run
    bool exhaustive = false;
    quint64 differing = 0; // sets where any kind differs
    std::array<quint64, DiffKindCount> kinds {}; // sets per kind of difference
    // Per kind, the first set in enumeration (or draw) order that shows it.
    std::array<std::optional<DiffExample>, DiffKindCount> examples;
    DiffNames onlyA;
    DiffNames onlyB;

    bool sameBehaviour() const { return differing == 0; }
};

// Runs both bases on every answer set over the larger count of variables (a base with fewer
// variables leaves the answers beyond its own unread), or on a seeded sample of distinct sets
// when there are more than options.limit, and compares what they give. The sets are shared out
// over options.threads threads; the result does not depend on their number.
DiffResult DiffKnowledgeBases(const ES &a, const ES &b, const DiffOptions &options = {});

// What one consultation of es gives for these answers.
DiffOutcome DiffRun(const ES &es, const std::vector<qint16> &answers);

} // namespace orvik
