#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "platform/core/GameObject.hpp"

namespace drovix {

// The garage's screens and cars arrive with the garage itself; for now it is an empty room.
void buildGarageScene(Scene& scene) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Canvas");
    GameObject& backdrop = ui.panel(canvas, "Backdrop", {}, palette::kBackdrop);
    ui.label(backdrop, "Title", {340, 40, 600, 80}, "GARAGE", 64, palette::kGold).bold = true;
}

} // namespace drovix
