/*
 * Checks that race components left without their object references refuse with a std::logic_error
 * that says which object they sit on and which fields are missing. The first test walks a table:
 * for each row it builds a scene, adds one component with nothing wired, calls requireReferences
 * and looks for the row's text in the message. The second wires the trigger's only field but
 * leaves components off the object it points to, and compares the whole message.
 */
#include "race/CameraSwitches.hpp"
#include "race/DisplayAnimations.hpp"
#include "race/EnemyFinish.hpp"
#include "race/FinishPoint.hpp"
#include "race/GameStart.hpp"
#include "race/GameTime.hpp"
#include "race/PlayerVolumes.hpp"
#include "race/PointCollection.hpp"
#include "race/PoseSetters.hpp"
#include "race/RaceLines.hpp"
#include "race/SceneTriggers.hpp"
#include "race/ShareNetwork.hpp"

#include "RaceFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace drovix::test {
namespace {

// Gives the table one function per component type, all with the same signature. The return
// converts T& to its base, so a type that does not derive from RequiresReferences fails to compile
// here.
template <class T> RequiresReferences& place(GameObject& o) { return o.add<T>(); }

TEST(References, AnUnwiredComponentNamesItsObjectAndTheMissingFields) {
    // says is searched for as a substring, so a row may quote just part of a message. GameStart
    // and FinishPoint use two rows each to check two stretches of one long list. The order of the
    // field names inside a stretch still matters.
    const struct {
        std::function<RequiresReferences&(GameObject&)> add;
        const char* says;
    } kCases[] = {
        {place<GameStart>, "GameStart on \"Level/Part\" has no NOS_Effect[0] NOS_Effect[1]"},
        {place<GameStart>, " AICars[3] Laps[0] Laps[1] Next"},
        {place<StartPannel>, "StartPannel on \"Level/Part\" has no Start_Pannel Start_Point Next"},
        {place<GameTime>,
         "GameTime on \"Level/Part\" has no Vantor Track1 Track_Env DisplayTime ControlButtons"},
        {place<AITime5>, "clock on \"Level/Part\" has no DisplayTime"},
        {place<FinishPoint>, "FinishPoint on \"Level/Part\" has no Vantor Track1 Track_Env AudioListener1"},
        {place<FinishPoint>, "ControlPannel Finsih_Point Finish_Particle YouWin LevelComplete"},
        {place<LosePoint>, "LosePoint on \"Level/Part\" has no Vantor Track1 Track_Env Lose_Point MapCamera"},
        {place<EnemyFinish3>,
         "the finish watcher of Enemy3 on \"Level/Part\" has no EnemyCar Finsih_Point Next_Point"},
        {place<StartPoint>, "StartPoint on \"Level/Part\" has no Start_Point Finish_Point its box volume"},
        {place<LapCompleted>, "LapCompleted on \"Level/Part\" has no Laps[0]"},
        {place<GameOverPlayerFall>, "has no Player_Car Enemy_Car GameOver"},
        {place<Hit>, "Hit on \"Level/Part\" has no Car"},
        {place<level1secondnoset>, "has no thirdpositionobejct"},
        {place<CheckEnvironment>, "has no City1 Mountain"},
        {place<Check_Track>, "has no Track_T Track_F Next_T Next_F"},
        {place<PlayerEnter>, "has no Cam_Far City1 City2"},
        {place<ObjectDeactivator>, "has no Target"},
        {place<SavedKeyTrigger>, "SavedKeyTrigger on \"Level/Part\" has no Key"},
        {place<ChangeCamera>, "has no ChaseCameraView Camera[0]"},
        {place<ChangeSkyBox>, "has no Camera Skybox_Changer"},
        {place<PointCollection>, "has no Points"},
        {place<ActiveAnim>, "has no Car1 Car2"},
        {place<Dots>, "has no Dot1 Dot2"},
        {place<ShareNetwork>, "has no InternetAvaliability its AudioSource"},
        {place<VantorPosition>, "pose setter on \"Level/Part\" has no Object"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.says);
        // A new fixture for each row, so that no component or object is carried over from the row
        // before.
        RaceFixture f;
        RequiresReferences* component = nullptr;
        f.level([&](Scene& s) {
            GameObject& level = s.create("Level");
            level.setActive(false);
            // The parent supplies the first half of the path "Level/Part" that the rows expect.
            component = &c.add(s.create("Part", &level));
        });
        try {
            component->requireReferences();
            // Reached only when nothing was thrown. It records a failure without leaving the test,
            // so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(References, ALevel1SetMissingOneOfItsPartsIsNamed) {
    RaceFixture f;
    level1secondnoset* trigger = nullptr;
    f.level([&](Scene& s) {
        // EnemyFinish and the box are present and so must not be listed. The score check, the lose
        // point and EnemyFinish2 are absent and must be.
        GameObject& set = s.create("thirdpositionobejct");
        set.add<EnemyFinish>();
        set.add<BoxCollider>();
        trigger = &s.create("Volume").add<level1secondnoset>();
        trigger->thirdpositionobejct = &set;
    });
    try {
        trigger->requireReferences();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "level1secondnoset on \"Volume\" has no ScoreCheck on thirdpositionobejct a lose "
                     "point on thirdpositionobejct EnemyFinish2 on thirdpositionobejct");
    }
}

} // namespace
} // namespace drovix::test
