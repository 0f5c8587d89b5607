#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace drovix {

// One command of an automation script: its words, with quotes removed, and where it came from.
struct ScriptLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
    // The line's numeric argument (seconds, frames, slider position or the value of `set`), read and
    // checked against its range when the script is read, so running the line cannot fail on it.
    double value = 0;
    const std::string& verb() const { return words.front(); }
};

// Limits of the numbers a script may give: a day of headless time, and a day at the highest --fps.
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr int kMaxFrames = 86400 * 1000;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a script into commands and checks each against the command table: a bad line throws a
// ScriptError naming the line before anything runs. A UTF-8 byte-order mark at the start is skipped.
std::vector<ScriptLine> parseScript(const std::string& source, const std::string& origin = "script");
std::vector<ScriptLine> loadScript(const std::filesystem::path& file);

// A decimal number as scripts write it (no sign but '-', nothing after it), finite; nullopt otherwise.
std::optional<double> parseNumber(std::string_view word);

// Words of one line: blanks separate, double quotes group, `#` outside quotes ends the line.
std::vector<std::string> splitWords(const std::string& line);

} // namespace drovix
