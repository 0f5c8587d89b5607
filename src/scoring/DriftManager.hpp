#pragma once

#include "platform/core/Component.hpp"
#include "platform/vehicle/DriftScorer.hpp"

#include <string>

namespace drovix {

class Image;
class Slider;
class Text;

enum class DriftMode { Normal = 0, Power = 1, Delay = 2, DelayPower = 3 };

// Turns the player's slides into points: a running drift score grows with speed every frame while the
// car slides, the multiplier climbs once per `driftFactorDelay`, and when the slide has stopped for
// `driftTime` the score times the multiplier goes to the level's total, saved as "TDS" every 3 s.
// The player's vehicle controller feeds it.
class DriftManager : public Component, public DriftScorer {
  public:
    static constexpr float kSaveEvery = 3.0f;
    static constexpr float kRoadRayEvery = 0.1f;
    static constexpr float kRoadRayLength = 100.0f;

    DriftMode driftMode = DriftMode::Normal;
    float driftScore = 0.0f;
    float totalDriftScore = 0.0f;
    bool isDrifting = false;
    bool isDriftingTemp = false;
    float speed = 0.0f;
    bool collided = false;
    bool saved = false;
    float driftTime = 1.0f;
    float driftFactorDelay = 1.0f;
    float driftDelaySpeed = 10.0f;
    float maxHealth = 300.0f;
    bool roadDetection = false;
    std::string roadTag = "Road";
    Transform* raycastSpot = nullptr;
    Text* driftScoreText = nullptr;
    Text* totalDriftScoreText = nullptr;
    Text* driftFactorText = nullptr;
    GameObject* driftScoreMenu = nullptr;
    GameObject* Drift_Smoke = nullptr;
    GameObject* DriftFailed = nullptr;
    Slider* healthSlider = nullptr;
    Image* healthSliderImage = nullptr;
    GameObject* damageIcon = nullptr;
    Image* delaySliderImage = nullptr;

    // "###,###,###,###": digits in groups of three, nothing at all for 0.
    static std::string groupedDigits(long long value);

    // Throws a clear error naming the first panel, text or bar left unset; start calls it too.
    void requireReferences() const;

    void start() override;
    void update() override;

    void StartDrfit() override;
    void StopDrift() override;
    void feedDrift(bool drifting, float speedKmh) override;
    void feedBorderContact(bool touching) override;
    void dis();
    void dis2();

    // Banks the running drift and writes "TDS" at once, so that a finish line judges the whole run.
    void bankNow();
    float multiplier() const { return driftFactor; }

  private:
    Routine saveScore();
    Routine DriftFactor();
    Routine stopDriftNow();
    Routine RayscastUpdate();
    void castRoadRay();

    bool scoringAllowed() const;
    bool panelShown() const;
    void driftStart();
    void bank();
    void driftEnd();
    void showRunningScore();
    void spoil();
    void colourPowerBar();
    void movePowerBar(float by);
    void saveTotal();

    float driftFactor = 0.0f;
    bool isRunningDrift = false;
    bool able = false;
    bool canDrift = false;
    bool isOnRoad = false;
};

} // namespace drovix
