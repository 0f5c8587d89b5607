/*
 * Parses a typed speed strictly and touches the vehicle only when the whole text is valid; the
 * click sounds either way.
 */
#include "controls/SpeedLifter.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/VehicleController.hpp"

#include <charconv>
#include <cstdint>

namespace drovix {

std::optional<int> SpeedLifter::parseInteger(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // from_chars accepts a minus but no plus, so the plus is removed here. The second test keeps
    // "+-5" from being read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the end, "3000000000" is out of range and a lone "+" leaves no digits:
    // all give no value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void SpeedLifter::Enter() {
    Click->play();
    if (const auto speed = parseInteger(Speed->text))
        FolkLifter->get<VehicleController>()->setTopSpeed(static_cast<float>(*speed));
}

} // namespace drovix
