/*
 * Takes the locks off open levels in a single pass after start, which checkLevels arms and update
 * disarms. "Finish" at 1 opens the whole array; otherwise each "Lock<n>" saved as 1 opens its
 * level.
 */
#include "levels/LevelsLockCode.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"

#include <string>

namespace drovix {

void LevelsLockCode::start() {
    checkLevels = true;
    // The pass in update counts the open levels anew, so the old count has to go first.
    if (store().getInt("Finish") != 1) store().remove("Count_Challenges");
}

void LevelsLockCode::update() {
    if (!checkLevels) return;
    if (store().getInt("Finish") == 1) {
        for (std::size_t i = 0; i < Lock.size(); ++i)
            open(i);
    } else {
        for (int level = 2; level <= kLevelCount; ++level) {
            if (store().getInt("Lock" + std::to_string(level)) != 1) continue;
            store().addInt("Count_Challenges", 1);
            open(static_cast<std::size_t>(level - 2));
        }
    }
    // Set after the loop, so the first pass in a run marks its locks without playing their
    // openings.
    runtime().state<LevelsLockSeen>().shown = true;
    checkLevels = false;
}

void LevelsLockCode::open(std::size_t i) {
    Lock[i]->setActive(false);
    LevelsLockSeen& seen = runtime().state<LevelsLockSeen>();
    // Level 5 has i = 3 and bit 8; the opening plays if that bit was still clear.
    const unsigned bit = 1u << i;
    const bool opened = seen.shown && (seen.open & bit) == 0;
    seen.open |= bit;
    if (!opened || Opening[i] == nullptr) return;
    Opening[i]->setActive(true);
    invoke("Opening" + std::to_string(i), kOpeningFor, [o = Opening[i]] { o->setActive(false); });
}

} // namespace drovix
