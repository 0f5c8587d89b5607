#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

#include <functional>

namespace drovix {

class AudioSource;

// A car's engine: the looping "engine" clip on the same object, its pitch and loudness rising with the
// speed the car reports. Heard from another car (the mixer knows no positions), it fades with the
// distance between the two.
class EngineNote : public Component {
  public:
    std::function<float()> speed; // km/h
    float idlePitch = 0.55f;
    float pitchPerKmh = 0.009f;
    float maxPitch = 2.4f;
    float idleVolume = 0.35f;
    float fullVolume = 0.8f;
    float fullVolumeSpeed = 160.0f; // km/h
    Ref<GameObject> heardFrom;      // none: as loud wherever the car is
    float halfVolumeDistance = 12.0f; // metres from heardFrom at which it is heard at half its volume

    void awake() override;
    void update() override;

  private:
    AudioSource* source_ = nullptr;
};

} // namespace drovix
