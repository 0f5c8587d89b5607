/*
 * Turns a level polled every frame into volume, play and stop calls on the source that awake found
 * or added.
 */
#include "platform/audio/LoopCue.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>

namespace drovix {

void LoopCue::awake() {
    source_ = gameObject().get<AudioSource>();
    if (!source_) source_ = &gameObject().add<AudioSource>();
    source_->clip = clip;
    source_->loop = true;
}

void LoopCue::update() {
    const float now = level ? std::clamp(level(), 0.0f, 1.0f) : 0.0f;
    source_->volume = now * loudness;
    // A level above 0 resets the count, so brief zeros only mute the loop while it keeps its
    // place.
    quietFor_ = now > 0.0f ? 0.0f : quietFor_ + time().deltaTime();
    if (now > 0.0f && !source_->isPlaying()) source_->play();
    if (quietFor_ >= kHoldSeconds && source_->isPlaying()) source_->stop();
}

} // namespace drovix
