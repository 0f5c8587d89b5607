#pragma once

namespace drovix {

class ClickSound;
class GameObject;
class Scene;

// The level selection of "Scene 1", its fifteen level objects and the components that switch between them.
// `menu` is the main menu, hidden while a level is up.
void buildLevelsOfMenuScene(Scene& scene, ClickSound& click, GameObject& menu);

} // namespace drovix
