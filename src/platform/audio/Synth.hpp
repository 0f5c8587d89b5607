#pragma once

#include <string>
#include <vector>

namespace drovix {

inline constexpr int kSampleRate = 44100;

// A sound made in code, mono at kSampleRate.
struct Clip {
    std::string name;
    std::vector<float> samples;
    bool seamless = false; // its end joins its start: made to loop
    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// The game's sounds: "click", "engine" (loop; pitch follows the car), "nitro" (loop), "skid" (loop),
// "beep" and "beep_go" (countdown), "fanfare" (finish).
const std::vector<Clip>& synthesizedClips();

} // namespace drovix
