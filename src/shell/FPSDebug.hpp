#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/Gui.hpp"

#include <string>

namespace drovix {

class FPSDebug;

struct FPSDebugFlags {
    bool show_ = false;
    Ref<FPSDebug> instanceRef;
};

// The hidden frame-time overlay: switched on for the rest of the run by holding Escape (the back key)
// or more than three fingers for five seconds.
class FPSDebug : public GuiBehaviour {
  public:
    GuiStyle fps_label;
    Rect fps_rect{10, 400, 100, 100};
    Vec4 font_color{1, 1, 1, 1};
    int font_size = 60;
    float timer_ = 0;
    std::string fps_s;
    float fps = 60;
    float update_timer = 0.5f;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onGUI(Gui& gui) override;

    bool shown() const;
};

// "#.#": at most one decimal, no leading zero, nothing at all below 0.05.
std::string formatOneDecimal(float value);

} // namespace drovix
