#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Marks a boost object of a track; it has no behaviour of its own.
class Boost : public Component {};

} // namespace drovix
