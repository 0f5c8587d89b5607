// Any bytes as an automation script: the reader accepts them or refuses them with a ScriptError naming the
// line, and never fails in any other way.
#include "app/Script.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    try {
        for (const drovix::ScriptLine& line : drovix::parseScript(source, "fuzz"))
            if (line.words.empty() || line.number < 1) __builtin_trap();
    } catch (const drovix::ScriptError&) {
    }
    return 0;
}
