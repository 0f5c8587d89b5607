/*
 * Counts the car's contacts with a fence piece and turns one too many into a loss. The contact
 * handler saves the count and sets Hits; update() then compares the count once and raises the flag
 * that CheckPoints_Time_C10 reads.
 */
#include "challenges/CollisionPlayerEnter.hpp"

#include "challenges/CheckPoints_Time.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include <string>

namespace drovix {

void CollisionPlayerEnter::onCollisionEnter(GameObject& other) {
    if (other.tag() != "Player" || !Check_Hit) return;
    store().addInt("CalculateHits", 1);
    Hits = true;
    Show_Hits->text = std::to_string(store().getInt("CalculateHits")) + "/" + std::to_string(kAllowed);
    Check_Hit = false;
}

void CollisionPlayerEnter::onCollisionExit(GameObject& other) {
    if (other.tag() == "Player") invoke("T1", kRearm, [this] { T1(); });
}

void CollisionPlayerEnter::update() {
    if (!Hits) return;
    // With three allowed, a count of 3 shows 3/3 and play goes on; a count of 4 raises the flag.
    if (store().getInt("CalculateHits") > kAllowed) runtime().state<CheckPoints_Time_C10Flags>().Check_GameOver = true;
    Hits = false;
}

} // namespace drovix
