#include "scenes/LevelTable.hpp"

#include <stdexcept>
#include <string>

namespace drovix {

namespace {

constexpr Vec4 kPurple{0.60f, 0.25f, 0.80f, 1}, kGreen{0.20f, 0.75f, 0.30f, 1}, kBlue{0.15f, 0.55f, 0.95f, 1},
    kYellow{0.95f, 0.75f, 0.10f, 1}, kWhite{0.92f, 0.92f, 0.94f, 1}, kBlack{0.10f, 0.10f, 0.12f, 1},
    kOrange{1.0f, 0.48f, 0.10f, 1}, kTeal{0.18f, 0.90f, 0.84f, 1};

using L = Layout;
using K = LevelKind;
constexpr std::array<bool, 3> kFirst{true, false, false}, kSecond{false, true, false},
    kThird{false, false, true};

// Difficulty climbs through the campaign: the opponents' top speeds (the player's first car is 780, the
// last 915) and how hard they take corners. The first levels are won in the first car; from level 6 on
// the opponents are a match for the later cars, and the selection screen sends faster ones against a
// player still in an early car.
const std::array<LevelRow, 15> kLevels = {{
    {1,
     K::Race,
     {L::Downtown, false, 1},
     {{0, kPurple, 700, 5.5f}, {2, kGreen, 720, 5.8f}},
     false,
     0,
     kFirst},
    {2,
     K::Race,
     {L::CoastRoad, false, 0},
     {{3, kBlue, 720, 5.8f}, {1, kYellow, 735, 6.0f}, {4, kWhite, 745, 6.0f}},
     false,
     0,
     kFirst},
    {3, K::HeadToHead, {L::Docks, false, 1}, {{0, kBlack, 0, 6.2f}}, true, 0, kSecond},
    {4,
     K::Elimination,
     {L::Desert, false, 0},
     {{2, kPurple, 740, 6.0f}, {3, kGreen, 750, 6.0f}, {4, kBlue, 760, 6.2f}, {1, kYellow, 770, 6.2f}},
     false,
     0,
     kFirst},
    {5, K::Checkpoints, {L::HillPass, false, 0}, {}, false, 0, kSecond, 25},
    {6,
     K::Drift,
     {L::Docks, true, 2},
     {{1, kOrange, 700, 5.6f}, {3, kTeal, 715, 5.7f}, {0, kWhite, 730, 5.8f}},
     false,
     500,
     kFirst},
    {7,
     K::Race,
     {L::Desert, true, 3},
     {{4, kPurple, 810, 6.3f}, {2, kGreen, 825, 6.4f}, {3, kBlue, 840, 6.4f}, {1, kYellow, 850, 6.5f}},
     false,
     0,
     kThird},
    {8,
     K::Elimination,
     {L::Downtown, true, 2},
     {{2, kBlack, 800, 6.3f}, {0, kOrange, 815, 6.4f}, {3, kTeal, 830, 6.4f}, {4, kWhite, 845, 6.5f}},
     false,
     0,
     kSecond},
    {9, K::HeadToHead, {L::HillPass, true, 5}, {{3, kOrange, 880, 6.8f}}, false, 0, kFirst},
    {10, K::TimeTrial, {L::CoastRoad, true, 1}, {}, false, 0, kThird, 100}, // a clean lap with some to spare
    {11,
     K::Elimination,
     {L::HillPass, false, 7},
     {{1, kPurple, 860, 6.8f}, {4, kGreen, 870, 6.8f}, {2, kBlue, 880, 6.9f}, {3, kYellow, 885, 7.0f}},
     false,
     0,
     kFirst},
    {12,
     K::Race,
     {L::Downtown, false, 9},
     {{4, kTeal, 875, 6.9f}, {3, kOrange, 885, 7.0f}, {0, kBlack, 890, 7.0f}},
     false,
     0,
     kSecond},
    {13, K::HeadToHead, {L::Desert, false, 5}, {{0, kWhite, 0, 7.1f}}, true, 0, kThird},
    {14,
     K::Drift,
     {L::Docks, false, 9},
     {{2, kYellow, 740, 5.9f}, {1, kPurple, 750, 6.0f}, {4, kGreen, 760, 6.0f}},
     false,
     800,
     kSecond},
    {15, K::HeadToHead, {L::CoastRoad, false, 6}, {{4, kBlack, 0, 7.4f}}, true, 0, kFirst},
}};

} // namespace

const LevelRow& levelRow(int level) {
    if (level < 1 || level > static_cast<int>(kLevels.size()))
        throw std::out_of_range("there is no level " + std::to_string(level));
    return kLevels[static_cast<std::size_t>(level - 1)];
}

} // namespace drovix
