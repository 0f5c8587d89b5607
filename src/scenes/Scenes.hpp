#pragma once

namespace drovix {

class Runtime;
class Scene;

void buildLoadingScene(Scene& scene);
void buildMenuScene(Scene& scene);
void buildGarageScene(Scene& scene);

// Registers the builders of "Loading", "Scene 1" and "Garage".
void registerGameScenes(Runtime& runtime);

} // namespace drovix
