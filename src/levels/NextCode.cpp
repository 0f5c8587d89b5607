/*
 * Saves which level comes next, then reloads "Scene 1" after a 0.1 s delay under the Loading
 * overlay; RestartCode there reads "CLevel" and activates that level.
 */
#include "levels/NextCode.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void NextCode::N_Start() {
    runtime().setTimeScale(1.0f);
    Audio::of(runtime()).setPaused(false);
    store().setInt("Main", 0);
    store().setInt("Levels", 0);
    store().addInt("CLevel", 1);
    store().setInt("next_level", 1);
    store().setInt("Play_Level", 0);
    Loading->setActive(true);
    invoke("T1", 0.1f, [this] { T1(); });
}

void NextCode::N_Last() {
    Audio::of(runtime()).setPaused(false);
    runtime().setTimeScale(1.0f);
    store().setInt("Main", 0);
    store().setInt("Levels", 0);
    // Set, not incremented: after level 15 an increment would give 16, which RestartCode ignores.
    store().setInt("CLevel", 1);
    Loading->setActive(true);
    invoke("T1", 0.1f, [this] { T1(); });
}

void NextCode::T1() { runtime().loadScene("Scene 1"); }

} // namespace drovix
