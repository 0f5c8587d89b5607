#include "scoring/ScoreCheck.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "scoring/ScoreValue_Updater.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace drovix {

namespace {

// What sets the three layouts apart: the share of the reward taken as position points, the range of
// the drawn number, and what goes to the house: the distance-time offsets and the drift deduction.
struct LayoutRules {
    int shareDivisor;
    int drawLow, drawHigh; // [low, high)
    int positionOffset, distanceOffset, timeOffset, driftDeduction;
};
constexpr LayoutRules kLayouts[] = {
    {2, 250, 750, -25, -10, 25, 15}, // Check1: parts sum to T - 25
    {4, 250, 500, 0, 0, 0, 1001},    // Check2: T - 1001
    {6, 250, 500, 0, 0, 100, 1297},  // Check3: T - 1197
};
const LayoutRules& rulesOf(ScoreCheck::Layout layout) { return kLayouts[static_cast<int>(layout)]; }

} // namespace

ScoreCheck::Split ScoreCheck::split(Layout layout, int T, int b) {
    const LayoutRules& r = rulesOf(layout);
    const int p = T / r.shareDivisor;
    const int c = (p - b) / 2;
    return {p + r.positionOffset, b + r.distanceOffset, c + r.timeOffset, T - r.driftDeduction - p - c - b};
}

std::pair<int, int> ScoreCheck::drawRange(Layout layout) {
    const LayoutRules& r = rulesOf(layout);
    return {r.drawLow, r.drawHigh};
}

void ScoreCheck::start() {
    if (!Reward) throw std::logic_error("ScoreCheck on \"" + gameObject().path() + "\" has no Reward");
    TotalAmount = Reward->reward();
    const std::pair<bool, Layout> layouts[] = {
        {Check1, Layout::Check1}, {Check2, Layout::Check2}, {Check3, Layout::Check3}};
    for (const auto& [enabled, layout] : layouts)
        if (enabled) show(layout);
}

void ScoreCheck::show(Layout layout) {
    const auto [low, high] = drawRange(layout);
    const Split s = split(layout, TotalAmount, runtime().randomRange(low, high));
    check_PositionPoints = s.position;
    check_Distance_Points = s.distance;
    check_Drift_Points = s.drift;
    check_Time_Points = s.time;
    Position_Points->text = std::to_string(s.position);
    Distance_Points->text = std::to_string(s.distance);
    if (s.drift > 0) Drift_Points->text = std::to_string(s.drift);
    Time_Points->text = std::to_string(s.time);
    Total = s.total();
    // The board's own pairing: the distance row shows the tripled position points and the other way.
    Distance_Score->text = std::to_string(3 * s.position);
    Position_Score->text = std::to_string(3 * s.distance);
    if (s.drift > 0) Drift_Score->text = std::to_string(3 * s.drift);
    Time_Score->text = std::to_string(3 * s.time);
    Total_ScoreCount = 3 * Total;
    const int score = std::max(Total_ScoreCount, 0);
    const int coins = std::max(Total, 0);
    store().addInt("Score_Current", score);
    store().addInt("Score", score);
    store().addInt("Coins", coins);
    Total_Score->text = std::to_string(score);
    Total_Points->text = std::to_string(coins);
}

} // namespace drovix
