/*
 * Checks the script parser alone, without a session or a running game. Each table case is parsed
 * as the second line of a small script, and the test looks either at the number stored in the
 * parsed line or at the text of the ScriptError. Further tests cover the number reader itself and
 * the handling of byte order marks and line endings.
 */
#include "app/Script.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace drovix::test {
namespace {

// Every number of a script is read once, when the script is: what is accepted is the value the run uses,
// and anything else stops the script before it runs.
TEST(ScriptNumbers, AreReadAtLoadOrRefusedWithTheirRange) {
    struct Case {
        const char* line;
        std::optional<double> value; // nullopt: refused
        const char* refusal = "";
    };
    // Each kind of number has its own wording, so a case also proves which rule refused it: 1.5 is
    // fine for wait but not for frames.
    const char* seconds = "is not a number of seconds from 0 to 86400";
    const char* frames = "is not a whole number from 0 to 86400000";
    const char* integer = "is not a whole number from -2147483648 to 2147483647";
    const char* slider = "is not a finite number";
    const char* floating = "is not a finite number within the range of a float";
    // Limits are tested from both sides, as with 86400 and 86400.5. The value stays a double:
    // 1e-40 has to come back exactly, which it would not after rounding to float, yet 1e39 is
    // refused because a float ends near 3.4e38. "set Name string nan" is accepted as text and
    // leaves the number at 0.
    const Case cases[] = {
        {"wait 0.25", 0.25},
        {"wait 0", 0},
        {"wait 86400", 86400},
        {"wait 1e-40", 1e-40},
        {"wait 86400.5", std::nullopt, seconds},
        {"wait 1e30", std::nullopt, seconds},
        {"wait 1e999", std::nullopt, seconds},
        {"wait nan", std::nullopt, seconds},
        {"wait inf", std::nullopt, seconds},
        {"wait -inf", std::nullopt, seconds},
        {"wait -1", std::nullopt, seconds},
        {"wait +1", std::nullopt, seconds},
        {"wait 0x10", std::nullopt, seconds},
        {"wait 1s", std::nullopt, seconds},
        {"wait \"\"", std::nullopt, seconds},
        {"frames 12", 12},
        {"frames 86400000", 86400000},
        {"frames 86400001", std::nullopt, frames},
        {"frames 99999999999999999999", std::nullopt, frames},
        {"frames -1", std::nullopt, frames},
        {"frames 1.5", std::nullopt, frames},
        {"frames 1e3", std::nullopt, frames},
        {"frames nan", std::nullopt, frames},
        {"set Coins int 2147483647", 2147483647},
        {"set Coins int -2147483648", -2147483648.0},
        {"set Coins int 2147483648", std::nullopt, integer},
        {"set Coins int -2147483649", std::nullopt, integer},
        {"set Coins int 0x7f", std::nullopt, integer},
        {"set Coins int 12abc", std::nullopt, integer},
        {"set Coins int 1e3", std::nullopt, integer},
        {"set Volume float 1e-40", 1e-40},
        {"set Volume float -3.4e38", -3.4e38},
        {"set Volume float 1e39", std::nullopt, floating},
        {"set Volume float nan", std::nullopt, floating},
        {"set Volume float -inf", std::nullopt, floating},
        {"set Volume float 0.5.", std::nullopt, floating},
        {"set Name string nan", 0},
        {"slider Volume 0.5", 0.5},
        {"slider Volume 1e-40", 1e-40},
        {"slider Volume -2", -2},
        {"slider Volume nan", std::nullopt, slider},
        {"slider Volume inf", std::nullopt, slider},
        {"slider Volume 1e39", std::nullopt, slider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            const auto lines = parseScript(std::string("frames 1\n") + c.line + "\n");
            // Has to come before the value is dereferenced below, as a refused case holds none. It
            // also ends the whole test at the first line wrongly accepted.
            ASSERT_TRUE(c.value) << "accepted";
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1].value, *c.value);
        } catch (const ScriptError& e) {
            EXPECT_FALSE(c.value) << e.what();
            // Without a file name the parser calls the source "script", and the position must
            // stand at the very start of the message.
            EXPECT_EQ(std::string(e.what()).find("script:2: "), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptNumbers, ParseNumberTakesOnlyWholeFiniteDecimals) {
    EXPECT_EQ(parseNumber("-2.5e1"), -25.0);
    EXPECT_EQ(parseNumber("7"), 7.0);
    // The text has to be a number from first to last character, so spaces, a plus sign,
    // hexadecimal and a decimal comma are refused. 1e400 is well formed but beyond a double, which
    // ends near 1.8e308.
    for (const char* bad : {"", " 1", "1 ", "+1", "nan", "-inf", "1e400", "0x1p3", "1,5"})
        EXPECT_FALSE(parseNumber(bad)) << bad;
}

TEST(ScriptReader, SkipsAByteOrderMarkAtTheStartOnly) {
    // The carriage returns must go before the arguments are read, because a number with anything
    // after it is refused.
    const auto lines = parseScript("\xEF\xBB\xBFwait 1\r\nframes 2\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].verb(), "wait");
    EXPECT_EQ(lines[0].value, 1.0);
    // On a later line the three bytes stay part of the first word, which then matches no command.
    EXPECT_THROW(parseScript("wait 1\n\xEF\xBB\xBFwait 1\n"), ScriptError);
}

} // namespace
} // namespace drovix::test
