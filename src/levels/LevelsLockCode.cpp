#include "levels/LevelsLockCode.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/store/Store.hpp"

#include <string>

namespace drovix {

void LevelsLockCode::start() {
    checkLevels = true;
    if (store().getInt("Finish") != 1) store().remove("Count_Challenges");
}

void LevelsLockCode::update() {
    if (!checkLevels) return;
    if (store().getInt("Finish") == 1) {
        for (GameObject* lock : Lock)
            lock->setActive(false);
    } else {
        for (int level = 2; level <= kLevelCount; ++level) {
            if (store().getInt("Lock" + std::to_string(level)) != 1) continue;
            store().addInt("Count_Challenges", 1);
            Lock[level - 2]->setActive(false);
        }
    }
    checkLevels = false;
}

} // namespace drovix
