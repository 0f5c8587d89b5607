/*
 * Runs the drovix program headless on scripts of ad commands and judges it by exit status, printed
 * output and event log. One test plays a session without ad ids and counts the messages, so a
 * warning repeated at each attempt would fail. The other feeds in one malformed command at a time
 * and expects status 2. Both keep their files in a temporary folder and the save in memory.
 */
#include "support/Run.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Matches may overlap, since the search resumes one character after the last hit: "aa" is found
// twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(AdsCommandLine, WithoutAdIdsTheGameRunsWithTheAdsOffAndSaysSoOnce) {
    TempDir dir;
    // The links are filled in because a missing one, such as links/developer_page, ends the run
    // with status 1 before the ads matter.
    const auto settings = dir.write("settings.json", R"({"links": {
        "store_page": "https://a.example", "developer_page": "https://b.example", "privacy_page": "https://c.example",
        "rating_page": "https://d.example", "support_email": "e@example.org"}})");
    // Through the menu into the garage and back to the loading scene: the manager and the offers try
    // the networks several times.
    const auto script =
        dir.write("s.txt", "ads video ready\nads interstitial ready\nwait 0.3\ntap Garage\nwait 0.3\n"
                           "tap Free_Cash\nframes 1\ntap FiveStarButton\ntap StaticAd_Button\nwait 0.5\n"
                           "expect active AdnotAvailable\nexpect absent Coins\n");
    const RunResult r =
        runDrovix("--headless --save :memory: --settings '" + settings.string() + "' --script '" +
                  script.string() + "' --events '" + (dir / "e.jsonl").string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(occurrences(r.output, "has no key \"ads/app_id\"; the ads are off"), 1) << r.output;
    // Counting the bare prefix leaves room for the ads message alone; a second message under it
    // fails here.
    EXPECT_EQ(occurrences(r.output, "drovix:"), 1) << r.output;
    const std::string events = readFile(dir / "e.jsonl");
    EXPECT_EQ(occurrences(events, "\"type\":\"ad_error\""), occurrences(events, "empty")) << events;
    EXPECT_EQ(occurrences(events, "\"result\":\"shown\""), 0) << events;
}

TEST(AdsCommandLine, AdCommandsAreCheckedBeforeAnythingRuns) {
    TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"ads video later\n", "expected ready or unready or result, not \"later\""},
        {"ads video result maybe\n", "expected finished or skipped or failed, not \"maybe\""},
        {"ads video result\n", "\"result\" needs more arguments"},
        {"ads video ready now\n", "too many arguments"},
        {"ads interstitial loads\n", "expected ready or unready"},
        {"ads banner ready\n", "expected loads or fails"},
        {"ads popup ready\n", "expected video or interstitial or banner"},
    };
    for (const auto& [text, message] : cases) {
        const auto file = dir.write("case.txt", std::string("wait 0.1\n") + text);
        const RunResult r = runDrovix("--headless --save :memory: --script '" + file.string() + "'");
        EXPECT_EQ(r.status, 2) << text << r.output;
        EXPECT_NE(r.output.find(":2: "), std::string::npos) << text << r.output;
        EXPECT_NE(r.output.find(message), std::string::npos) << text << r.output;
    }
}

} // namespace
} // namespace drovix::test
