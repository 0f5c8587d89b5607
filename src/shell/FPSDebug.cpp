/*
 * Measures the frame time about four times a second and draws it with the frame rate, once a long
 * hold has switched the display on. update() watches the hold and sets show_, lateUpdate()
 * refreshes fps_s even while hidden, and onGUI() draws that text when shown() is true. The flag
 * and the reference to the registered instance sit in runtime state rather than in the component.
 */
#include "shell/FPSDebug.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"

#include <cmath>
#include <cstdlib>

namespace drovix {

namespace {
constexpr float kGestureSeconds = 5.0f;
constexpr float kMeasureInterval = 0.25f;
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr Vec2 kVirtualScreen{1280.0f, 800.0f};
} // namespace

std::string formatOneDecimal(float value) {
    // Rounding to whole tenths first keeps the carry right: 9.96 becomes 100 tenths and prints as
    // 10, 16.67 prints as 16.7 and 0.5 as .5.
    const long long tenths = std::llround(static_cast<double>(value) * 10.0);
    const long long whole = std::llabs(tenths) / 10;
    const long long decimal = std::llabs(tenths) % 10;
    std::string out = tenths < 0 ? "-" : "";
    if (whole > 0) out += std::to_string(whole);
    if (decimal > 0) out += "." + std::to_string(decimal);
    return out;
}

void FPSDebug::awake() {
    auto& flags = runtime().state<FPSDebugFlags>();
    // A later copy removes its own object; the first stays registered and survives scene loads.
    if (flags.instanceRef && flags.instanceRef.get() != this) {
        scene().destroy(gameObject());
        return;
    }
    flags.instanceRef = ref<FPSDebug>();
    runtime().keepAcrossLoads(gameObject());
}

void FPSDebug::start() { fps_label.fontSize = static_cast<float>(font_size); }

bool FPSDebug::shown() const { return runtime().state<FPSDebugFlags>().show_; }

void FPSDebug::update() {
    auto& flags = runtime().state<FPSDebugFlags>();
    if (flags.show_) {
        fps_label.color = font_color;
        fps_label.fontSize = static_cast<float>(font_size);
    }
    const auto* keyboard = runtime().system<Keyboard>();
    const auto* ui = runtime().system<UiSystem>();
    // Letting go falls through to the reset below, so two holds of 3 seconds do not add up to 5.
    if ((keyboard && keyboard->held("Escape")) || (ui && ui->fingersDown() > 3)) {
        if (timer_ < kGestureSeconds) {
            timer_ += time().unscaledDeltaTime();
            return;
        }
        flags.show_ = true;
    }
    timer_ = 0;
}

void FPSDebug::lateUpdate() {
    const float dt = time().unscaledDeltaTime();
    if (update_timer > 0) {
        update_timer -= dt;
        return;
    }
    fps = 1.0f / dt;
    update_timer = kMeasureInterval;
    const float milliseconds = kMillisecondsPerSecond / fps;
    // A zero dt makes fps infinite, which lrint cannot convert.
    const std::string rate = std::isfinite(fps) ? std::to_string(std::lrint(fps)) : "Infinity";
    fps_s = formatOneDecimal(milliseconds) + " msf\n(" + rate + " FPS)";
}

void FPSDebug::onGUI(Gui& gui) {
    gui.scale = gui.screenSize / kVirtualScreen;
    if (shown()) gui.label(fps_rect, fps_s, fps_label);
}

} // namespace drovix
