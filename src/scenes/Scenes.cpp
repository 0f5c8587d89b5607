#include "scenes/Scenes.hpp"

#include "platform/core/Runtime.hpp"

namespace drovix {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene("Loading", buildLoadingScene);
    runtime.registerScene("Scene 1", buildMenuScene);
    runtime.registerScene("Garage", buildGarageScene);
}

} // namespace drovix
