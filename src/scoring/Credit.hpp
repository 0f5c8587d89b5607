#pragma once

#include "platform/store/Store.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace drovix {

// Adds `amount` to a saved int, stopping at the ends of the int range instead of wrapping: coins and
// score never turn negative from a large credit.
inline void creditSaved(Store& store, std::string_view key, long long amount) {
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    const long long sum = std::clamp(static_cast<long long>(store.getInt(key)) + amount, low, high);
    store.setInt(key, static_cast<std::int32_t>(sum));
}

} // namespace drovix
