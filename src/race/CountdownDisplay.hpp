#pragma once

#include "platform/core/Component.hpp"

#include <algorithm>
#include <string>

namespace drovix {

class AudioSource;
class Text;

// The countdown as the player sees it: while the countdown display is up, "3", "2" and "1" pop in
// over the last three seconds before the release, each shrinking from 1.4 times its size and fading;
// when the display goes at the release, "GO!" flashes. Each digit beeps as it comes, "GO!" higher.
class CountdownDisplay : public Component {
  public:
    static constexpr float kFirstDigit = 2.5f; // seconds after the display shows: "3"
    static constexpr float kPop = 0.2f;
    static constexpr float kGoFor = 0.8f;
    static constexpr float kRelease = kFirstDigit + 3.0f; // "GO!": the display goes

    GameObject* Start321 = nullptr;
    Text* Digit = nullptr; // a child of Start321
    Text* Go = nullptr;
    AudioSource* Beep = nullptr;
    std::string DigitClip = "beep";
    std::string GoClip = "beep_go";
    float digitSize = 160.0f;

    void update() override;
    // What is left of the wait on the grid, 1 as the display comes up and 0 at the release; 0 while the
    // display is not up.
    float waitLeft() const { return shown_ < 0.0f ? 0.0f : std::max(0.0f, 1.0f - shown_ / kRelease); }

  private:
    float shown_ = -1.0f; // seconds the display has been up, -1 while it is not
    float go_ = -1.0f;    // seconds since "GO!" came, -1 while it is not up
};

} // namespace drovix
