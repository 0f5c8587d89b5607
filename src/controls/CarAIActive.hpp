#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Puts an opponent on the grid and lets its AI driver go `Time` seconds later.
class CarAIActive : public Component {
  public:
    GameObject* AICar = nullptr;
    float Time = 0.0f;

    void start() override;
    void T1();
};

} // namespace drovix
