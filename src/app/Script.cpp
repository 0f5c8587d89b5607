/*
 * Turns the text of an automation script into a list of checked commands. The text goes line by
 * line through splitWords, and the words then go to check, which matches them against tables of
 * argument shapes and stores a numeric argument in ScriptLine::value. Where a line's first choice
 * decides the rest of it (`expect`, `ads` and `ads video`), check calls itself with a further
 * table. The first bad line throws a ScriptError, so a caller gets the whole script or nothing.
 */
#include "app/Script.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace drovix {

namespace {

// Reads a number that fills the whole word.
template <class T> bool readAll(std::string_view s, T& out) {
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // has to be compared as well: "3s" reads as 3 with the end at "s" and is refused.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// The ranges of numeric arguments, by their shape (below) or by the type of `set`.
struct NumberRule {
    const char* shape;
    bool whole;
    double min, max;
    const char* what;
};

// Gives nullptr for a shape that is not numeric, which check takes as nothing to read. The
// argument may also be the type word of `set`, so "string" finds no rule and its value stays text.
const NumberRule* numberRule(std::string_view shape) {
    constexpr double kFloat = std::numeric_limits<float>::max();
    static const NumberRule table[] = {
        {"S", false, 0, kMaxWaitSeconds, "a number of seconds from 0 to 86400"},
        {"I", true, 0, kMaxFrames, "a whole number from 0 to 86400000"},
        {"P", false, -kFloat, kFloat, "a finite number"},
        {"comparison", false, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
         "a number"},
        {"int", true, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
         "a whole number from -2147483648 to 2147483647"},
        {"float", false, -kFloat, kFloat, "a finite number within the range of a float"},
    };
    for (const NumberRule& rule : table)
        if (shape == rule.shape) return &rule;
    return nullptr;
}

// A whole-number rule reads through an integer, so it refuses "2.0" and "1e3", which the other
// rules take. Both bounds belong to the range: 86400 passes for S, 86401 does not.
std::optional<double> readNumber(const std::string& word, const NumberRule& rule) {
    std::optional<double> v;
    if (std::int64_t whole = 0; !rule.whole)
        v = parseNumber(word);
    else if (readAll(word, whole))
        v = static_cast<double>(whole);
    if (v && *v >= rule.min && *v <= rule.max) return v;
    return std::nullopt;
}

bool isComparison(const std::string& s) {
    return s == ">" || s == ">=" || s == "<" || s == "<=" || s == "!=";
}

// Shapes of the arguments: N name, S seconds, I frames, P slider position, W any word, V a value or a
// comparison with a number ("> 3"), * any number of words, or a literal choice "a|b|c".
struct Shape {
    const char* verb;
    std::vector<std::string> args;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> table = {
        {"wait", {"S"}},
        {"frames", {"I"}},
        {"tap", {"N"}},
        {"down", {"N"}},
        {"up", {"N"}},
        {"slider", {"N", "P"}},
        {"key", {"W", "down|up"}},
        {"network", {"none|carrier|local"}},
        {"ads", {"video|interstitial|banner", "*"}},
        {"autopilot", {"on|off|drift"}},
        {"set", {"W", "int|float|string", "W"}},
        {"delete", {"W"}},
        {"expect", {"scene|active|inactive|text|saved|absent|event|noevent", "*"}},
        {"probe", {"N"}},
        {"screenshot", {"W"}},
    };
    return table;
}

// Extra shapes of `expect`, by its first word.
const std::vector<Shape>& expectShapes() {
    static const std::vector<Shape> table = {
        {"scene", {"W"}},      {"active", {"N"}}, {"inactive", {"N"}},   {"text", {"N", "W"}},
        {"saved", {"W", "V"}}, {"absent", {"W"}}, {"event", {"W", "*"}}, {"noevent", {"W", "*"}},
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
    // Looked up by the verb of the table at hand, so `video` is found on the second level, once
    // `ads` has led there.
    if (verb == "expect") return &expectShapes();
    if (verb == "ads") return &adsShapes();
    if (verb == "video") return &videoShapes();
    return nullptr;
}

std::string choices(const std::string& shape) {
    std::string out;
    for (char c : shape)
        out += c == '|' ? std::string(" or ") : std::string(1, c);
    return out;
}

// Matches the words from `first` on against one table; words[first] must exist and acts as the
// verb. For `ads video result finished` it runs with first = 0 on `ads`, 1 on `video` and 2 on
// `result`, moving to the table that furtherShapes names each time, and the innermost run counts
// the words.
void check(ScriptLine& line, const std::vector<std::string>& words, std::size_t first,
           const std::vector<Shape>& table, const std::string& origin) {
    const auto fail = [&](const std::string& why) {
        throw ScriptError(origin + ":" + std::to_string(line.number) + ": " + why + ": " + line.text);
    };
    const auto take = [&](const NumberRule& rule, const std::string& word) {
        const auto v = readNumber(word, rule);
        if (!v) fail("\"" + word + "\" is not " + rule.what);
        line.value = *v;
    };
    const std::string& verb = words[first];
    const Shape* shape = nullptr;
    for (const Shape& s : table)
        if (verb == s.verb) shape = &s;
    // fail throws, so shape is not null below this line.
    if (!shape) fail("unknown command \"" + verb + "\"");
    std::size_t i = first + 1;
    for (const std::string& arg : shape->args) {
        // The star accepts whatever is left, even nothing, and skips the test for surplus words
        // after the loop.
        if (arg == "*") return;
        if (i >= words.size()) fail("\"" + verb + "\" needs more arguments");
        const std::string& w = words[i];
        if (const NumberRule* rule = numberRule(arg)) take(*rule, w);
        // A comparison takes two words: in `expect saved coins > 3` the operator is word 3 and the
        // number word 4, and the ++i here plus the one at the loop's end bring i to 5, the number
        // of words. A plain V is not read as a number and leaves line.value at 0.
        if (arg == "V" && isComparison(w)) {
            if (i + 1 == words.size()) fail("\"" + w + "\" needs a number after it");
            take(*numberRule("comparison"), words[++i]);
        } else if (arg == "V" && i + 2 == words.size()) {
            // Exactly one word after this one points to an operator that is not known, as in
            // `expect saved coins = 3`, and this message tells more than "too many arguments"
            // would.
            fail("expected > or >= or < or <= or !=, not \"" + w + "\"");
        }
        if (arg.find('|') != std::string::npos) {
            std::set<std::string> allowed;
            std::stringstream ss(arg);
            for (std::string c; std::getline(ss, c, '|');)
                allowed.insert(c);
            if (!allowed.count(w)) fail("expected " + choices(arg) + ", not \"" + w + "\"");
            if (const auto* further = furtherShapes(verb)) {
                // The choice just matched becomes the verb in the further table. That run also
                // counts the words, so this one returns right after it.
                check(line, words, i, *further, origin);
                return;
            }
        }
        ++i;
    }
    if (i != words.size()) fail("too many arguments");
    // Reaching this line with `set` proves that there are four words, so both indexes hold. The
    // type word picks the range: `set coins int 5` stores 5 in line.value.
    if (const NumberRule* rule = verb == "set" ? numberRule(words[2]) : nullptr) take(*rule, words[3]);
}

} // namespace

std::optional<double> parseNumber(std::string_view word) {
    double v = 0;
    // from_chars also accepts "inf" and "nan" for a double, hence the test for a finite value.
    if (!readAll(word, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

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
            // Setting inWord here makes "" an empty word instead of nothing. A quote inside a word
            // continues it: a"b c"d gives the single word ab cd.
            quoted = inWord = true;
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is cleared before the next word
            // collects in it.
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
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(source.starts_with(kByteOrderMark) ? source.substr(kByteOrderMark.size()) : source);
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank lines and comments count too, so the number matches the one an editor shows.
        ++number;
        ScriptLine line{number, text, {}};
        try {
            // splitWords knows no line number, so its error gets the place added below. check
            // writes the place itself and stays outside the try, or the place would appear twice.
            line.words = splitWords(text);
        } catch (const ScriptError& e) {
            throw ScriptError(origin + ":" + std::to_string(number) + ": " + e.what() + ": " + text);
        }
        // check reads the first word without a test, so a line without words must not reach it.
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
