#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Runtime.hpp"

#include <functional>
#include <string>
#include <vector>

namespace drovix {

class AudioSource;

// The global audio state that outlives scene loads: the pause of all audio and the master volume.
// A sound device (when there is one) mixes the playing sources from here.
class Audio : public System {
public:
    // Knows the lengths of the synthesized clips, so sources play as long headless as with a device.
    explicit Audio(EventLog& log);
    static Audio& of(Runtime& runtime) { return *runtime.system<Audio>(); }

    bool paused() const { return paused_; }
    void setPaused(bool paused);
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume); // clamped to 0..1; NaN is ignored

    // Sounds started while audio is not paused are heard; they are logged so tests can count them.
    void played(AudioSource& source, const std::string& clip);
    // How long a clip lasts (the synthesizer registers them); unknown clips last half a second.
    void setClipLength(const std::string& clip, float seconds);
    float clipLength(const std::string& clip) const;

    // The sound device, when there is one: told of every sound that starts while audio is not paused.
    std::function<void(AudioSource& source, const std::string& clip)> device;

private:
    EventLog& log_;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
    std::vector<std::pair<std::string, float>> clipLengths_;
};

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false; // plays whenever the object becomes active

    void play();
    void stop();
    void playOneShot(const std::string& oneShotClip);
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override { stop(); }

private:
    double playingUntil_ = -1.0;
};

// The ears of the scene; the device hears the first active one.
class AudioListener : public Component {};

} // namespace drovix
