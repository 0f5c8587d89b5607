// Desktop devices through SDL's event queue; needs a display (run the tests under xvfb-run).
#include "platform/render/WindowInput.hpp"
#include "app/Session.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/vehicle/VehicleController.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace drovix::test {
namespace {

// Members are destroyed in reverse order, so input, which is built from the window and the
// session's parts, goes first and the window last. Helpers only queue events in SDL; nothing
// reaches the game until frame() pumps them.
struct Devices : ::testing::Test {
    std::unique_ptr<Window> window;
    std::unique_ptr<Session> session;
    std::unique_ptr<WindowInput> input;
    InputAxes* axes = nullptr;

    // GTEST_SKIP returns from here and the test body does not run, so no test meets the null
    // pointers left without a display. The 1000 x 800 size matters: tests divide by it to place
    // fingers. The closing frame steps the scene once before a test pushes anything.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        window = std::make_unique<Window>(WindowOptions{1000, 800, false, {}});
        SessionOptions options;
        options.firstScene = "Scene 1";
        session = std::make_unique<Session>(options);
        axes = session->runtime().system<InputAxes>();
        input = std::make_unique<WindowInput>(*window, session->ui(), session->keyboard(), *axes);
        session->frame(1.0f / 60.0f);
    }
    // SDL copies the event into its queue, so callers can pass a local. SDL_PushEvent returns 1
    // when the event was queued, 0 when it was filtered out and a negative number on error. A
    // failed ASSERT leaves only this helper; the test itself goes on.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // Takes window pixels. SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID; a
    // which of 0 makes this a real mouse.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, not in pixels as for the
    // mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Serves both button and removal events. SDL_Event is a union, so the device id is written
    // through both views; for a removal the button has no meaning.
    void pad(Uint32 type, SDL_JoystickID which, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = which;
        e.cbutton.button = button;
        e.cdevice.which = which;
        push(e);
    }
    // Where on the window the named object's centre is drawn.
    std::pair<int, int> windowPoint(const char* name) {
        // A frame runs before the lookup, so the position read is that of the current layout. It
        // also delivers whatever is still queued.
        frame();
        const GameObject* o = session->runtime().scene().find(name);
        // ASSERT_NE would not compile in a function that returns a value, so the failure is
        // recorded here and {0, 0} is returned instead of reading through null.
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {0, 0};
        const Vec2 p = window->fit().toScreen(o->get<RectTransform>()->rect().centre());
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // Pumps before stepping, so events pushed before the call act in this very step. With devices
    // false the pump still runs, but key presses must not get through.
    void frame(bool devices = true) {
        input->pump(session->runtime(), devices);
        session->frame(1.0f / 60.0f);
    }
    bool held(const char* name) { return session->keyboard().held(name); }
};

TEST_F(Devices, KeysArriveByTheirNames) {
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},
        {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},
        {SDLK_w, "W"},
        {SDLK_a, "A"},
        {SDLK_s, "S"},
        {SDLK_d, "D"},
        {SDLK_SPACE, "Space"},
        {SDLK_n, "N"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_RETURN, "Return"},
    };
    // Each key is released before the next is pressed, so a name that stays held fails under its
    // own entry.
    for (const auto& [code, name] : keys) {
        key(code, true);
        frame();
        EXPECT_TRUE(held(name)) << name;
        key(code, false);
        frame();
        EXPECT_FALSE(held(name)) << name;
    }
    key(SDLK_UP, true);
    frame(false);
    EXPECT_FALSE(held("Up")) << "a script drives the game: the keyboard is ignored";
}

// Two devices hold the same name here: the arrow key and the pad's D-pad both press "Up", while
// "N" comes from the pad's Y button alone.
TEST_F(Devices, UnpluggingAGamepadLeavesTheKeyboardAlone) {
    key(SDLK_UP, true);
    pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_Y);
    frame();
    EXPECT_TRUE(held("Up"));
    EXPECT_TRUE(held("N"));
    // No button-up is pushed, so the removal alone has to let go of what pad 7 held.
    pad(SDL_CONTROLLERDEVICEREMOVED, 7, 0);
    frame();
    EXPECT_TRUE(held("Up")) << "the keyboard still holds it";
    EXPECT_FALSE(held("N"));
    key(SDLK_UP, false);
    frame();
    EXPECT_FALSE(held("Up"));
}

TEST_F(Devices, TheMouseIsFingerZeroOnTheAnchoredCanvas) {
    // 1000 x 800: the canvas is scaled by 0.78125 and is 1280 x 1024; Settings sits at the bottom.
    const auto [x, y] = windowPoint("Setting");
    // The window is 800 pixels high, so this places the centre in its lowest eighth.
    EXPECT_GT(y, 700) << "pinned to the bottom edge";
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    frame();
    EXPECT_TRUE(axes->pointerHeld(0));
    EXPECT_EQ(session->ui().fingersDown(), 1);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    frame();
    EXPECT_FALSE(axes->pointerHeld(0));
    frame();
    const GameObject* panel = session->runtime().scene().find("SettingPannel");
    ASSERT_NE(panel, nullptr) << "the click opened the settings";
    EXPECT_TRUE(panel->activeInHierarchy());
}

TEST_F(Devices, TouchesAreSeparateFingersAndAxesFollowThePointer) {
    finger(SDL_FINGERDOWN, 11, 0.1f, 0.9f);
    finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f);
    frame();
    EXPECT_EQ(session->ui().fingersDown(), 2);
    EXPECT_TRUE(axes->pointerHeld(0));
    // Lifting id 11 must end that touch only; id 12 stays down and keeps the count at 1.
    finger(SDL_FINGERUP, 11, 0.1f, 0.9f);
    frame();
    EXPECT_EQ(session->ui().fingersDown(), 1);
    finger(SDL_FINGERUP, 12, 0.9f, 0.9f);
    frame();
    EXPECT_EQ(session->ui().fingersDown(), 0);

    // Ten pixels give 1.0, so the axis is 0.1 per pixel. SDL's y grows downwards, so a yrel of -5
    // becomes +0.5.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 10;
    move.motion.yrel = -5;
    push(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The integer wheel.y stays 0, so the 2.0 expected below can only come from preciseY,
    // unscaled.
    wheel.wheel.preciseY = 2.0f;
    push(wheel);
    frame();
    EXPECT_FLOAT_EQ(axes->axis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(axes->axis("Mouse Y"), 0.5f) << "up is positive";
    EXPECT_FLOAT_EQ(axes->axis("Mouse ScrollWheel"), 2.0f);
    frame();
    EXPECT_FLOAT_EQ(axes->axis("Mouse X"), 0.0f) << "axes are per frame";
}

TEST_F(Devices, F11TogglesFullscreenWithoutPressingAKey) {
    key(SDLK_F11, true);
    frame();
    EXPECT_TRUE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FALSE(held("F11"));
    // This release waits in the queue and reaches the pump together with Alt+Enter, in the next
    // frame().
    key(SDLK_F11, false);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    // The modifier makes the difference: a plain Return is held as "Return", but with Alt it must
    // only toggle the window.
    e.key.keysym.mod = KMOD_LALT;
    push(e);
    frame();
    EXPECT_FALSE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP)
        << "Alt+Enter toggles back";
    EXPECT_FALSE(held("Return"));
}

// The event ends nothing by itself here: it shows up as a request on the runtime, which the test
// can still read.
TEST_F(Devices, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    frame();
    EXPECT_TRUE(session->runtime().quitRequested());
}

// In the Proving Ground: the arrow keys drive, the mouse holds the on-screen gas, and a second finger on
// the nitro button burns nitro while the first still holds the gas.
TEST_F(Devices, TheProvingGroundDrivesByKeysMouseAndTwoFingers) {
    session->runtime().loadScene("Proving Ground");
    frame();
    frame();
    // Taken after the scene has loaded and stays valid for the test, as no other scene is loaded
    // later.
    const VehicleController& car = *session->runtime().scene().find("Player")->get<VehicleController>();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    const auto at = [&](const char* name) {
        const auto [x, y] = windowPoint(name);
        return std::pair{static_cast<float>(x), static_cast<float>(y)};
    };
    // Each lookup runs a frame of its own, so the three points are taken once, before any control
    // is held.
    const auto gas = at("Gas"), nitro = at("Nitro"), left = at("Left");

    key(SDLK_UP, true);
    key(SDLK_LEFT, true);
    // 60 frames of 1/60 s make one second of driving. Negative steer is left.
    frames(60);
    EXPECT_GT(car.currentSpeed(), 20.0f);
    EXPECT_LT(car.input().steer, 0.0f);
    key(SDLK_UP, false);
    key(SDLK_LEFT, false);
    frames(2);
    EXPECT_EQ(car.input().gas, 0.0f);

    // The keys were let go and the gas was seen at 0, so the full gas below can only come from the
    // on-screen button.
    mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(gas.first), static_cast<int>(gas.second));
    frames(2);
    EXPECT_EQ(car.input().gas, 1.0f) << "the mouse holds the gas button";
    mouse(SDL_MOUSEBUTTONUP, static_cast<int>(gas.first), static_cast<int>(gas.second));
    frames(2);
    EXPECT_EQ(car.input().gas, 0.0f);

    // Back from pixels to SDL's fractions: x = 900 in the 1000 wide window becomes 0.9.
    finger(SDL_FINGERDOWN, 21, gas.first / 1000.0f, gas.second / 800.0f);
    frames(2);
    finger(SDL_FINGERDOWN, 22, nitro.first / 1000.0f, nitro.second / 800.0f);
    finger(SDL_FINGERDOWN, 23, left.first / 1000.0f, left.second / 800.0f);
    frames(5);
    EXPECT_EQ(car.input().gas, 1.0f);
    EXPECT_TRUE(car.input().nitro);
    EXPECT_TRUE(car.nitroBurning());
    EXPECT_LT(car.input().steer, 0.0f);
    finger(SDL_FINGERUP, 22, nitro.first / 1000.0f, nitro.second / 800.0f);
    frames(2);
    EXPECT_FALSE(car.input().nitro);
    EXPECT_EQ(car.input().gas, 1.0f) << "lifting one finger leaves the other's button held";
}

} // namespace
} // namespace drovix::test
