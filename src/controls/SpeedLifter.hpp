#pragma once

#include "platform/core/Component.hpp"

#include <optional>
#include <string_view>

namespace drovix {

class AudioSource;
class Text;

// Sets a car's top speed from a typed number; text that is not a whole number changes nothing.
class SpeedLifter : public Component {
  public:
    GameObject* FolkLifter = nullptr;
    AudioSource* Click = nullptr; // on this object
    Text* Speed = nullptr;

    void Enter();

    // A decimal integer with optional sign and surrounding blanks that fits in 32 bits.
    static std::optional<int> parseInteger(std::string_view text);
};

} // namespace drovix
