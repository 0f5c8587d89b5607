#pragma once

#include "platform/core/Component.hpp"

#include <string>
#include <vector>

namespace drovix {

// An on-screen button whose pressed flag a car reads as one of its inputs (gas, brake, handbrake,
// nitro, left, right). A finger on the Button of the same object holds it (after the handlers already
// bound to that button run), so do its keys, and the game sets the flag directly.
class PedalButton : public Component {
  public:
    bool pressed = false;
    std::vector<std::string> keys; // "Up", "W": pressed when one goes down, released when all are up

    // What a car reads: pressed, and the button live.
    bool held() const { return pressed && isActiveAndEnabled(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PedalInput;
    bool keysDown_ = false;
};

} // namespace drovix
