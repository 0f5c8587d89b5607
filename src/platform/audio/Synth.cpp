/*
 * Computes the clips as float samples, once, on the first request. Each clip is a formula of time
 * that make samples at kSampleRate; tone and envelope shape the pitched ones. Loops either hold
 * whole cycles of every partial or, when they contain noise, get their ends blended by
 * crossfadeEnds. The noisy clips draw from one shared generator, so the order in which they are
 * built decides their samples.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace drovix {

namespace {

constexpr float kTau = 6.28318530718f;

float square(float phase) { return std::sin(phase) >= 0 ? 1.0f : -1.0f; }

// A small deterministic noise source (xorshift), so every run makes the same clips.
struct Noise {
    // Must never be zero: xorshift would then return the same value forever.
    std::uint32_t state = 2463534242u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit range onto -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Calls wave once per sample in rising order, which lets a wave carry state such as a filter or a
// noise source from one sample to the next.
Clip make(std::string name, float seconds, bool seamless, const std::function<float(float, int)>& wave) {
    Clip clip{std::move(name), {}, seamless};
    const int count = static_cast<int>(seconds * kSampleRate);
    clip.samples.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        clip.samples[static_cast<std::size_t>(i)] = wave(static_cast<float>(i) / kSampleRate, i);
    return clip;
}

// Fades the first `seconds` into the end so that a noisy loop has no click at the seam.
void crossfadeEnds(Clip& clip, float seconds) {
    const auto n = static_cast<std::size_t>(seconds * kSampleRate);
    auto& s = clip.samples;
    // Head and tail would overlap in a shorter clip, so it stays as it is.
    if (s.size() < 2 * n) return;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        s[s.size() - n + i] = s[s.size() - n + i] * (1 - t) + s[i] * t;
    }
    // The tail now ends close to sample n - 1, so dropping the head makes sample n the natural
    // successor at the seam. The clip gets shorter by `seconds`: 1.1 s with a 0.1 s fade leaves
    // 1.0 s.
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// Rises linearly to 1 at `attack`, then falls to 0 at `length` and stays there. Needs length
// greater than attack.
float envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / (length - attack));
}

float tone(float t, float frequency, float start, float length) {
    if (t < start || t > start + length) return 0.0f;
    const float local = t - start;
    // A 10 ms rise and a 50 ms fall bring the note to zero at both ends, which avoids clicks.
    const float shape = std::min(1.0f, local / 0.01f) * std::min(1.0f, (start + length - t) / 0.05f);
    return shape * (0.6f * square(kTau * frequency * t) * 0.5f + 0.5f * std::sin(kTau * frequency * t));
}

std::vector<Clip> makeClips() {
    std::vector<Clip> clips;
    clips.push_back(make("click", 0.04f, false, [](float t, int) {
        return 0.5f * std::sin(kTau * 1800 * t) * std::exp(-t * 120.0f);
    }));
    // Whole cycles of every partial in 0.5 s: the loop is seamless at any pitch.
    clips.push_back(make("engine", 0.5f, true, [](float t, int) {
        const float f = 60.0f;
        float s = 0;
        for (int h = 1; h <= 6; ++h)
            s += std::sin(kTau * f * static_cast<float>(h) * t) / static_cast<float>(h);
        // 30 Hz makes 15 whole cycles in 0.5 s, so the throb also meets itself at the seam.
        const float throb = 0.75f + 0.25f * std::sin(kTau * 30.0f * t);
        return 0.35f * s * throb;
    }));
    Noise noise;
    Clip nitro = make("nitro", 1.1f, true, [&noise, low = 0.0f](float t, int) mutable {
        // One-pole low-pass: each sample moves 18% of the way to the new noise value, which dulls
        // the hiss. `low` lives in the closure, hence mutable.
        low += 0.18f * (noise.next() - low);
        return 0.45f * low * (0.85f + 0.15f * std::sin(kTau * 7.0f * t));
    });
    crossfadeEnds(nitro, 0.1f);
    clips.push_back(std::move(nitro));
    Clip skid = make("skid", 0.6f, true, [&noise](float t, int) {
        const float pitch = 950.0f + 40.0f * std::sin(kTau * 10.0f * t);
        return 0.22f * std::sin(kTau * pitch * t) + 0.08f * noise.next();
    });
    crossfadeEnds(skid, 0.1f);
    clips.push_back(std::move(skid));
    clips.push_back(make("beep", 0.25f, false, [](float t, int) { return 0.4f * tone(t, 880, 0, 0.25f); }));
    clips.push_back(
        make("beep_go", 0.6f, false, [](float t, int) { return 0.45f * tone(t, 1320, 0, 0.6f); }));
    clips.push_back(make("fanfare", 1.8f, false, [](float t, int) {
        // Frequency in Hz, start and length in seconds: three short rising notes, then a chord
        // from 0.6 s to 1.7 s.
        constexpr float kNotes[][3] = {{523.3f, 0.0f, 0.18f}, {659.3f, 0.2f, 0.18f}, {784.0f, 0.4f, 0.18f},
                                       {1046.5f, 0.6f, 1.1f}, {784.0f, 0.6f, 1.1f},  {659.3f, 0.6f, 1.1f}};
        float s = 0;
        for (const auto& n : kNotes)
            s += tone(t, n[0], n[1], n[2]);
        return 0.22f * s * envelope(t, 0.01f, 1.8f);
    }));
    return clips;
}

} // namespace

const std::vector<Clip>& synthesizedClips() {
    // A static local, so later calls return the same vector and pointers to its clips stay valid.
    static const std::vector<Clip> clips = makeClips();
    return clips;
}

} // namespace drovix
