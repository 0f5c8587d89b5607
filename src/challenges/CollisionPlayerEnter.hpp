#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

namespace drovix {

class Text;

// A piece of the time trial's road fence. A contact with the player's car counts one hit into the
// attempt's "CalculateHits" (the clock clears it at its start) and shows it out of three; the piece then
// ignores the car until 5 s after the contact ends. The fourth hit asks the clock for the lost screen.
class CollisionPlayerEnter : public Component, public CollisionListener {
  public:
    static constexpr int kAllowed = 3;
    static constexpr float kRearm = 5.0f;

    Text* Show_Hits = nullptr;
    bool Check_Hit = true;
    bool Hits = false;

    void update() override;
    void onCollisionEnter(GameObject& other) override;
    void onCollisionExit(GameObject& other) override;
    void T1() { Check_Hit = true; }
};

} // namespace drovix
