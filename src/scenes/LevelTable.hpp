#pragma once

#include "platform/core/Math.hpp"
#include "scenes/Tracks.hpp"

#include <array>
#include <vector>

namespace drovix {

enum class LevelKind { Race, Drift, HeadToHead, Elimination, Checkpoints, TimeTrial };

// An opponent of a level: its car model, paint, the top speed its controller gets at the release (the
// editor value the selection screen may override) and how hard it takes corners (m/s^2 sideways).
struct OpponentRow {
    int model;
    Vec4 paint;
    float topSpeed;
    float cornering;
};

// One level of the campaign: everything that makes it differ from the others of its kind.
struct LevelRow {
    int number;
    LevelKind kind;
    Circuit circuit;
    std::vector<OpponentRow> opponents; // the first is opponent car 0 (tag "Enemy")
    bool sameCarAsPlayer;               // head-to-head: the opponent drives the player's car
    int requiredDrift;                  // drift races: the score to reach
    std::array<bool, 3> scoreLayouts;   // which breakdowns the result board shows
    int countdown = 0;                  // the trials: seconds on the clock at the release
};

const LevelRow& levelRow(int level); // 1 .. 15

} // namespace drovix
