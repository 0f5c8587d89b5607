#include "app/Script.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace drovix {

namespace {

bool isNumber(const std::string& s, bool integer) {
    if (s.empty()) return false;
    if (integer) {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size();
    }
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

bool isComparison(const std::string& s) {
    return s == ">" || s == ">=" || s == "<" || s == "<=" || s == "!=";
}

// Shapes of the arguments: N name, F float, I integer, W any word, V a value or a comparison with a
// number ("> 3"), * any number of words, or a literal choice "a|b|c".
struct Shape {
    const char* verb;
    std::vector<std::string> args;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> table = {
        {"wait", {"F"}},
        {"frames", {"I"}},
        {"tap", {"N"}},
        {"down", {"N"}},
        {"up", {"N"}},
        {"slider", {"N", "F"}},
        {"key", {"W", "down|up"}},
        {"network", {"none|carrier|local"}},
        {"ads", {"video|interstitial|banner", "*"}},
        {"autopilot", {"on|off|drift"}},
        {"set", {"W", "int|float|string", "W"}},
        {"delete", {"W"}},
        {"expect", {"scene|active|inactive|text|saved|absent|event", "*"}},
        {"probe", {"N"}},
        {"screenshot", {"W"}},
    };
    return table;
}

// Extra shapes of `expect`, by its first word.
const std::vector<Shape>& expectShapes() {
    static const std::vector<Shape> table = {
        {"scene", {"W"}},       {"active", {"N"}},     {"inactive", {"N"}}, {"text", {"N", "W"}},
        {"saved", {"W", "V"}}, {"absent", {"W"}},     {"event", {"W", "*"}},
    };
    return table;
}

// Extra shapes of `ads`, by the network, and of `ads video`, by what it is told.
const std::vector<Shape>& adsShapes() {
    static const std::vector<Shape> table = {
        {"video", {"ready|unready|result", "*"}},
        {"interstitial", {"ready|unready"}},
        {"banner", {"loads|fails"}},
    };
    return table;
}
const std::vector<Shape>& videoShapes() {
    static const std::vector<Shape> table = {
        {"ready", {}},
        {"unready", {}},
        {"result", {"finished|skipped|failed"}},
    };
    return table;
}

// The table that checks the rest of a line after a command's first choice.
const std::vector<Shape>* furtherShapes(const std::string& verb) {
    if (verb == "expect") return &expectShapes();
    if (verb == "ads") return &adsShapes();
    if (verb == "video") return &videoShapes();
    return nullptr;
}

std::string choices(const std::string& shape) {
    std::string out;
    for (char c : shape) out += c == '|' ? std::string(" or ") : std::string(1, c);
    return out;
}

void check(const ScriptLine& line, const std::vector<std::string>& words, std::size_t first,
           const std::vector<Shape>& table, const std::string& origin) {
    const auto fail = [&](const std::string& why) {
        throw ScriptError(origin + ":" + std::to_string(line.number) + ": " + why + ": " + line.text);
    };
    const std::string& verb = words[first];
    const Shape* shape = nullptr;
    for (const Shape& s : table)
        if (verb == s.verb) shape = &s;
    if (!shape) fail("unknown command \"" + verb + "\"");
    std::size_t i = first + 1;
    for (const std::string& arg : shape->args) {
        if (arg == "*") return;
        if (i >= words.size()) fail("\"" + verb + "\" needs more arguments");
        const std::string& w = words[i];
        if (arg == "F" && (!isNumber(w, false) || w.front() == '-')) fail("\"" + w + "\" is not a number of seconds");
        if (arg == "I" && (!isNumber(w, true) || w.front() == '-')) fail("\"" + w + "\" is not a whole number");
        if (arg == "V" && isComparison(w)) {
            if (i + 1 == words.size()) fail("\"" + w + "\" needs a number after it");
            if (!isNumber(words[i + 1], false) || !std::isfinite(std::stod(words[i + 1])))
                fail("\"" + words[i + 1] + "\" is not a number");
            ++i;
        } else if (arg == "V" && i + 2 == words.size()) {
            fail("expected > or >= or < or <= or !=, not \"" + w + "\"");
        }
        if (arg.find('|') != std::string::npos) {
            std::set<std::string> allowed;
            std::stringstream ss(arg);
            for (std::string c; std::getline(ss, c, '|');) allowed.insert(c);
            if (!allowed.count(w)) fail("expected " + choices(arg) + ", not \"" + w + "\"");
            if (const auto* further = furtherShapes(verb)) {
                check(line, words, i, *further, origin);
                return;
            }
        }
        ++i;
    }
    if (i != words.size()) fail("too many arguments");
    if (verb == "set" && words[2] != "string" && !isNumber(words[3], words[2] == "int"))
        fail("\"" + words[3] + "\" is not " + (words[2] == "int" ? "a whole number" : "a number"));
}

} // namespace

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw ScriptError("unclosed quote");
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::vector<ScriptLine> parseScript(const std::string& source, const std::string& origin) {
    std::vector<ScriptLine> lines;
    std::istringstream in(source);
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        ScriptLine line{number, text, {}};
        try {
            line.words = splitWords(text);
        } catch (const ScriptError& e) {
            throw ScriptError(origin + ":" + std::to_string(number) + ": " + e.what() + ": " + text);
        }
        if (line.words.empty()) continue;
        check(line, line.words, 0, shapes(), origin);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ScriptLine> loadScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError("cannot read script " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), file.string());
}

} // namespace drovix
