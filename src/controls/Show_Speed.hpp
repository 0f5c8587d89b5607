#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Marks a speed display of a car; it has no behaviour of its own.
class Show_Speed : public Component {};

} // namespace drovix
