#include "platform/core/EventLog.hpp"

#include "platform/core/Time.hpp"

#include <cmath>
#include <ostream>
#include <utility>

namespace drovix {

void EventLog::write(std::string_view type, nlohmann::json fields) {
    nlohmann::ordered_json line;
    line["frame"] = time_ ? time_->frameCount() : 0;
    // Rounded to the millisecond so that the text does not depend on float printing noise.
    line["time"] = time_ ? std::round(time_->time() * 1000.0) / 1000.0 : 0.0;
    line["type"] = type;
    for (auto& [key, value] : fields.items()) line[key] = value;
    if (out_) *out_ << jsonText(line) << '\n' << std::flush;
    if (lost() && onLost_) std::exchange(onLost_, nullptr)();
    if (listeners_.empty() && !keepHistory_) return;
    const nlohmann::json event(line);
    for (const auto& listener : listeners_) listener(event);
    if (keepHistory_) history_.push_back(event);
}

} // namespace drovix
