#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// A button's click: the `Sound` object plays when it becomes active, and is switched off again after 0.3 s.
class ClickSound : public Component {
public:
    GameObject* Sound = nullptr;

    void Click();
    void T1();
};

} // namespace drovix
