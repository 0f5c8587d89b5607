/*
 * Runs the drift score as a state machine stepped once a frame. The vehicle feed sets `speed` and
 * `isDriftingTemp`, the slide as of now, while `isDrifting` outlives it by `driftTime` so that
 * short breaks keep one run alive. update grows `driftScore` during a run and, when the run ends,
 * banks it times `driftFactor` into `totalDriftScore`; `saved` tells whether the running score has
 * been dealt with, so it is banked once. Named routines raise the multiplier, save the total and
 * probe the road between frames. start has to come first, since it checks the references that the
 * rest uses unchecked.
 */
#include "scoring/DriftManager.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace drovix {

namespace {

// What sets the four modes apart.
struct ModeRules {
    float speedPerPoint; // km/h of speed that earn one point a frame
    bool power;          // the power bar is shown and moved
    bool delay;          // a drift scores only after the delay bar has run out
};
// Indexed by the value of DriftMode, so the rows must keep the enum's order.
constexpr ModeRules kModes[] = {
    {150.0f, false, false}, // Normal: also spoiled by borders
    {100.0f, true, false},  // Power
    {100.0f, false, true},  // Delay
    {100.0f, true, true},   // DelayPower
};
const ModeRules& rulesOf(DriftMode mode) { return kModes[static_cast<int>(mode)]; }

constexpr Vec4 kRed{1, 0, 0, 1}, kYellow{1, 0.92f, 0.016f, 1}, kGreen{0, 1, 0, 1};
constexpr float kFailedShownFor = 1.0f;
constexpr float kLockedAfterHitFor = 2.0f;

std::string shortest(float value) {
    char digits[32];
    // to_chars gives the shortest form that reads back the same, 2 rather than 2.000000, and
    // writes no terminator, hence the pointer pair.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return {digits, end};
}

} // namespace

std::string DriftManager::groupedDigits(long long value) {
    if (value == 0) return {};
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 1234567 has 6 left at i = 1
        // and 3 at i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void DriftManager::requireReferences() const {
    // raycastSpot is needed only with road detection; otherwise `this`, which is not null, fills
    // its row.
    const std::pair<const char*, const void*> references[] = {
        {"driftScoreText", driftScoreText},
        {"totalDriftScoreText", totalDriftScoreText},
        {"driftFactorText", driftFactorText},
        {"driftScoreMenu", driftScoreMenu},
        {"Drift_Smoke", Drift_Smoke},
        {"DriftFailed", DriftFailed},
        {"healthSlider", healthSlider},
        {"healthSliderImage", healthSliderImage},
        {"damageIcon", damageIcon},
        {"delaySliderImage", delaySliderImage},
        {"raycastSpot", roadDetection ? static_cast<const void*>(raycastSpot) : this},
    };
    for (const auto& [name, reference] : references)
        if (!reference)
            throw std::logic_error("DriftManager on \"" + gameObject().path() + "\" has no " + name);
}

void DriftManager::start() {
    requireReferences();
    store().remove("TDS");
    if (roadDetection) startRoutine("RayscastUpdate", RayscastUpdate());
    totalDriftScore = 0.0f;
    totalDriftScoreText->text = groupedDigits(0);
    healthSlider->maxValue = maxHealth;
    startRoutine("saveScore", saveScore());
    const ModeRules& rules = rulesOf(driftMode);
    healthSlider->gameObject().setActive(rules.power);
    if (rules.power) healthSlider->setValue(0.0f);
    delaySliderImage->gameObject().setActive(rules.delay);
    damageIcon->setActive(false);
}

void DriftManager::update() {
    const ModeRules& rules = rulesOf(driftMode);
    if (rules.power) colourPowerBar();
    if (driftMode == DriftMode::Normal && collided) {
        spoil();
        return;
    }
    // `able` locks Normal mode for a while after a border; the other modes never set it.
    if (isDrifting && !able) {
        if (rules.delay) {
            delaySliderImage->gameObject().setActive(true);
            if (!canDrift) {
                // At the default driftDelaySpeed of 10 and 100 km/h the fill drops by 2 a second,
                // so a full bar lasts half a second.
                const float fill = delaySliderImage->fillAmount() -
                                   time().deltaTime() * 0.1f * driftDelaySpeed * (speed / 100.0f) * 2.0f;
                delaySliderImage->setFillAmount(fill);
                if (delaySliderImage->fillAmount() == 0.0f) canDrift = true;
                return;
            }
        }
        // Points come per frame, not per second: 150 km/h earns 1 in Normal mode and 1.5 in the
        // others.
        if (scoringAllowed()) driftScore += speed / rules.speedPerPoint;
        if (!panelShown()) driftStart();
        if (rules.power) movePowerBar(isDriftingTemp ? 1.0f : -1.0f);
        showRunningScore();
    } else {
        if (rules.delay) {
            canDrift = false;
            delaySliderImage->setFillAmount(1.0f);
            delaySliderImage->gameObject().setActive(false);
        }
        // Banking has to come before driftEnd, which puts the multiplier back to 1.
        if (!saved) bank();
        if (panelShown()) driftEnd();
        if (rules.power && !isDriftingTemp) movePowerBar(-1.0f);
    }
}

// A slide resumed within `driftTime` cancels the pending end, so its score and multiplier carry
// on.
void DriftManager::StartDrfit() {
    stopRoutine("stopDriftNow");
    isDrifting = true;
}

void DriftManager::StopDrift() {
    if (!isRunningDrift) startRoutine("stopDriftNow", stopDriftNow());
}

void DriftManager::feedDrift(bool drifting, float speedKmh) {
    isDriftingTemp = drifting;
    speed = speedKmh;
}

void DriftManager::feedBorderContact(bool touching) { collided = touching; }

void DriftManager::dis() { DriftFailed->setActive(false); }

void DriftManager::dis2() { able = false; }

// With nothing new to bank this just writes the total again, so a second call adds no points.
void DriftManager::bankNow() {
    if (!saved) bank();
    saveTotal();
}

Routine DriftManager::saveScore() {
    for (;;) {
        co_await wait(kSaveEvery);
        saveTotal();
    }
}

Routine DriftManager::DriftFactor() {
    driftFactorText->text = shortest(driftFactor) + "x";
    for (;;) {
        co_await wait(driftFactorDelay);
        driftFactor += 1.0f;
        driftFactorText->text = shortest(driftFactor) + "x";
    }
}

Routine DriftManager::stopDriftNow() {
    co_await wait(driftTime);
    // The feed may have reported a slide again during the wait; then the run goes on.
    if (!isDriftingTemp) isDrifting = false;
    isRunningDrift = false;
}

Routine DriftManager::RayscastUpdate() {
    for (;;) {
        co_await wait(kRoadRayEvery);
        castRoadRay();
    }
}

void DriftManager::castRoadRay() {
    // The spot sits on the car: its own body is not the road.
    const Collider* body = nullptr;
    // Climbs from the spot to the nearest object that has a Collider.
    for (const GameObject* o = &raycastSpot->gameObject(); o && !body; o = o->parent())
        body = o->get<Collider>();
    RaycastHit hit;
    // A ray that hits nothing leaves isOnRoad as the last hit set it.
    if (PhysicsWorld::of(scene()).raycast(raycastSpot->position(), -raycastSpot->up(), kRoadRayLength, hit,
                                          PhysicsWorld::kAllLayers, PhysicsWorld::Triggers::Ignore, body))
        isOnRoad = hit.object().tag() == roadTag;
}

void DriftManager::saveTotal() {
    // Held at the int limits: casting a float beyond them is undefined.
    using Limits = std::numeric_limits<std::int32_t>;
    // Clamped as a double, which holds both limits exactly; as a float the upper one would round
    // up to 2147483648, out of range.
    const double total = std::clamp<double>(std::floor(totalDriftScore), Limits::min(), Limits::max());
    store().setInt("TDS", static_cast<std::int32_t>(total));
}

bool DriftManager::scoringAllowed() const { return isDriftingTemp && (!roadDetection || isOnRoad); }

bool DriftManager::panelShown() const { return driftScoreMenu->activeSelf(); }

void DriftManager::driftStart() {
    driftScoreMenu->setActive(true);
    Drift_Smoke->setActive(true);
    startRoutine("DriftFactor", DriftFactor());
}

void DriftManager::bank() {
    saved = true;
    totalDriftScore += driftScore * driftFactor;
    driftScore = 0.0f;
    totalDriftScoreText->text = groupedDigits(static_cast<long long>(std::floor(totalDriftScore)));
}

void DriftManager::driftEnd() {
    driftScoreMenu->setActive(false);
    Drift_Smoke->setActive(false);
    stopRoutine("DriftFactor");
    driftFactor = 1.0f;
}

void DriftManager::showRunningScore() {
    driftScoreText->text = std::to_string(static_cast<long long>(std::floor(driftScore)));
    saved = false;
}

// A border in Normal mode: the running drift is lost, and scoring stays locked until 2 s after the contact
// began or until it ends, whichever is later.
void DriftManager::spoil() {
    // Contact brings update here every frame, but driftEnd hides the panel, so the failure notice
    // starts once.
    if (panelShown()) {
        driftEnd();
        DriftFailed->setActive(true);
        invoke("dis", kFailedShownFor, [this] { dis(); });
    }
    if (!saved) {
        driftScore = 0.0f;
        saved = true;
    }
    able = true;
    invoke("dis2", kLockedAfterHitFor, [this] { dis2(); });
}

// With maxHealth 300 the bar is yellow above 210 and red above 270. In the yellow band the icon
// keeps its state: off on the way up, on while falling from red.
void DriftManager::colourPowerBar() {
    const float p = healthSlider->value() * 100.0f / maxHealth;
    if (p > 90.0f) {
        healthSliderImage->color = kRed;
        damageIcon->setActive(true);
    } else if (p > 70.0f) {
        healthSliderImage->color = kYellow;
    } else {
        healthSliderImage->color = kGreen;
        damageIcon->setActive(false);
    }
}

// Each call moves the bar one unit, so 300 frames of sliding fill the default 300; at either end
// it stays put.
void DriftManager::movePowerBar(float by) {
    const float value = healthSlider->value();
    if (by > 0.0f ? value < maxHealth : value > 0.0f) healthSlider->setValue(value + by);
}

} // namespace drovix
