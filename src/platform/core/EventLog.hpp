#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace drovix {

class Time;

// JSON text of a value. Names, saved strings and paths may hold any bytes: those that are not UTF-8
// become U+FFFD, so that the text is always valid JSON.
template <class Json> std::string jsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The run's event log: one JSON object per line with frame, time and type. It holds no wall-clock values,
// so two runs with the same inputs write the same bytes.
class EventLog {
public:
    using Listener = std::function<void(const nlohmann::json&)>;

    EventLog() = default;
    // `lost` is called once, at the first line the stream refuses (a full disk, a closed pipe).
    explicit EventLog(std::ostream& out, std::function<void()> lost = {})
        : out_(&out), onLost_(std::move(lost)) {}

    // The lines carry this clock's frame and time (none: 0).
    void bind(const Time* time) { time_ = time; }
    void write(std::string_view type, nlohmann::json fields = nlohmann::json::object());
    // Tests and the automation look at events as they are written.
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Keeps every event from now on in memory, for the automation's `expect event`.
    void keepHistory() { keepHistory_ = true; }
    const std::vector<nlohmann::json>& history() const { return history_; }
    // The stream refused a line: the log ends there.
    bool lost() const { return out_ && !*out_; }

private:
    std::ostream* out_ = nullptr;
    std::function<void()> onLost_;
    const Time* time_ = nullptr;
    std::vector<Listener> listeners_;
    bool keepHistory_ = false;
    std::vector<nlohmann::json> history_;
};

} // namespace drovix
