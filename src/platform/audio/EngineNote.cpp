/*
 * Keeps one looping source in step with a car: awake finds or adds it once, then update recomputes
 * pitch and volume from the current speed and distance alone.
 */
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
    // With the defaults 100 km/h gives 0.55 + 0.9 = 1.45; the cap holds from about 206 km/h.
    source_->pitch = std::min(maxPitch, idlePitch + kmh * pitchPerKmh);
    float heard = 1.0f;
    if (const GameObject* ear = heardFrom.get()) {
        // At 12 m d is 1 and heard 0.5; at 24 m heard is 0.2.
        const float d =
            glm::distance(ear->transform().position(), transform().position()) / halfVolumeDistance;
        heard = 1.0f / (1.0f + d * d);
    }
    source_->volume =
        heard * (idleVolume + (fullVolume - idleVolume) * std::min(1.0f, kmh / fullVolumeSpeed));
}

} // namespace drovix
