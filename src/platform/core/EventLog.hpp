#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace drovix {

class Time;

// The run's event log: one JSON object per line with frame, time and type. It holds no wall-clock values,
// so two runs with the same inputs write the same bytes.
class EventLog {
public:
    using Listener = std::function<void(const nlohmann::json&)>;

    EventLog() = default;
    explicit EventLog(std::ostream& out) : out_(&out) {}

    // The lines carry this clock's frame and time (none: 0).
    void bind(const Time* time) { time_ = time; }
    void write(std::string_view type, nlohmann::json fields = nlohmann::json::object());
    // Tests and the automation look at events as they are written.
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Keeps every event from now on in memory, for the automation's `expect event`.
    void keepHistory() { keepHistory_ = true; }
    const std::vector<nlohmann::json>& history() const { return history_; }

private:
    std::ostream* out_ = nullptr;
    const Time* time_ = nullptr;
    std::vector<Listener> listeners_;
    bool keepHistory_ = false;
    std::vector<nlohmann::json> history_;
};

} // namespace drovix
