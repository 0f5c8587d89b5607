#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// The "Loading" scene: resets the hand-over keys and moves on to "Scene 1".
class LoadingAssets : public Component {
public:
    void start() override;
    void T1();
};

} // namespace drovix
