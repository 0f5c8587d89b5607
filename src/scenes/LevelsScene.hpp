#pragma once

namespace drovix {

class ClickSound;
class Scene;

// The level selection of "Scene 1", its fifteen level objects and the components that switch between them.
void buildLevelsOfMenuScene(Scene& scene, ClickSound& click);

} // namespace drovix
