/*
 * Turns SDL's events into named held keys, pointer events on the canvas and axis values. pump()
 * drains the event queue: key and pad events go to held_ under a source text of their own, mouse
 * and touch go through pointer() to the UI, and the movement gathered on the way is handed to the
 * axes at the end. With `devices` false it still handles quitting, window events and pads coming
 * and going, but drops the input itself and reports neutral axes. lift() ends whatever is down
 * when the window loses focus or goes out of sight.
 */
#include "platform/render/WindowInput.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace drovix {

namespace {

// Ten pixels of mouse travel add 1 to the axis.
constexpr float kMouseAxisPerPixel = 0.1f;
// This and the next two are fractions of an axis's full travel, compared after division by
// kAxisRange: a trigger presses from a raw value of 9831.
constexpr float kTriggerPress = 0.3f;
constexpr float kStickPress = 0.45f;
constexpr float kStickDeadZone = 0.12f;
constexpr float kAxisRange = 32767.0f;

struct PadButton {
    SDL_GameControllerButton button;
    const char* key;
};
// Several buttons may share a key, as X and the left shoulder share Space, so padButton() puts the
// button's number in the source to tell them apart.
constexpr std::array<PadButton, 12> kPadButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
    {SDL_CONTROLLER_BUTTON_A, "Return"},
    {SDL_CONTROLLER_BUTTON_B, "Escape"},
    {SDL_CONTROLLER_BUTTON_X, "Space"},
    {SDL_CONTROLLER_BUTTON_Y, "N"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Space"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "N"},
    {SDL_CONTROLLER_BUTTON_START, "Escape"},
    {SDL_CONTROLLER_BUTTON_BACK, "Escape"},
}};

// Analogue inputs that press a key past a threshold: triggers for the pedals, the left stick for steering.
struct PadAxis {
    SDL_GameControllerAxis axis;
    float threshold; // negative: pressed below -|threshold|
    const char* key;
};
// The two rows of a stick axis are both evaluated on each event, so a flick from right to left
// releases Right and presses Left at once.
constexpr std::array<PadAxis, 6> kPadAxes{{
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerPress, "Up"},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerPress, "Down"},
    {SDL_CONTROLLER_AXIS_LEFTX, -kStickPress, "Left"},
    {SDL_CONTROLLER_AXIS_LEFTX, kStickPress, "Right"},
    {SDL_CONTROLLER_AXIS_LEFTY, -kStickPress, "Up"},
    {SDL_CONTROLLER_AXIS_LEFTY, kStickPress, "Down"},
}};

// SDL's names may contain spaces, which are removed: "Left Shift" becomes "LeftShift". A key
// unknown to SDL gives an empty name.
std::string keyName(SDL_Keycode code) {
    std::string name;
    for (const char c : std::string_view(SDL_GetKeyName(code)))
        if (c != ' ') name += c;
    return name;
}

// The colon closes the number, so that "pad1:" is not also the beginning of "pad10:".
std::string padSource(SDL_JoystickID id) { return "pad" + std::to_string(id) + ":"; }

} // namespace

WindowInput::WindowInput(Window& window, UiSystem& ui, Keyboard& keyboard, InputAxes& axes)
    : window_(window), ui_(ui), keyboard_(keyboard), axes_(axes), held_(keyboard) {
    // Without a gamepad subsystem the keyboard, mouse and touch still work.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

WindowInput::~WindowInput() {
    // Pads are closed while their subsystem is still running.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowInput::pointer(PointerEvent::Kind kind, int finger, Vec2 windowPosition) {
    // Under the notice to turn the phone nothing takes a new finger; one already down may still lift.
    const PixelSize size = window_.size();
    if (kind == PointerEvent::Kind::Down && portrait({static_cast<float>(size.w), static_cast<float>(size.h)})) return;
    ui_.push({kind, finger, window_.fit().toCanvas(windowPosition)});
}

Vec2 WindowInput::toWindow(Vec2 canvasPoint) const { return window_.fit().toScreen(canvasPoint); }

// Needed because the matching key-up or finger-up may go elsewhere once focus is lost. Each
// pointer is ended at (-1, -1), just outside the window's top left corner, and the fingers are
// forgotten only after their Up has been sent.
void WindowInput::lift() {
    held_.release("");
    if (mouseDown_) pointer(PointerEvent::Kind::Up, 0, {-1, -1});
    for (const auto& [id, finger] : fingers_)
        pointer(PointerEvent::Kind::Up, finger, {-1, -1});
    mouseDown_ = false;
    fingers_.clear();
}

void WindowInput::keyEvent(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    // The repeat test keeps a held F11 from flipping the window back and forth. The press stops
    // here and does not count as a held key.
    if (down && !e.repeat && (e.keysym.sym == SDLK_F11 || (alt && e.keysym.sym == SDLK_RETURN))) {
        window_.toggleFullscreen();
        return;
    }
    // Repeats say nothing new about a key that is already down.
    if (e.repeat) return;
    held_.hold(keyName(e.keysym.sym), "keyboard", down);
}

void WindowInput::padButton(const SDL_ControllerButtonEvent& e) {
    for (const PadButton& b : kPadButtons)
        if (b.button == e.button)
            held_.hold(b.key, padSource(e.which) + std::to_string(b.button),
                       e.type == SDL_CONTROLLERBUTTONDOWN);
}

void WindowInput::padAxis(const SDL_ControllerAxisEvent& e) {
    const float value = static_cast<float>(e.value) / kAxisRange;
    // A raw 10000 on the right trigger is about 0.305 and presses Up; a raw -16000 on the stick is
    // about -0.49 and presses Left. The key is part of the source because two rows share one stick
    // axis and would otherwise be the same source.
    for (const PadAxis& a : kPadAxes)
        if (a.axis == e.axis)
            held_.hold(a.key, padSource(e.which) + "axis" + std::to_string(a.axis) + a.key,
                       a.threshold < 0 ? value < a.threshold : value > a.threshold);
    // Inside the dead zone the tilt is exactly 0, which pump() takes as a stick at rest and then
    // looks at the keys. A raw 3000 (0.09) counts as rest. Outside it the value is passed
    // unscaled, so tilt starts at about 0.12.
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) stickTilt_ = std::abs(value) < kStickDeadZone ? 0.0f : value;
}

void WindowInput::pump(Runtime& runtime, bool devices) {
    using Kind = PointerEvent::Kind;
    // The frame's layout follows the window as it is now, before any pointer reaches the UI.
    runtime.state<CanvasArea>() = window_.area();
    // Both totals cover one call only; several motion or wheel events within it add up.
    mouseDelta_ = {0, 0};
    scroll_ = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            runtime.quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) runtime.quit();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && devices) lift();
            // Out of sight (a hidden browser tab, a minimised window), as a phone's home button.
            if ((e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
                devices) {
                lift();
                if (auto* keys = runtime.system<DefaultButtonKeys>()) keys->pressAway();
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival `which` is a device index, but on removal and in button and axis events
            // it is the joystick's instance id. The map is therefore keyed by the id read from the
            // opened pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // Lets go whatever this pad was holding, under the same text that its presses begin
            // with. The tilt is one value shared by all pads, so it is cleared too.
            held_.release(padSource(e.cdevice.which));
            stickTilt_ = 0;
            break;
        default:
            break;
        }
        // Everything above runs even without devices, so the window can still be closed and pads
        // stay tracked.
        if (!devices) continue;
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyEvent(e.key);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events; those are skipped here and in the motion
            // case, or each touch would arrive twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            pointer(mouseDown_ ? Kind::Down : Kind::Up, 0,
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // SDL's y grows downwards, so it is negated to make upward motion positive: 20 right
            // and 10 up add (2, 1).
            mouseDelta_ += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) *
                           kMouseAxisPerPixel;
            if (mouseDown_)
                pointer(Kind::Move, 0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            scroll_ += e.wheel.preciseY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PixelSize size = window_.size();
            // SDL gives touch positions as fractions of the window, so 0.5 across a 1280 wide
            // window is 640.
            const Vec2 at{e.tfinger.x * static_cast<float>(size.w), e.tfinger.y * static_cast<float>(size.h)};
            // Each touch gets a fresh number, even if SDL reuses its own id. The mouse goes by 0.
            if (e.type == SDL_FINGERDOWN) fingers_[e.tfinger.fingerId] = nextFinger_++;
            const auto it = fingers_.find(e.tfinger.fingerId);
            // A finger already ended by lift() is no longer in the map, so its late motion or lift
            // is dropped.
            if (it == fingers_.end()) break;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down
                              : e.type == SDL_FINGERUP ? Kind::Up
                                                       : Kind::Move;
            // Sent before the erase below, which would invalidate the iterator holding the
            // finger's number.
            pointer(kind, it->second, at);
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        default:
            break;
        }
    }
    if (!devices) {
        // Neutral values replace those of the previous frame, so nothing keeps moving while
        // devices are ignored.
        axes_.setFrame({0, 0}, 0, false, 0);
        return;
    }
    // Left and Right held together cancel out to 0.
    const float keyTilt = (keyboard_.held("Right") ? 1.0f : 0.0f) - (keyboard_.held("Left") ? 1.0f : 0.0f);
    // The mouse button or any finger counts as pressing. A stick outside its dead zone takes
    // precedence over the keys; the two are not added.
    axes_.setFrame(mouseDelta_, scroll_, mouseDown_ || !fingers_.empty(),
                   stickTilt_ != 0 ? stickTilt_ : keyTilt);
}

} // namespace drovix
