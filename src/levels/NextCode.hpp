#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// The Next buttons of the level-complete panels: the following level (N_Start) or, after the last, the first.
class NextCode : public Component {
  public:
    GameObject* Loading = nullptr;

    void N_Start();
    void N_Last();
    void T1();
};

} // namespace drovix
