/*
 * Turns a race level that is already built into one of the trials: an elimination, a checkpoint
 * run or a lap against a fence. Each entry point hangs a clock on a timer object, fills its
 * references from the level and its end panel, and gives the challenge that timer. The two
 * countdown trials share one helper for this, then place gates or fences by distance along the
 * track that the road itself came from. Panels held by the challenge are read during these calls,
 * so they must exist beforehand.
 */
#include "scenes/TrialLevels.hpp"

#include "challenges/Challenges.hpp"
#include "challenges/CheckPoints_Time.hpp"
#include "challenges/CollisionPlayerEnter.hpp"
#include "challenges/TimeTOEliminate.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "race/CheckPointsCalculation.hpp"
#include "race/RaceDashboard.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/Scenery.hpp"
#include "scenes/Tracks.hpp"
#include "scenes/UiKit.hpp"

namespace drovix {

namespace {

constexpr Vec4 kChip{0.14f, 0.16f, 0.27f, 0.80f};
constexpr int kGates = 5;
constexpr float kGateThickness = 1.4f; // metres across the arch's ring: seen from far down the road
constexpr float kFenceSection = 36.0f; // about this many metres of fence count as one
// Keep this even: a section then starts red and ends white, so the colours go on alternating into
// the next one, and half of it gives a whole number of collision boxes.
constexpr int kFenceStripes = 12;      // red and white along a section
constexpr float kFenceInset = 1.0f;    // metres in from the road's edge
constexpr float kFenceThickness = 0.3f, kFenceHeight = 0.9f;
constexpr Vec4 kDanger{1.0f, 0.23f, 0.31f, 1}, kFenceWhite{0.95f, 0.95f, 0.95f, 1};

// What the end panel says of a trial: the board's caption and how the level is lost.
void describeEnd(const EndPanel& end, const char* board, const char* lost) {
    end.card->child("BoardCaption")->get<Text>()->text = board;
    end.Loose->child("Loose_Text")->get<Text>()->text = lost;
}

// What a clock clears away under its lost or end panel.
RaceTrack trackOf(const RaceLevel& race) {
    // The values go in by position, so their order must follow the order of the fields in
    // RaceTrack.
    return {race.Vantor, race.circuit.track, race.circuit.environment};
}

} // namespace

GameObject& addEliminationClock(Scene& scene, UiKit& ui, Challenge4& c, const RaceLevel& race,
                                const EndPanel& end) {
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
    clock.Eliminated_Player = &banner(ui, canvas, "Eliminated_Player", "", kDanger);
    // The lookup by name relies on the banner's text child being called after the banner with
    // "_Text" added.
    clock.Eliminated_Player_Text = clock.Eliminated_Player->child("Eliminated_Player_Text")->get<Text>();
    clock.Eliminated_Player2 = &banner(ui, canvas, "Eliminated_Player2", "RACE OVER", palette::kGold);
    // The end panel comes up over the banners, which stay where they are under it.
    end.LevelComplete->setParent(nullptr);
    // Detaching the panel first makes this a new attachment, so it joins the canvas after the two
    // banners.
    end.LevelComplete->setParent(&canvas);
    describeEnd(end, "STANDINGS", "Last when a place is\nemptied, you are out.");
    // The clock decides how many rows are linked. With at(), an end panel that has fewer rows
    // throws here instead of being read past its end.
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
    // Assigns just the RaceTrack base of the clock, which sets its three objects in one go and
    // leaves the other fields alone.
    static_cast<RaceTrack&>(clock) = trackOf(race);
    clock.Challenge4 = race.world;
    // Has to stay below the assignments, as it can only vouch for references that are already set.
    clock.requireReferences();
    c.Timer = &timer;
    return timer;
}

// The value's object is named exactly `count`, because callers find it again through child(); the
// caption's name is derived from the panel instead. Both labels are made even when the panel
// starts inactive, so they can be linked before it is shown.
GameObject& addTrialCounter(UiKit& ui, GameObject& parent, const std::string& panel, const std::string& count,
                            const std::string& caption, const std::string& initial, Vec4 colour,
                            bool active) {
    GameObject& box = ui.panel(parent, panel, {24, 164, 210, 84}, kChip, active);
    box.get<Image>()->cornerRadius = 20;
    ui.label(box, panel + "_Caption", {0, 6, 210, 24}, caption, 20, palette::kMuted);
    ui.label(box, count, {0, 30, 210, 50}, initial, 40, colour).bold = true;
    return box;
}

namespace {

// Alone on the track the place box shows only the distance left.
void showDistanceOnly(const RaceLevel& race) {
    RaceDashboard& dash = *race.hud.dashboard;
    // Only the objects of these two texts go off; the box around them stays, and the distance text
    // takes over the room.
    dash.Position->gameObject().setActive(false);
    dash.Contestants->gameObject().setActive(false);
    dash.ToGo->gameObject().get<RectTransform>()->place(8, 40, 194, 52);
    dash.ToGo->fontSize = 26;
    dash.ToGo->color = palette::kText;
    dash.ToGo->bold = true;
}

// A countdown of `seconds` on the race clock's panel, with the lost board of its time-out.
template <class Clock> Clock& addCountdown(const RaceLevel& race, const EndPanel& end, int seconds) {
    // The clock joins the object that already carries the race clock's display, so switching that
    // object off stops the countdown and hides it together. Any type used as Clock needs all the
    // fields set below.
    auto& clock = race.hud.G_Time->add<Clock>();
    clock.Seconds = seconds;
    clock.DisplayTime = race.hud.DisplayTime;
    // Written now so that the panel shows the full time before the clock has run at all.
    clock.DisplayTime->text = clockText(clock.Seconds);
    clock.Name = end.Name.at(0);
    clock.Loose = end.ShowTime.at(0);
    clock.Level_Complete_Text = end.LevelComplete_Text;
    clock.GameOver = end.LevelComplete;
    clock.Lose = end.Loose;
    clock.Win = end.Win;
    clock.ChaseCameraObject = race.ChaseCamera;
    static_cast<RaceTrack&>(clock) = trackOf(race);
    clock.requireReferences();
    return clock;
}

} // namespace

void addCheckpointTrial(Scene& scene, UiKit& ui, Challenge5& c, const RaceLevel& race, const EndPanel& end) {
    addCountdown<CheckPoints_Time>(race, end, race.row->countdown);
    c.Timer = race.hud.G_Time;
    showDistanceOnly(race);
    describeEnd(end, "YOUR RUN", "Reach the line before\nthe clock runs out.");

    GameObject& shown =
        banner(ui, *end.YouWin->parent(), "CheckPoint_Show", "CHECKPOINT  +25 s", palette::kGold);
    const TrackBuilder& track = circuitTrack(race.row->circuit);
    const std::vector<Vec3>& middle = track.centreline();
    // Metres per cross-section, needed to turn a distance into an index of the centreline.
    const float spacing = track.length() / static_cast<float>(middle.size());
    const float halfRoad = track.options().roadWidth * 0.5f;
    std::vector<GameObject*> gates;
    // On a 1200 m lap with 300 cross-sections, gate 1 stands at 200 m, which is index 50, and gate
    // 5 at 1000 m, index 250. The arch takes the whole index while the trigger uses the exact
    // distance, so the two differ by less than one spacing.
    for (int i = 1; i <= kGates; ++i) {
        // Evenly round the lap, the last a sixth of it before the line.
        const float along = track.length() * static_cast<float>(i) / (kGates + 1);
        GameObject& gate = scene.create("CheckPoint" + std::to_string(i), race.world);
        addArch(scene, gate, middle, static_cast<std::size_t>(along / spacing) % middle.size(), halfRoad,
                {palette::kGold, kGateThickness});
        GameObject& volume = scene.create("CheckPointsCalculation", &gate);
        const auto at = track.poseAt(along, 0.0f);
        volume.transform().setPosition(at.position + Vec3(0, 2.0f, 0));
        volume.transform().setEulerAngles({0, at.yaw, 0});
        auto& box = volume.add<BoxCollider>();
        // Reaches 4 m past the road on both sides, and from 1 m below the surface to 5 m above it,
        // since its centre is raised by 2 m. The yaw set above turns the wide side across the
        // road.
        box.size = {track.options().roadWidth + 8.0f, 6.0f, 4.0f};
        box.isTrigger = true;
        auto& check = volume.add<CheckPointsCalculation>();
        check.ShowCheckPoints = c.ShowCheckPoints;
        check.Show = std::to_string(i) + "/" + std::to_string(kGates);
        check.CheckPoint_Show = &shown;
        check.Timer = race.hud.G_Time;
        check.Current_CheckPoint = &gate;
        // The first gate alone starts live; the others wait for their turn.
        gate.setActive(i == 1);
        gates.push_back(&gate);
    }
    // A second pass, because a gate can only point to its successor once that one has been made.
    // The last gate leads to the finish point, which closes the chain.
    for (int i = 0; i < kGates; ++i)
        gates[static_cast<std::size_t>(i)]
            ->child("CheckPointsCalculation")
            ->get<CheckPointsCalculation>()
            ->Next_CheckPoint = i + 1 < kGates ? gates[static_cast<std::size_t>(i) + 1] : race.Finsih_Point;
}

void addTimeTrial(Scene& scene, UiKit& ui, Challenge10& c, const RaceLevel& race, const EndPanel& end) {
    addCountdown<CheckPoints_Time_C10>(race, end, race.row->countdown);
    showDistanceOnly(race);
    describeEnd(end, "YOUR LAP", "A lap on time, with at\nmost three fence hits.");
    auto& lap = race.hud.G_Time->add<CompleteTime>();
    lap.DisplayTime =
        &ui.label(*race.hud.G_Time, "CompleteTime", {0, 64, 200, 30}, "00:00", 22, palette::kGold);
    c.Timer = race.hud.G_Time;

    // The counter panel and the fence parent must already be set in the challenge when this runs.
    Text* hits = c.Hits_Pannel->child("CalculateHits")->get<Text>();
    const TrackBuilder& track = circuitTrack(race.row->circuit);
    // On the kerb, in front of the barrier: a car running wide touches it before the barrier.
    const float edge = track.options().roadWidth * 0.5f - kFenceInset;
    // The route gets the same limit as the fence, measured from the middle of the road: 7 m for a
    // road 16 m wide.
    race.route->clearance = edge;
    // The count is rounded down and the sections are stretched to fill the lap exactly. A lap of
    // 1000 m gives 27 sections of about 37.04 m, with no short piece left over at the line.
    const int sections = static_cast<int>(track.length() / kFenceSection);
    const float section = track.length() / static_cast<float>(sections);
    constexpr int kBoxes = kFenceStripes / 2;
    for (int i = 0; i < sections; ++i) {
        // The sign picks the edge: offsets are positive to the right of the middle. Both sides of
        // a section are separate objects, each with its own hit component.
        for (const float side : {-1.0f, 1.0f}) {
            GameObject& fence = scene.create("Fence", c.HitBoundayON);
            fence.setLayer(TrackBuilder::kBarrierLayer); // the wheels do not ride up it
            MeshBuilder look;
            auto& boxes = fence.add<CompoundCollider>();
            boxes.friction = 0.3f; // as slippery as the barriers
            boxes.stationary = true;
            const float from = section * static_cast<float>(i);
            for (int s = 0; s < kFenceStripes; ++s) {
                const float a = from + section * static_cast<float>(s) / kFenceStripes;
                const float b = from + section * static_cast<float>(s + 1) / kFenceStripes;
                // Neighbouring stripes share the same distance at their joint, so nothing is left
                // out between them. The path runs along the middle, and the wall call moves it out
                // to the edge.
                const std::vector<Vec3> path{track.poseAt(a, 0.0f).position, track.poseAt(b, 0.0f).position};
                look.wall(path, side * edge, 0.0f, kFenceHeight, s % 2 ? kFenceWhite : kDanger);
            }
            for (int b = 0; b < kBoxes; ++b) {
                // A box covers two stripes, about 6.17 m in the example of 37.04 m. The extra 0.2
                // m makes neighbours overlap, which helps to close the joints where the road
                // bends.
                const float length = section / kBoxes;
                // Taken at the middle of the box's stretch. Half the thickness is added outwards,
                // so the box's inner face lies on the drawn stripes: 7.0 to 7.3 m from the middle
                // on a 16 m road.
                const auto at = track.poseAt(from + length * (static_cast<float>(b) + 0.5f),
                                             side * (edge + kFenceThickness * 0.5f));
                CompoundCollider::Box box;
                // Raised by half its height, so the box stands on the road instead of being sunk
                // halfway into it.
                box.center = at.position + kUp * (kFenceHeight * 0.5f);
                box.size = {kFenceThickness, kFenceHeight, length + 0.2f};
                // Turned about the vertical only, so a box stays level even where the road climbs.
                box.rotation = glm::angleAxis(glm::radians(at.yaw), kUp);
                boxes.boxes.push_back(box);
            }
            // The mesh is shared out only after all the stripes of this section are in it.
            fence.add<MeshRenderer>(look.share(), vertexColourMaterial(), false);
            // All the pieces are given the same text, so hits on either side of the road show in
            // one place.
            fence.add<CollisionPlayerEnter>().Show_Hits = hits;
        }
    }
}

} // namespace drovix
