#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <map>
#include <string>
#include <vector>

namespace drovix {

// Legacy clip playback: named clips of keyframes of the object's local position and scale, sampled
// every frame while the component is enabled. A clip without keys only marks what plays. On a UI
// object the local position moves its rectangle (canvas units, y down).
class Animation : public Component {
  public:
    // How a clip moves between two keys: evenly, or fast at first and settling onto the next key.
    enum class Ease { Linear, Out };
    struct Key {
        float time = 0.0f; // seconds from the clip's start
        Vec3 position{0.0f};
        Vec3 scale{1.0f};
    };
    struct Clip {
        std::vector<Key> keys; // in time order
        bool loop = false;
        Ease ease = Ease::Linear;
        float length() const { return keys.empty() ? 0.0f : keys.back().time; }
    };

    std::map<std::string, Clip, std::less<>> clips;
    std::string playOnEnable; // played from its start whenever the object comes on; empty: none

    // Starts the clip from its beginning, also when it is already playing; unknown names are ignored.
    void play(const std::string& name);
    void stop() { playing_ = false; }
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; } // the last clip played

    void onEnable() override;
    void update() override;

  private:
    void sample(const Clip& clip, float at);

    std::string current_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

} // namespace drovix
