#pragma once

#include "platform/core/Math.hpp"
#include "platform/ui/HeldKeys.hpp"
#include "platform/ui/UiSystem.hpp"

#include <SDL.h>

#include <map>

namespace drovix {

class InputAxes;
class Keyboard;
class Runtime;
class Window;

// The desktop's devices feeding the runtime before each frame. The mouse is finger 0 and touches are
// fingers 1, 2, ...; keys go to the Keyboard by SDL's key name without spaces ("Up", "W", "Space",
// "LeftShift", "Escape", "Return"); gamepads press the same key names (see HeldKeys for several
// sources holding one key).
class WindowInput {
  public:
    WindowInput(Window& window, UiSystem& ui, Keyboard& keyboard, InputAxes& axes);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Handles the events that arrived since the last frame. With `devices` off only the window's own
    // events count (an automation script drives the game).
    void pump(Runtime& runtime, bool devices);
    // Where a point of the canvas is in window coordinates, as pointer events give them.
    Vec2 toWindow(Vec2 canvasPoint) const;

  private:
    void pointer(PointerEvent::Kind kind, int finger, Vec2 windowPosition);
    void keyEvent(const SDL_KeyboardEvent& e);
    void padButton(const SDL_ControllerButtonEvent& e);
    void padAxis(const SDL_ControllerAxisEvent& e);
    void lift();

    Window& window_;
    UiSystem& ui_;
    Keyboard& keyboard_;
    InputAxes& axes_;
    HeldKeys held_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
    Vec2 mouseDelta_{0, 0};
    float scroll_ = 0;
    float stickTilt_ = 0;
};

} // namespace drovix
