#pragma once

#include <array>

namespace drovix {

class Control;
class CountdownDisplay;
class GameObject;
class MobileButtons;
class Press_Gas_Brake;
class RaceDashboard;
class Scene;
class Text;
class UiKit;
class VehicleController;

// The race screen over a level: the driving controls of every scheme with their race and nitro bars
// (under `ControlButtons`, shown from the release), the live numbers, the race clock, the countdown
// and the frame of the minimap.
struct RaceHud {
    GameObject* ControlButtons;
    GameObject* MinimapFrame; // where the map camera draws
    MobileButtons* buttons;
    Press_Gas_Brake* bars;
    GameObject* NOS;      // the nitro button the start sequences press
    GameObject* Gas;      // the manual gas button
    GameObject* HandBrake;
    std::array<GameObject*, 5> NOS_Effect; // the flames at the car's exhausts, off until nitro burns
    GameObject* Speed_Particle_Effect;
    RaceDashboard* dashboard;
    GameObject* Start321;
    CountdownDisplay* countdown;
    GameObject* G_Time; // the race clock's panel
    Text* DisplayTime;
};

// `car` is the player's car, whose vehicle controller reads the buttons; the flames hang on it.
RaceHud buildRaceHud(Scene& scene, UiKit& ui, GameObject& canvas, GameObject& car);

// The choice of driving scheme, in the pause dialog's `box` from `top` down (about 320 units).
void addSchemeChooser(UiKit& ui, GameObject& box, Control& scheme, float top);

} // namespace drovix
