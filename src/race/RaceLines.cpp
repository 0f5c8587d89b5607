/*
 * Swaps race objects when a car crosses a trigger line. Both lines work in two steps: the crossing
 * schedules T1 and shuts the line's own box, and T1 does the switching `Time` seconds later. The
 * lap line also sets its first two lap displays at start.
 */
#include "race/RaceLines.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

#include <algorithm>

namespace drovix {

namespace {

bool isRacer(const std::string& tag) {
    static const char* const kRacers[] = {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4"};
    return std::find(std::begin(kRacers), std::end(kRacers), tag) != std::end(kRacers);
}

} // namespace

void StartPoint::onTriggerEnter(GameObject& other) {
    if (!isRacer(other.tag())) return;
    invoke("T1", Time, [this] { T1(); });
    // Shut here and not in T1, or another car crossing during the delay would schedule T1 again.
    gameObject().get<BoxCollider>()->setEnabled(false);
}

void StartPoint::T1() {
    Finish_Point->setActive(true);
    Start_Point->setActive(false);
}

void LapCompleted::start() {
    // Shows the middle entry until the player's crossing; T1 then leaves only the last one on.
    Laps[0]->setActive(false);
    Laps[1]->setActive(true);
}

void LapCompleted::onTriggerEnter(GameObject& other) {
    // Opponents cross without effect and leave the box on for the player.
    if (other.tag() != "Player") return;
    invoke("T1", Time, [this] { T1(); });
    gameObject().get<BoxCollider>()->setEnabled(false);
}

void LapCompleted::T1() {
    for (GameObject* check : CheckCollider2)
        check->setActive(true);
    Laps[0]->setActive(false);
    Laps[1]->setActive(false);
    Laps[2]->setActive(true);
}

void StartPoint::requireReferences() const {
    References()
        .need("Start_Point", Start_Point)
        .need("Finish_Point", Finish_Point)
        .need("its box volume", gameObject().get<BoxCollider>())
        .check(*this, "StartPoint");
}

void LapCompleted::requireReferences() const {
    References()
        .need("Laps", Laps)
        .need("CheckCollider2", CheckCollider2)
        .need("its box volume", gameObject().get<BoxCollider>())
        .check(*this, "LapCompleted");
}

} // namespace drovix
