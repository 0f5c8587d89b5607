#include "scenes/TrialLevels.hpp"

#include "challenges/Challenges.hpp"
#include "challenges/TimeTOEliminate.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Widgets.hpp"
#include "scenes/UiKit.hpp"

namespace drovix {

namespace {

constexpr Vec4 kChip{0.14f, 0.16f, 0.27f, 0.80f};
constexpr Vec4 kKnockout{1.0f, 0.23f, 0.31f, 1};

} // namespace

GameObject& addEliminationClock(Scene& scene, UiKit& ui, Challenge4& c, const RaceLevel& race, const EndPanel& end) {
    GameObject& timer = scene.create("Timer", race.world);
    timer.setActive(false); // the controller starts it at the release
    auto& clock = timer.add<TimeTOEliminate>();
    const int n = race.row->number;
    clock.Level5 = n == 4;
    clock.Level8 = n == 8;
    clock.Level11 = n == 11;

    GameObject& panel = ui.panel(*race.hud.ControlButtons, "EliminationClock", {510, 20, 260, 100}, kChip);
    ui.label(panel, "NextKnockout", {0, 6, 260, 26}, "NEXT KNOCKOUT", 20, palette::kGold);
    clock.DisplayTime = &ui.label(panel, "DisplayTime", {0, 34, 260, 60}, clockText(clock.SecondsReset), 48);
    clock.DisplayTime->bold = true;

    GameObject& canvas = *end.YouWin->parent();
    clock.Eliminated_Player = &banner(ui, canvas, "Eliminated_Player", "", kKnockout);
    clock.Eliminated_Player_Text = clock.Eliminated_Player->child("Eliminated_Player_Text")->get<Text>();
    clock.Eliminated_Player2 = &banner(ui, canvas, "Eliminated_Player2", "RACE OVER", palette::kGold);
    for (std::size_t i = 0; i < clock.Name.size(); ++i) {
        clock.Name[i] = end.Name.at(i);
        clock.Eliminated[i] = end.ShowTime.at(i);
    }
    clock.LevelComplete_Text = end.LevelComplete_Text;
    clock.GameOverPannel = end.LevelComplete;
    clock.Win = end.Win;
    clock.Loose = end.Loose;
    clock.YouWin_Pannel = end.YouWin;
    clock.EndCamera = race.End_Camera;
    clock.ChaseCameraObject = race.ChaseCamera;
    clock.ControlButtons = race.hud.ControlButtons;
    clock.MapCamera = race.MapCamera;
    clock.Opponents = race.Opponents;
    clock.Vantor = race.Vantor;
    clock.Track1 = race.circuit.track;
    clock.Track_Env = race.circuit.environment;
    clock.Challenge4 = race.world;
    clock.requireReferences();
    c.Timer = &timer;
    return timer;
}

} // namespace drovix
