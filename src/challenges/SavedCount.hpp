#pragma once

#include "platform/store/Store.hpp"

#include <cstdint>
#include <limits>
#include <string_view>

namespace drovix {

// Adds one to a saved count; a count at the int limit stays there instead of wrapping negative.
inline std::int32_t countUp(Store& store, std::string_view key) {
    const std::int32_t value = store.getInt(key);
    const std::int32_t next = value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
    store.setInt(key, next);
    return next;
}

} // namespace drovix
