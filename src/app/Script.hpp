#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace drovix {

// One command of an automation script: its words, with quotes removed, and where it came from.
struct ScriptLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
    const std::string& verb() const { return words.front(); }
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a script into commands and checks each against the command table: a bad line throws a
// ScriptError naming the line before anything runs.
std::vector<ScriptLine> parseScript(const std::string& source, const std::string& origin = "script");
std::vector<ScriptLine> loadScript(const std::filesystem::path& file);

// Words of one line: blanks separate, double quotes group, `#` outside quotes ends the line.
std::vector<std::string> splitWords(const std::string& line);

} // namespace drovix
