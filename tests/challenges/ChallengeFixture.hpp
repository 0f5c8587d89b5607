/*
 * Builds a level around one challenge controller so that tests can run it and look up what it
 * switched by object name. make stores any saved values, creates the scene, fills the references
 * common to the controllers and then those particular to the given type; the lookups and until are
 * for use after it. The starting states and values are chosen to differ from what a controller
 * would set, so an untouched object can be told from a changed one.
 */
#pragma once

#include "challenges/Challenges.hpp"
#include "controls/NOS_Boost.hpp"
#include "garage/CarSpeed.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "race/PositionManager.hpp"
#include "race/currentwaypoint.hpp"
#include "scoring/DriftManager.hpp"

#include "controls/ControlsFixture.hpp"
#include "scoring/DriftFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

namespace drovix::test {

// A level object holding one challenge controller, every reference an object named after its field (the
// member's own names where it has them), all placed as a level is: inactive, cars held and switched off.
struct ChallengeLevel : RuntimeFixture {
    static constexpr int kOpponents = 5; // one more than any member uses, to see who is left alone
    // Given to every car placed here. It differs from the opponent speeds 501 to 504 set below, so
    // a car still at 333 was not given one of those.
    static constexpr float kEditorTopSpeed = 333.0f;

    ChallengeController* controller = nullptr;
    GameObject* level = nullptr;

    // Builds the level with `saved` written first; the level object wakes in the first frame.
    template <class C> C& make(const std::function<void(Store&)>& saved = {}) {
        // The store is written before the scene is built, so a controller that reads it on waking
        // finds the values.
        if (saved) saved(store);
        C* made = nullptr;
        build([&](Scene& s) { made = &place<C>(s); });
        // The build callback writes through a reference to the local made, so it must have run
        // before make returns; this frame makes sure of that when the build is put off.
        if (!made) runtime.frame(1.0f / 60.0f); // a scene already running is replaced at the end of a frame
        controller = made;
        return *made;
    }

    GameObject& object(const std::string& name) {
        // Inactive objects are included, since much of the level starts switched off. A duplicate
        // name fails the test but still yields the first match; a missing one fails it and then
        // throws from at(0).
        const auto all = runtime.scene().findAll(name, true);
        EXPECT_EQ(all.size(), 1u) << name;
        return *all.at(0);
    }
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return object(name).get<Text>()->text; }
    GameObject& opponent(int i) { return object("AICar" + std::to_string(i)); }
    VehicleController& playerCar() { return *object("Car").get<VehicleController>(); }
    // Both switches must be on: a car that is enabled but may not be controlled still counts as
    // held.
    bool released() { return playerCar().canControl && playerCar().enabled(); }
    // Runs frames until `seconds` of scaled game time have passed since the first frame.
    void until(float seconds) {
        // Sixty steps of 1/60 s may add up to slightly less than 1, and the small margin avoids an
        // extra frame then. The target is a time since the start, not a duration, so one already
        // passed runs nothing. Game time must be advancing, or the loop does not end.
        while (runtime.time().time() < seconds - 1e-4f)
            runtime.frame(1.0f / 60.0f);
    }
    const ChallengeFieldNames& names() const { return controller->member().names; }

  private:
    // Objects are hidden unless asked otherwise, so that a controller switching one on can be
    // seen.
    GameObject& child(const std::string& name, bool active = false) {
        GameObject& o = level->scene().create(name, level);
        o.setActive(active);
        return o;
    }
    Text* label(const std::string& name, std::string initial = "") {
        auto& t = child(name, true).add<Text>();
        t.text = std::move(initial);
        return &t;
    }
    GameObject& car(const std::string& name, const std::string& tag) {
        GameObject& o = floatingCar(level->scene(), name);
        o.setTag(tag);
        o.setParent(level);
        o.setActive(false);
        o.get<Rigidbody>()->setKinematic(true);
        auto& vehicle = *o.get<VehicleController>();
        vehicle.setTopSpeed(kEditorTopSpeed);
        vehicle.setEnabled(false);
        auto& tracker = o.add<PositionManager>();
        tracker.calculatePosition = false; // no place signs here
        // The trackers start disabled; placePattern enables the player's one afterwards.
        tracker.setEnabled(false);
        o.add<currentwaypoint>();
        return o;
    }

    template <class C> C& place(Scene& s) {
        level = &s.create("Level");
        auto& c = level->add<C>();
        // The order matters: nameOwnFields looks up the speed object by name and, for one type,
        // copies c.Car, and both are created by placePattern.
        placePattern(c);
        nameOwnFields(c);
        return c;
    }

    void placePattern(ChallengeController& c) {
        const ChallengeFieldNames& n = c.member().names;
        c.Car = &car("Car", "Player");
        c.Car->get<PositionManager>()->setEnabled(true);
        // The object takes its name from the controller's own table, which is how nameOwnFields
        // finds it again.
        auto& speed = child(n.carSpeed, true).add<CarSpeed>();
        speed.Vantor = c.Car;
        speed.setEnabled(false);
        c.CameraSpeedEffect = &child("CameraSpeedEffect", true);
        for (std::size_t i = 0; i < c.NOS_Effect.size(); ++i)
            c.NOS_Effect[i] = &child("NOS_Effect" + std::to_string(i), true);
        c.Gas = &child("Gas", true);
        c.NOS = &child("NOS", true);
        c.NOS->add<PedalButton>();
        c.NOS_Script = &child("NOS_Script", true);
        c.NOS_Script->add<NOS_Boost>().setEnabled(false);
        c.Start321 = &child("Start321");
        c.ChaseCameraObject = &child("ChaseCameraObject");
        c.ChaseCameraView = &child("ChaseCameraView", true);
        c.ChaseCameraView->add<Camera>().setEnabled(false);
        GameObject& rig = child("ChaseCameraPosition", true);
        // The camera rig starts well away from the target (1, 2, 3), so a move to it is visible,
        // and three different numbers reveal swapped axes.
        rig.transform().setPosition({100, 0, 0});
        c.ChaseCameraPosition = &rig.transform();
        c.Position_X = 1, c.Position_Y = 2, c.Position_Z = 3;
        c.Rotation_X = 0, c.Rotation_Y = 90, c.Rotation_Z = 0;
        c.MapCamera = &child("MapCamera");
        c.Control = &child("Control");
        c.Arrows = &child("Arrows");
        // The first opponent is tagged Enemy and the later ones are numbered from 2: i = 1 gives
        // Enemy2 and i = 4 gives Enemy5. The lists below are filled in the same pass, so one index
        // means the same opponent in all of them.
        for (int i = 0; i < kOpponents; ++i) {
            GameObject& opponent =
                car("AICar" + std::to_string(i), i == 0 ? "Enemy" : "Enemy" + std::to_string(i + 1));
            opponent.add<AIDriver>().setEnabled(false);
            c.AICars.push_back(&opponent);
            c.PlayerWith_Opponent.push_back(&child("PlayerWith_Opponent" + std::to_string(i)));
            // The starting texts are not empty, so a row the controller leaves alone keeps a
            // recognisable value.
            c.OpponentNames.push_back(label("OpponentNames" + std::to_string(i), "scene name"));
            c.ShowTime.push_back(label("ShowTime" + std::to_string(i), "scene time"));
        }
        c.Level_Description_Pause = label("Level_Description_Pause");
        c.Data = "the rules";
    }

    // The fields each member names itself.
    template <class C> void nameOwnFields(C& c) {
        const ChallengeFieldNames& n = c.member().names;
        GameObject* model = level->child(n.carSpeed);
        // The requires tests ask at compile time whether the type has a field of that name. They
        // work because C is a template parameter, and a branch for a missing field is dropped.
        if constexpr (requires { c.Vantor1; })
            c.Vantor1 = model;
        else
            c.Vantor = model;
        if constexpr (requires { c.StartCam; }) c.StartCam = &child(n.startCam);
        if constexpr (requires { c.G_Time; })
            c.G_Time = &child(n.clock);
        else
            c.Timer = &child(n.clock);
        std::vector<GameObject*> positions;
        // A controller without position objects has a null name here, and the list then stays
        // empty.
        if (n.positions)
            for (int i = 0; i < kOpponents; ++i)
                positions.push_back(&child(std::string(n.positions) + std::to_string(i)));
        GameObject* panel = &child(n.panel);
        Text* title = label(n.title);
        const std::string titleString = "the title";
        // The title fields are spelled differently from type to type, so they are told apart by
        // type; the last branch takes the spelling shared by the remaining ones.
        if constexpr (std::is_same_v<C, Challenge_1>) {
            c.Level_Description_Pause_no = title, c.Data_Title = titleString;
            c.tutorialpanel = &child("tutorialpanel");
        } else if constexpr (std::is_same_v<C, Challenge_2>) {
            c.Level_Description_No = title, c.Data_No = titleString;
        } else if constexpr (std::is_same_v<C, Challenge6>) {
            c.level_description_text = title, c.data_title = titleString;
        } else if constexpr (std::is_same_v<C, Challenge10>) {
            c.level_decription_title = title, c.data_title = titleString;
        } else {
            c.level_description_title = title, c.data_title = titleString;
        }
        if constexpr (requires { c.Opponent_Poition; }) c.Opponent_Poition = positions;
        if constexpr (requires { c.Opponent_Position; }) c.Opponent_Position = positions;
        if constexpr (requires { c.Challenge_Pannel; }) c.Challenge_Pannel = panel;
        if constexpr (requires { c.Eliminated_Pannel; }) c.Eliminated_Pannel = panel;
        if constexpr (requires { c.CheckPointsPannel; }) c.CheckPointsPannel = panel;
        if constexpr (requires { c.Challenge6_Pannel; }) c.Challenge6_Pannel = panel;
        // The speeds are four distinct values, so an opponent given the wrong one is noticed.
        if constexpr (requires { c.AICars_Speed1; }) c.AICars_Speed1 = 501;
        if constexpr (requires { c.AICars_Speed2; }) c.AICars_Speed2 = 502;
        if constexpr (requires { c.AICars_Speed3; }) c.AICars_Speed3 = 503;
        if constexpr (requires { c.AICars_Speed4; }) c.AICars_Speed4 = 504;
        if constexpr (std::is_same_v<C, Challenge5>) {
            c.ShowCheckPoints = label("ShowCheckPoints", "scene");
            c.Smoke = &child("Smoke");
        }
        if constexpr (std::is_same_v<C, Challenge6>) {
            GameObject& drift = driftPanel(level->scene()).gameObject();
            drift.setParent(level);
            // The drift score and its canvas start disabled under an active or inactive parent
            // alike, so the controller's own switching can be checked.
            drift.get<DriftManager>()->setEnabled(false);
            drift.add<Canvas>().setEnabled(false);
            c.Drift_Manager_Pannel = &drift;
            c.DriftPoints = &child("DriftPoints");
        }
        if constexpr (std::is_same_v<C, Challenge10>) {
            // This replaces the speed object assigned to Vantor above with the player's car.
            c.Vantor = c.Car;
            c.Hits_Pannel = &child("Hits_Pannel");
            c.HitBoundayON = &child("HitBoundayON");
            // The two boundary objects start in opposite states, so a swap changes both.
            c.HitBoundayOFF = &child("HitBoundayOFF", true);
        }
    }
};

} // namespace drovix::test
