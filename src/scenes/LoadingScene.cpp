#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "shell/FPSDebug.hpp"
#include "shell/LoadingAssets.hpp"

namespace drovix {

void buildLoadingScene(Scene& scene) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Canvas");
    GameObject& backdrop = ui.panel(canvas, "Backdrop", {}, palette::kBackdrop);
    ui.label(backdrop, "Title", {340, 300, 600, 120}, "DROVIX", 96, palette::kGold).bold = true;
    ui.label(backdrop, "Loading_Text", {340, 460, 600, 60}, "Loading...", 36);
    scene.create("LoadingAssets").add<LoadingAssets>();
    scene.create("FPSDebug").add<FPSDebug>();
}

} // namespace drovix
