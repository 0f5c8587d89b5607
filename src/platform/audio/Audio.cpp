/*
 * Keeps the global pause, volume and clip lengths, and passes sounds that start on to the log and
 * the device hook. A source holds no playback state beyond an end time, which play sets and
 * isPlaying compares with the unscaled clock, so a time scale of 0 does not stretch it.
 */
#include "platform/audio/Audio.hpp"

#include "platform/audio/Synth.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

Audio::Audio(EventLog& log) : log_(log) {
    for (const Clip& clip : synthesizedClips()) setClipLength(clip.name, clip.seconds());
}

void Audio::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    log_.write("audio", {{"paused", paused}});
}

void Audio::setMasterVolume(float volume) {
    // NaN has to be caught first, because std::clamp would let it through.
    if (!std::isnan(volume)) masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::played(AudioSource& source, const std::string& clip) {
    // A sound started during the pause is neither logged nor sent to the device, and is not
    // replayed later.
    if (paused_) return;
    log_.write("sound", {{"clip", clip}, {"object", source.gameObject().name()}});
    if (device) device(source, clip);
}

void Audio::setClipLength(const std::string& clip, float seconds) {
    for (auto& [name, length] : clipLengths_)
        if (name == clip) {
            length = seconds;
            return;
        }
    clipLengths_.emplace_back(clip, seconds);
}

float Audio::clipLength(const std::string& clip) const {
    for (const auto& [name, length] : clipLengths_)
        if (name == clip) return length;
    return 0.5f;
}

void AudioSource::play() {
    Audio& audio = Audio::of(runtime());
    // The huge end time keeps a loop playing until stop or disabling resets it.
    playingUntil_ = loop ? 1e300 : time().unscaledTime() + audio.clipLength(clip);
    audio.played(*this, clip);
}

void AudioSource::stop() { playingUntil_ = -1.0; }

// Leaves playingUntil_ alone, so isPlaying does not report one-shots.
void AudioSource::playOneShot(const std::string& oneShotClip) { Audio::of(runtime()).played(*this, oneShotClip); }

bool AudioSource::isPlaying() const { return isActiveAndEnabled() && time().unscaledTime() < playingUntil_; }

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

} // namespace drovix
