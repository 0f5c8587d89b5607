#pragma once

#include "platform/render/Window.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace drovix {

struct Options {
    bool headless = false;
    std::string script; // none: no script
    std::string save;   // ":memory:" keeps nothing
    std::string events; // none: no event log
    std::string settings;
    std::string scene = "Loading";
    int fps = 60;
    std::uint32_t seed = 1;
    WindowOptions window;
};

// Reads the command line into `options`. Returns the exit status when the run ends here: 0 after
// --help or --version, 2 after a message for anything the options refuse.
std::optional<int> readCommandLine(int argc, char** argv, Options& options);

} // namespace drovix
