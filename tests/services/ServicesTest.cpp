/*
 * Checks which addresses the desktop may open, how a script controls network and clock, and how
 * settings are read. The address and bad-file checks run from tables in which each row carries its
 * expected answer. Settings errors are tested by their text as well as their type, since the
 * message has to lead a reader to the file at fault.
 */
#include "platform/core/EventLog.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/DesktopServices.hpp"
#include "platform/services/ScriptedServices.hpp"
#include "platform/services/Settings.hpp"
#include "support/Run.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// In these rows the scheme has to stand at the very start and be http, https or mailto. A space or
// a line break further on is enough to refuse an address that begins well.
TEST(UrlOpener, DesktopOpensOnlyWebAndMailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://drovix.example/privacy", true},
        {"http://drovix.example", true},
        {"mailto:support@drovix.example?subject=Drovix", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://drovix.example/a b", false},
        {"https://drovix.example/\n--help", false},
        {"-https://x", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(SystemUrlOpener::acceptable(url), ok) << url;
}

TEST(ScriptedServices, ReachabilityAndClockAreUnderTheScriptsControl) {
    EventLog log;
    Services services = makeScriptedServices(log);
    EXPECT_TRUE(services.online());
    // The services are held by their general types, so the test casts to reach the script's
    // controls. The cast is unchecked and relies on makeScriptedServices having put these classes
    // there.
    static_cast<ScriptedNetwork&>(*services.network).set(Reachability::None);
    EXPECT_FALSE(services.online());
    static_cast<ScriptedNetwork&>(*services.network).set(Reachability::Carrier);
    EXPECT_TRUE(services.online());

    auto& clock = static_cast<ScriptedClock&>(*services.clock);
    EXPECT_EQ(clock.now(), ScriptedClock::defaultStart());
    clock.advance(std::chrono::seconds(90));
    EXPECT_EQ(clock.now() - ScriptedClock::defaultStart(), std::chrono::seconds(90));
    const auto later = ScriptedClock::defaultStart() + std::chrono::hours(5);
    clock.set(later);
    EXPECT_EQ(clock.now(), later);
}

TEST(Settings, KeysArePathsAndErrorsNameFileAndKey) {
    const Settings s = Settings::fromJson(nlohmann::json::parse(R"({"links": {"store": "https://a"}, "n": 2})"), "x.json");
    EXPECT_EQ(s.string("links/store"), "https://a");
    EXPECT_EQ(s.number("n"), 2);
    EXPECT_TRUE(s.has("links/store"));
    EXPECT_FALSE(s.has("links/other"));
    try {
        s.string("links/other");
        FAIL();
    } catch (const SettingsError& e) {
        EXPECT_STREQ(e.what(), "settings file x.json has no key \"links/other\"");
    }
    EXPECT_THROW(s.string("n"), SettingsError);
    EXPECT_THROW(Settings::fromJson(nlohmann::json::array()), SettingsError);
    // Reads the default settings file from disk, so the test also fails when that file is missing
    // or has no support address.
    EXPECT_NO_THROW(Settings::load(Settings::defaultPath()).string("links/support_email"));
}

TEST(Settings, AFileThatCannotBeReadIsRefusedWithItsReason) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.json");
    // 1e999 is well-formed JSON but beyond a double, whose largest value is near 1.8e308, so it
    // gets a reason of its own. The byte ff cannot occur in UTF-8 text.
    const struct {
        const char* name;
        std::string text; // empty: the file is not written
        const char* reason;
    } cases[] = {
        {"huge.json", R"({"ads": {"fill_rate": 1e999}})", "number overflow"},
        {"negative.json", R"({"ads": {"load_seconds": -1e999}})", "number overflow"},
        {"bytes.json", "{\"links\": \"\xff\"}", "is not valid JSON"},
        {"cut.json", R"({"links": {"store_page": "https://a)", "is not valid JSON"},
        {"array.json", "[1, 2]", "must hold a JSON object"},
        {"folder.json", "", "is a folder, not a file"},
        {"missing.json", "", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty()) dir.write(c.name, c.text);
        try {
            Settings::load(dir / c.name);
            ADD_FAILURE() << "loaded";
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace drovix::test
