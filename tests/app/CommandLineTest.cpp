#include "support/Run.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

const std::string kScripts = std::string(DROVIX_SOURCE_DIR) + "/scripts/";

// Every example script of the repository runs to its end.
TEST(ExampleScripts, AllPass) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts)) {
        if (entry.path().extension() != ".txt") continue;
        ++count;
        const RunResult r = runDrovix("--headless --save :memory: --script '" + entry.path().string() + "'");
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.output;
    }
    EXPECT_GT(count, 0);
}

// The same script with the same seed gives the same log, byte for byte: menus, and a race with its
// physics, opponents and autopilot.
TEST(Runs, RepeatByteForByte) {
    TempDir dir;
    const auto race = dir.write("race.txt", "autopilot on\nwait 25\nprobe Player\nprobe Enemy\nprobe Enemy2\n"
                                            "probe Enemy3\nprobe Enemy4\nkey Space down\nwait 1\nprobe Player\n");
    const struct {
        std::string script, options;
    } runs[] = {{kScripts + "menu-settings.txt", ""}, {race.string(), "--scene 'Proving Ground'"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.script);
        for (const char* name : {"a.jsonl", "b.jsonl"}) {
            const RunResult r = runDrovix("--headless --seed 7 --save '" + (dir / (std::string(name) + ".db")).string() +
                                          "' --script '" + run.script + "' --events '" + (dir / name).string() +
                                          "' " + run.options);
            ASSERT_EQ(r.status, 0) << r.output;
        }
        const std::string a = readFile(dir / "a.jsonl");
        EXPECT_FALSE(a.empty());
        if (!run.options.empty()) {
            EXPECT_NE(a.find("\"probe\""), std::string::npos) << a;
        }
        EXPECT_EQ(a, readFile(dir / "b.jsonl"));
        std::filesystem::remove(dir / "a.jsonl.db");
        std::filesystem::remove(dir / "b.jsonl.db");
    }
}

TEST(CommandLine, ScriptProblemsGiveTheirStatusAndNameTheLine) {
    TempDir dir;
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\nfly away\n", 2, ":2: unknown command \"fly\""},
        {"frames ten\n", 2, "\"ten\" is not a whole number"},
        {"wait -1\n", 2, "is not a number of seconds"},
        {"set Coins int many\n", 2, "\"many\" is not a whole number"},
        {"network wifi\n", 2, "expected none or carrier or local"},
        {"expect text Title \"open\n", 2, "unclosed quote"},
        {"tap Play Now\n", 2, "too many arguments"},
        {"screenshot menu.png\n", 2, "\"screenshot\" is not available without a window"},
        {"wait 0.1\nexpect saved Coins >= x\n", 2, ":2: \"x\" is not a number"},
        {"wait 0.3\ntap Nothing\n", 1, "line 2: no active control named \"Nothing\""},
        {"wait 0.3\nexpect saved Coins 5\n", 1, "line 2: \"Coins\" is absent"},
        {"set Coins int 4\nexpect saved Coins 5\n", 1, "\"Coins\" holds 4 (int)"},
        {"wait 0.3\nexpect text Check_Coins \"7\"\n", 1, "the text is \"0\""},
        {"frames 2\nexpect event quit\n", 1, "no such event"},
    };
    for (const Case& c : cases) {
        const auto file = dir.write("case.txt", c.script);
        const RunResult r = runDrovix("--headless --save :memory: --script '" + file.string() + "'");
        EXPECT_EQ(r.status, c.status) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << r.output;
    }
}

TEST(CommandLine, SettingsProblemsAreNamed) {
    TempDir dir;
    const auto script = dir.write("s.txt", "frames 1\n");
    const std::string run = "--headless --save :memory: --script '" + script.string() + "' --settings ";
    RunResult r = runDrovix(run + "'" + (dir / "missing.json").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("missing.json cannot be opened"), std::string::npos) << r.output;

    const auto noKey = dir.write("nokey.json", R"({"links": {"store_page": "https://a.example"}})");
    r = runDrovix(run + "'" + noKey.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("has no key \"links/developer_page\""), std::string::npos) << r.output;

    const auto broken = dir.write("broken.json", "{ links: ");
    r = runDrovix(run + "'" + broken.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("is not valid JSON"), std::string::npos) << r.output;
}

TEST(CommandLine, WithoutADisplayPointsAtHeadlessMode) {
    const RunResult r = runDrovix("--save :memory:", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(CommandLine, UnknownSceneAndBadOptions) {
    RunResult r = runDrovix("--headless --save :memory: --scene Moon --script /dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("no scene \"Moon\""), std::string::npos) << r.output;
    r = runDrovix("--fps 0 --headless");
    EXPECT_NE(r.status, 0);
    r = runDrovix("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("drovix "), std::string::npos);
}

TEST(CommandLine, QuitEndsTheRunWithSuccessAndSavesTheFrame) {
    TempDir dir;
    const auto script = dir.write("q.txt", "wait 0.3\nset Coins int 42\ntap Exit\nframes 1\ntap Yes\nframes 5\n");
    const auto save = dir / "save.db";
    RunResult r = runDrovix("--headless --save '" + save.string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto check = dir.write("c.txt", "expect saved Coins 42\nexpect saved Volume 1\n");
    r = runDrovix("--headless --save '" + save.string() + "' --script '" + check.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
}

} // namespace
} // namespace drovix::test
