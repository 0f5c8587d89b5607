#pragma once

#include "platform/core/Component.hpp"

#include <functional>
#include <string>

namespace drovix {

class AudioSource;

// A loop heard while something happens, as loud as `level` says (0..1) times `loudness`: a skid, a
// boost. It starts when the level rises above 0 and stops once the level has stayed at 0 for a moment,
// so a level that flickers does not restart it. The device follows one loop per object: give each cue
// its own.
class LoopCue : public Component {
  public:
    static constexpr float kHoldSeconds = 0.3f;

    std::string clip;
    std::function<float()> level;
    float loudness = 1.0f;

    void awake() override;
    void update() override;

  private:
    AudioSource* source_ = nullptr;
    float quietFor_ = 0.0f;
};

} // namespace drovix
