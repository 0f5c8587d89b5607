/*
 * Ties four scene names to their builder functions; code that loads a scene must use exactly the
 * same string.
 */
#include "scenes/Scenes.hpp"

#include "platform/core/Runtime.hpp"
#include "scenes/ProvingGround.hpp"

namespace drovix {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene("Loading", buildLoadingScene);
    runtime.registerScene("Scene 1", buildMenuScene);
    runtime.registerScene("Garage", buildGarageScene);
    runtime.registerScene("Proving Ground", buildProvingGround);
}

} // namespace drovix
