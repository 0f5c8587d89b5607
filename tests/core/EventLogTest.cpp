#include "platform/core/EventLog.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace drovix::test {
namespace {

// Object names, saved strings and paths come from scripts and save files and may hold any bytes; each line
// of the log stays valid JSON, with what is not UTF-8 replaced.
TEST(EventLog, WritesValidJsonWhateverTheBytesOfItsStrings) {
    const std::string bad[] = {
        "\xff",                      // never in UTF-8
        "Car\xc3",                   // cut inside a character
        "\xc0\xaf",                  // overlong slash
        "\xed\xa0\x80",              // a surrogate
        std::string("nul\0end", 7),  // valid, escaped
        "Zürich \xe2\x82",           // good then cut
    };
    std::ostringstream out;
    EventLog log(out);
    std::vector<nlohmann::json> seen;
    log.listen([&](const nlohmann::json& e) { seen.push_back(e); });
    for (const std::string& s : bad)
        log.write("probe", {{"name", s}, {"path", {{"file", s + ".png"}}}, {"list", {s}}});

    std::istringstream lines(out.str());
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE(line);
        ASSERT_LT(count, std::size(bad));
        const auto e = nlohmann::json::parse(line);
        const std::string name = e["name"];
        EXPECT_EQ(e["path"]["file"], name + ".png");
        EXPECT_EQ(e["list"][0], name);
        if (bad[count].find('\0') != std::string::npos) {
            EXPECT_EQ(name, bad[count]);
        } else {
            EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos) << "U+FFFD in place of the bad bytes";
        }
    }
    EXPECT_EQ(count, std::size(bad));
    ASSERT_EQ(seen.size(), std::size(bad));
    EXPECT_EQ(seen[1]["name"], "Car\xc3") << "listeners get the event as written";
    EXPECT_EQ(jsonText(nlohmann::json("Zürich \xe2\x82")), "\"Zürich \xEF\xBF\xBD\"");
}

} // namespace
} // namespace drovix::test
