#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

class Text;

// What a tap on a locked level shows: its lock shakes, and this line says which win opens it, for a
// few seconds.
class LockHint : public Component {
  public:
    static constexpr float kShownFor = 2.5f;
    Text* Line = nullptr; // on this object

    void Show(GameObject& lock, int level);
};

} // namespace drovix
