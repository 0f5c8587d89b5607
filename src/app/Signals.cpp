#include "app/Signals.hpp"

#include <csignal>

namespace drovix {

namespace {

volatile std::sig_atomic_t caught = 0;

struct StopSignal {
    int number;
    const char* name;
};
constexpr StopSignal kStopSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = [](int signal) { caught = signal; };
    sigemptyset(&action.sa_mask);
    // The handler stands once: a run stuck inside a frame still goes at the second signal.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const StopSignal& s : kStopSignals)
        sigaction(s.number, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int stopSignal() { return caught; }

std::string signalName(int signal) {
    for (const StopSignal& s : kStopSignals)
        if (s.number == signal) return s.name;
    return "signal " + std::to_string(signal);
}

} // namespace drovix
