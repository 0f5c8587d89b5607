#pragma once

#include "platform/core/Runtime.hpp"

#include <vector>

namespace drovix {

class Keyboard;
class PedalButton;

// Presses and releases pedal buttons as their keys go down and up, in the input phase after the UI.
// Only the edges count, so the game can still set a pedal while its key is held.
class PedalInput : public System {
  public:
    // The live pedal buttons of a scene (a scene extension).
    struct Live {
        std::vector<PedalButton*> pedals;
    };

    void onInput(Scene& scene) override;

  private:
    Keyboard* keyboard_ = nullptr;
};

} // namespace drovix
