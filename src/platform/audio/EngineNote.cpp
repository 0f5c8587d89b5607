#include "platform/audio/EngineNote.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

void EngineNote::awake() {
    source_ = gameObject().get<AudioSource>();
    if (!source_) source_ = &gameObject().add<AudioSource>();
    source_->clip = "engine";
    source_->loop = true;
    source_->playOnAwake = true;
    source_->volume = idleVolume;
    source_->pitch = idlePitch;
}

void EngineNote::update() {
    const float kmh = speed ? std::abs(speed()) : 0.0f;
    source_->pitch = std::min(maxPitch, idlePitch + kmh * pitchPerKmh);
    source_->volume = idleVolume + (fullVolume - idleVolume) * std::min(1.0f, kmh / fullVolumeSpeed);
}

} // namespace drovix
