/*
 * Fills the level-selection panel from a fixed catalogue and starts the chosen level in the same
 * scene. Level highlights an entry and saves it as "StartRace"; StartRace covers the panel and
 * schedules the interstitial and then LoadLevel, which reads that saved number back. LoadLevel
 * copies it to "CLevel", swaps the audio listeners and activates the level object. Back clears the
 * saved choice and leaves through the "Loading" scene.
 */
#include "levels/SelectLevel.hpp"

#include "ads/TorvaneAdsManager.hpp"
#include "levels/ButtonsCode.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

namespace {

constexpr const char* kRace = "Race";
constexpr const char* kHeadToHead = "Head    to    Head";
constexpr const char* kElimination = "Elimination";
constexpr const char* kDrift = "Drift";
constexpr const char* kSameCarRules =
    "Race    with    1    opponent    with    same    car    and    same    speed.";
constexpr const char* kEliminationRules =
    "Race    with    4    opponents    &    last    player    will    be    "
    "eliminated    by    time    20s.";

// Entry i describes level i + 1, so the order matters. The last field is the speed override: {2,
// 1400} gives 1400 when car 1 or 2 is chosen, and {} leaves lastCar at 0, which no car matches.
const std::array<LevelInfo, kLevelCount> kCatalogue = {{
    {kRace, "Race    with    2    opponents.", {}},
    {kRace, "Race    with    3    opponents.", {}},
    {kHeadToHead, kSameCarRules, {}},
    {kElimination, kEliminationRules, {}},
    {"Autocross", "Cross    check    point    within    25s.", {}},
    {kDrift,
     "Complete    a    Lap    &    make    500    drift    point    with    3    opponents. ",
     {1, 1200}},
    {kRace, "Race    with    4    opponents.", {1, 1200}},
    {kElimination, kEliminationRules, {1, 1200}},
    {kHeadToHead, "Race    with    1    opponent.", {2, 1400}},
    {"Time    Trial",
     "Complete    a    Lap    &    can    hit    with    road    fance    only    3    time.",
     {}},
    {kElimination, kEliminationRules, {2, 1400}},
    {kRace, "Race    with    3    opponents.", {2, 1400}},
    {kHeadToHead, kSameCarRules, {3, 1200}},
    {kDrift,
     "Complete    a    Lap    &    make    800    drift    point    with    3    opponents.",
     {3, 1200}},
    {kHeadToHead, kSameCarRules, {}},
}};

bool isLevel(int n) { return n >= 1 && n <= kLevelCount; }

} // namespace

// A level outside 1 to kLevelCount makes at() throw std::out_of_range; level 0 wraps to a huge
// index and throws too.
const LevelInfo& SelectLevel::catalogue(int level) {
    return kCatalogue.at(static_cast<std::size_t>(level - 1));
}

std::string SelectLevel::numberLine(int level) { return "Level   " + std::to_string(level); }

void SelectLevel::start() {
    Check_Coins->text = std::to_string(store().getInt("Coins"));
    Check_Score->text = std::to_string(store().getInt("Score"));
    const auto entries = static_cast<float>(_scroll->content->children().size());
    // The position is a fraction of the entries: a saved level 3 among 15 entries scrolls to 0.2.
    _scroll->setHorizontalNormalizedPosition(static_cast<float>(store().getInt("CLevel")) / entries);
    // Goes through the normal handler, so opening the panel also saves level 1 as "StartRace" and
    // plays the click when sound is on.
    Level(1);
    count = 0;
    OnlyOnce = true;
}

void SelectLevel::Level(int level) {
    // Looked up first, so a bad level throws before the panel or the store has changed.
    const LevelInfo& info = catalogue(level);
    StartRaceDummy->setActive(false);
    Level_Description_No->text = numberLine(level);
    Level_Description_Title->text = info.title;
    Level_Description_Challenges->text = info.rules;
    store().setInt("Restart1", 0);
    store().setInt("StartRace", level);
    for (int n = 1; n <= kLevelCount; ++n)
        Glow[n - 1]->setActive(n == level);
    StartRaceButton->setActive(true);
    if (store().getInt("Sound") == 0) playClick();

    // The override stays on the level until the scene reloads; highlighting another level keeps it.
    const int car = store().getInt("Choose_Cars");
    const auto& target = speedOverrideTargets[level - 1];
    // An empty target is skipped, since calling an empty std::function throws. For level 9, cars 1
    // and 2 pass 1400 on and car 3 changes nothing.
    if (target && car >= 1 && car <= info.speeds.lastCar) target(info.speeds.value);
}

void SelectLevel::StartRace() {
    LoadingPannel->setActive(true);
    // The interstitial is asked for half a second before the level is activated, while the overlay
    // is up.
    invoke("StaticAd", 0.5f, [this] { StaticAd(); });
    invoke("LoadLevel", 1.0f, [this] { LoadLevel(); });
    store().setInt("Play_Level", 1);
    store().setInt("next_level", 0);
}

void SelectLevel::LoadLevel() {
    const int level = store().getInt("StartRace");
    if (!isLevel(level)) {
        // Nothing to start: give the selection back instead of leaving it under the overlay.
        LoadingPannel->setActive(false);
        return;
    }
    store().setInt("CLevel", level);
    AudioListener1->get<AudioListener>()->setEnabled(true);
    AudioListener2->get<AudioListener>()->setEnabled(false);
    Levels[level - 1]->setActive(true);
    Pannel->setActive(false);
    // The overlay stays 0.2 s longer, covering the switch from panel to level.
    invoke("Load", 0.2f, [this] { Load(); });
}

void SelectLevel::Load() { LoadingPannel->setActive(false); }

void SelectLevel::StaticAd() {
    if (!runtime().services().online()) return;
    if (TorvaneAdsManager* ads = TorvaneAdsManager::Instance(runtime())) ads->ShowInterstitial();
}

void SelectLevel::Back() {
    if (store().getInt("Sound") == 0) playClick();
    // Lets ButtonsCode::update apply "Levels" again, which is 0 by the end of this handler.
    runtime().state<ButtonsCodeFlags>().Check_Levels = true;
    store().setInt("CLevel", 0);
    // A LoadLevel still pending from StartRace then finds no valid level and starts nothing.
    store().setInt("StartRace", 0);
    store().setInt("Levels", 0);
    LoadingPannel->setActive(true);
    invoke("LoadLevel2", 1.0f, [this] { LoadLevel2(); });
}

void SelectLevel::LoadLevel2() { runtime().loadScene("Loading"); }

// Needs an AudioSource on this same object.
void SelectLevel::playClick() { gameObject().get<AudioSource>()->playOneShot(Click); }

} // namespace drovix
