/*
 * Mixes the game's sounds into one mono stream and keeps a short stretch of it queued in SDL.
 * One-shots arrive through the Audio::device hook, while follow finds loops by scanning the scene.
 * Both become entries in voices_, which mix advances and sums. A voice whose clip is set to null
 * is finished and is erased at the end of the same pass. onRender ties this together by rendering
 * just the samples the queue lacks.
 */
#include "platform/audio/AudioDevice.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace drovix {

namespace {

constexpr double kQueueAhead = 0.07; // seconds of sound kept queued
constexpr int kChunk = 512;

// alsa-lib writes its own lines to stderr when there is no card; the one message below says it all.
struct QuietStderr {
    // Duplicated before the constructor body redirects stderr, so the destructor can put the
    // original back.
    int saved = dup(STDERR_FILENO);
    QuietStderr() {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
};

SDL_AudioDeviceID openDevice() {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kChunk;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes, so SDL converts for the hardware and mix can rely on
    // mono floats. With no callback set, sound is delivered through SDL_QueueAudio.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

} // namespace

// Voices keep the returned pointer across frames, so the synthesized clips must stay where they
// are.
const Clip* findClip(const std::string& name) {
    for (const Clip& clip : synthesizedClips())
        if (clip.name == name) return &clip;
    return nullptr;
}

AudioDevice::AudioDevice(Audio& audio) : audio_(audio) {
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = openDevice();
    }
    if (device_ == 0) {
        std::cerr << "drovix: no sound device (" << SDL_GetError() << "); playing silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The dummy driver stands in for a missing card, so queueing and mixing run as usual.
        if (SDL_AudioInit("dummy") == 0) device_ = openDevice();
    }
    // SDL opens devices paused; 0 starts playback.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    audio_.device = [this](AudioSource& source, const std::string& clip) { start(source, clip); };
}

AudioDevice::~AudioDevice() {
    // The hook captures this object, so it is cleared before anything is torn down.
    audio_.device = nullptr;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loops are picked up by the scan of playing sources each frame; this starts everything else.
void AudioDevice::start(AudioSource& source, const std::string& name) {
    const Clip* clip = findClip(name);
    if (!clip || (source.loop && name == source.clip)) return;
    // Pitch and volume are copied once; follow refreshes them for loops, not for one-shots.
    voices_.push_back({clip, source.ref<AudioSource>(), 0, source.pitch, source.volume, false});
}

void AudioDevice::follow(Scene& scene) {
    for (AudioSource* s : scene.findObjectsOfType<AudioSource>()) {
        if (!s->loop || !s->isPlaying()) continue;
        const Clip* clip = findClip(s->clip);
        // Keeps a loop to one voice per source, however many frames it is scanned.
        const bool voiced = std::any_of(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return v.loop && v.source.get() == s; });
        if (clip && !voiced) voices_.push_back({clip, s->ref<AudioSource>(), 0, s->pitch, s->volume, true});
    }
    for (Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        if (!v.loop) continue;
        // A loop ends when its source is gone or stops playing, whereas a one-shot skips this test
        // and plays out.
        if (!s || !s->isPlaying()) {
            v.clip = nullptr;
            continue;
        }
        v.pitch = s->pitch;
        v.volume = s->volume;
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

void AudioDevice::render(Scene& scene, std::vector<float>& out) {
    follow(scene);
    std::fill(out.begin(), out.end(), 0.0f);
    // During a pause the buffer stays silent and voices keep their positions, so they resume where
    // they were.
    if (!audio_.paused()) mix(out);
}

void AudioDevice::onRender(Scene& scene) {
    if (device_ == 0) {
        voices_.clear(); // nobody hears them
        return;
    }
    // SDL counts bytes; dividing gives samples, as there is one channel. With 3000 wanted and 2200
    // queued, 800 are rendered.
    const auto queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
    const auto wanted = static_cast<std::size_t>(kQueueAhead * kSampleRate);
    if (queued >= wanted) {
        // Even with nothing to render, loops that started or stopped are still tracked.
        follow(scene);
        return;
    }
    buffer_.resize(wanted - queued);
    render(scene, buffer_);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void AudioDevice::mix(std::vector<float>& out) {
    const float master = audio_.masterVolume();
    for (Voice& v : voices_) {
        const auto& samples = v.clip->samples;
        const auto length = static_cast<double>(samples.size());
        // The floor keeps a voice moving forward when its pitch is zero or negative.
        const double step = std::max(0.05f, v.pitch);
        for (float& sample : out) {
            if (v.position >= length) {
                if (!v.loop) break;
                // Keeps the fraction so the loop has no jump: position 100.5 in a clip of 100
                // samples becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            const auto i = static_cast<std::size_t>(v.position);
            // Past the last sample a loop blends into its first one, and a one-shot repeats its
            // last.
            const auto next = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
            const auto t = static_cast<float>(v.position - static_cast<double>(i));
            // Position 2.25 takes 0.75 of sample 2 and 0.25 of sample 3.
            sample += (samples[i] * (1 - t) + samples[next] * t) * v.volume * master;
            v.position += step;
        }
        if (!v.loop && v.position >= length) v.clip = nullptr;
    }
    // Clamped after all voices are summed: two at 0.7 make 1.4, which is cut to 1.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

} // namespace drovix
