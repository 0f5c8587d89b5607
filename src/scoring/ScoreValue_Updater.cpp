/*
 * Picks a race's reward from the cycle, one place further each race. begin advances the stored
 * place and settle turns it into the reward. `step_` lets each of them run once per object,
 * whether the frames or reward() get there first.
 */
#include "scoring/ScoreValue_Updater.hpp"

#include "platform/store/Store.hpp"

#include <algorithm>

namespace drovix {

void ScoreValue_Updater::start() {
    if (step_ == Step::Idle) begin();
}

void ScoreValue_Updater::update() {
    if (step_ == Step::Armed) settle();
}

int ScoreValue_Updater::reward() {
    if (step_ == Step::Idle) begin();
    if (step_ == Step::Armed) settle();
    return store().getInt("ScoreUpdated");
}

void ScoreValue_Updater::begin() {
    store().remove("ScoreUpdated");
    store().addInt("ScoreUpdated1", 1);
    step_ = Step::Armed;
}

void ScoreValue_Updater::settle() {
    step_ = Step::Done;
    int place = store().getInt("ScoreUpdated1");
    // A position outside the cycle starts it again.
    if (place < 1) {
        place = 1;
        store().setInt("ScoreUpdated1", place);
    }
    const int last = static_cast<int>(kCycle.size());
    store().addInt("ScoreUpdated", kCycle[static_cast<std::size_t>(std::min(place, last) - 1)]);
    // After place 5 the counter is dropped, so the next race starts at 1 with 1400.
    if (place >= last) store().remove("ScoreUpdated1");
}

} // namespace drovix
