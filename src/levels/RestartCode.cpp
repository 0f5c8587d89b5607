#include "levels/RestartCode.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void RestartCode::start() {
    runtime().services().display.sleepTimeout = DisplaySettings::kNeverSleep;
    Check_Level = true;
}

void RestartCode::update() {
    if (!Check_Level) return;
    // Re-applied every frame of the window, so that no other level object stays active during it.
    const int level = store().getInt("CLevel");
    if (level >= 1 && level <= kLevelCount) {
        AudioListener1->get<AudioListener>()->setEnabled(false);
        AudioListener2->get<AudioListener>()->setEnabled(true);
        for (int n = 1; n <= kLevelCount; ++n)
            Levels_Restart[n - 1]->setActive(n == level);
    }
    invoke("T11", 2.0f, [this] { T11(); });
}

void RestartCode::T11() { Check_Level = false; }

} // namespace drovix
