#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace drovix {

// A screen marker (its object's RectTransform) trailing the object tagged "fol" with a slight jitter,
// seen through the camera tagged "MainCamera", while that object is in the lower 60 % of the screen.
// Screen positions are canvas units, y up from the bottom.
class anchorpositionFollow : public Component {
  public:
    static constexpr float kFollowedBelow = 0.6f; // of the screen height
    static constexpr int kJitter = 20;            // canvas units either way

    Ref<GameObject> Player;
    float xDeviation = 0.0f; // of the screen width
    float yDeviation = 0.0f; // of the screen height
    float Delay = 0.0f;      // how quickly the marker catches up, per second
    Vec2 temp{0.0f};

    void onEnable() override;
    void lateUpdate() override;

  private:
    Vec2 screenPosition() const;
};

} // namespace drovix
