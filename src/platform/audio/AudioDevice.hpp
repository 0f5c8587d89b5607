#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/Ref.hpp"

#include <SDL.h>

#include <vector>

namespace drovix {

// The sound card: mixes the synthesized clips of the playing sources on the main thread and queues a
// few tens of milliseconds ahead. Looping sources follow their pitch and volume every frame; the global
// pause silences everything and the master volume scales it. Without a sound card it runs on SDL's
// dummy driver (one message, never a failure).
class AudioDevice : public System {
  public:
    explicit AudioDevice(Audio& audio);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void onRender(Scene& scene) override;
    // What is heard next of the scene, out.size() samples of it: silence while audio is paused.
    void render(Scene& scene, std::vector<float>& out);
    void onSceneUnloading(Scene&) override { voices_.clear(); }

    bool open() const { return device_ != 0; }
    std::size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        const Clip* clip;
        Ref<AudioSource> source; // looping voices follow their source
        double position = 0;
        float pitch = 1, volume = 1;
        bool loop = false;
    };
    void start(AudioSource& source, const std::string& clip);
    void follow(Scene& scene);
    void mix(std::vector<float>& out);

    Audio& audio_;
    SDL_AudioDeviceID device_ = 0;
    std::vector<Voice> voices_;
    std::vector<float> buffer_;
};

const Clip* findClip(const std::string& name);

} // namespace drovix
