/*
 * Sets frame pacing and time scale, resets the level keys in the store, then loads the next scene
 * from a call delayed by 0.1 seconds.
 */
#include "shell/LoadingAssets.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void LoadingAssets::start() {
    DisplaySettings& display = runtime().services().display;
    display.vSyncCount = 0;
    display.targetFrameRate = 60;
    // The scale is set on the runtime, so it does not depend on what an earlier scene left there.
    runtime().setTimeScale(1.0f);
    store().setInt("CLevel", 0);
    store().setInt("Levels", 0);
    store().setInt("Main", 1);
    store().setInt("Restart1", 0);
    invoke("T1", 0.1f, [this] { T1(); });
}

void LoadingAssets::T1() { runtime().loadScene("Scene 1"); }

} // namespace drovix
