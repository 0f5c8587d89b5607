#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Carries the small banner on a screen: shown while the screen's object is active.
class BannerCall : public Component {
  public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace drovix
