/*
 * Plays one named clip at a time by writing interpolated keys into the transform. play selects a
 * clip and resets the clock, update advances it and handles the end, and both pose the object
 * through sample.
 */
#include "platform/core/Animation.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

#include <cmath>

namespace drovix {

void Animation::play(const std::string& name) {
    const auto found = clips.find(name);
    if (found == clips.end()) return;
    current_ = name;
    elapsed_ = 0.0f;
    playing_ = true;
    // Applies the first pose at once instead of at the next update.
    sample(found->second, 0.0f);
}

void Animation::onEnable() {
    if (!playOnEnable.empty()) play(playOnEnable);
}

bool Animation::isPlaying(std::string_view name) const { return playing_ && current_ == name; }

void Animation::update() {
    if (!playing_) return;
    // Throws if the clip was removed from the map while playing.
    const Clip& clip = clips.at(current_);
    elapsed_ += time().deltaTime();
    const float length = clip.length();
    if (elapsed_ >= length) {
        // A zero length would make fmod return NaN.
        if (clip.loop && length > 0.0f) {
            // Keeps the overshoot: 1.03 s into a 1 s loop continues at 0.03 s.
            elapsed_ = std::fmod(elapsed_, length);
        } else {
            // Lands exactly on the last key, however far the frame overshot.
            sample(clip, length);
            playing_ = false;
            return;
        }
    }
    sample(clip, elapsed_);
}

void Animation::sample(const Clip& clip, float at) {
    if (clip.keys.empty()) return;
    const Key* next = &clip.keys.front();
    const Key* previous = next;
    for (const Key& key : clip.keys) {
        next = &key;
        if (key.time >= at) break;
        previous = &key;
    }
    const float span = next->time - previous->time;
    // Span is 0 when both point to one key, at or before the first or past the last; t = 1 then
    // takes that key's pose.
    float t = span > 0.0f ? (at - previous->time) / span : 1.0f;
    // Cubic ease-out: halfway in time is 0.875 of the way.
    if (clip.ease == Ease::Out) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    transform().setLocalPosition(glm::mix(previous->position, next->position, t));
    transform().setLocalScale(glm::mix(previous->scale, next->scale, t));
}

} // namespace drovix
