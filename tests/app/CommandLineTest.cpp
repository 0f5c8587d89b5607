/*
 * Starts the drovix program as a player or a build script would and checks the exit status
 * together with a piece of the output. Status 0 means the run succeeded, 2 that the command line
 * or script was refused, and 1 that something failed later, such as an expectation, the settings
 * or the event log. Most tests walk a table of cases, write the needed files into a temporary
 * folder and keep the save in memory; those that need a save on disk place it in that folder. The
 * example scripts of the repository are run as well.
 */
#include "support/Run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace drovix::test {
namespace {

// Ends in a slash because script names are appended to it directly.
const std::string kScripts = std::string(DROVIX_SOURCE_DIR) + "/scripts/";

// The run ended with `status` and said `message`; `what` names the case.
void expectEnd(const RunResult& r, int status, const std::string& message, const std::string& what) {
    EXPECT_EQ(r.status, status) << what << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << what << "\n" << r.output;
}

// Yields names without folder or extension, so "menu-settings.txt" becomes "menu-settings". A
// missing folder throws from the iterator instead of giving an empty list.
std::vector<std::string> exampleScripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // The iterator promises no order, so sorting keeps the order of the tests the same on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Every example script of the repository runs to its end, each a test of its own.
struct ExampleScript : ::testing::TestWithParam<std::string> {};

TEST_P(ExampleScript, RunsToItsEnd) {
    const std::string path = kScripts + GetParam() + ".txt";
    const RunResult r = runDrovix("--headless --save :memory: --script '" + path + "'");
    EXPECT_EQ(r.status, 0) << path << "\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExampleScript, ::testing::ValuesIn(exampleScripts()),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "menu-settings" becomes "menu_settings". Two scripts whose names
                             // differ only in such characters would end up with the same test
                             // name, which GoogleTest rejects.
                             std::string name = param.param;
                             // The cast in the loop is needed because isalnum is undefined for
                             // negative values, which a plain char can hold for bytes above 127.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The same script with the same seed gives the same log, byte for byte: menus, and a race with its
// physics, opponents and autopilot.
TEST(Runs, RepeatByteForByte) {
    TempDir dir;
    // Probes every car after 25 seconds of driving, when small differences in the physics have had
    // time to grow, and the player's once more after a second with Space held.
    const auto race =
        dir.write("race.txt", "autopilot on\nwait 25\nprobe Player\nprobe Enemy\nprobe Enemy2\n"
                              "probe Enemy3\nprobe Enemy4\nkey Space down\nwait 1\nprobe Player\n");
    const struct {
        std::string script, options;
    } runs[] = {{kScripts + "menu-settings.txt", ""}, {race.string(), "--scene 'Proving Ground'"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.script);
        // Each repetition gets a save of its own; with a shared one the second run would start
        // from what the first had stored and could rightly log something else.
        for (const char* name : {"a.jsonl", "b.jsonl"}) {
            const RunResult r = runDrovix(
                "--headless --seed 7 --save '" + (dir / (std::string(name) + ".db")).string() +
                "' --script '" + run.script + "' --events '" + (dir / name).string() + "' " + run.options);
            ASSERT_EQ(r.status, 0) << r.output;
        }
        // Two empty logs would also be equal, so the first is checked for content before the
        // comparison.
        const std::string a = readFile(dir / "a.jsonl");
        EXPECT_FALSE(a.empty());
        // Only the race has options. Its log must contain probes, or the comparison would say
        // nothing about where the cars ended up.
        if (!run.options.empty()) {
            EXPECT_NE(a.find("\"probe\""), std::string::npos) << a;
        }
        EXPECT_EQ(a, readFile(dir / "b.jsonl"));
        // The next script uses the same file names, so without this the race would start from the
        // save of the menu run.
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
        {"wait 0.1\nwait nan\n", 2, ":2: \"nan\" is not a number of seconds"},
        {"set Volume float 1e-40\nslider Volume nan\n", 2, ":2: \"nan\" is not a finite number"},
        {"\xEF\xBB\xBFwait 0.3\nexpect saved Coins 5\n", 1, "line 2: \"Coins\" is absent"},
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
        {"frames 2\nexpect noevent quit\nexpect noevent scene name=Loading\n", 1,
         "line 3: such an event has been logged"},
    };
    for (const Case& c : cases) {
        const auto file = dir.write("case.txt", c.script);
        expectEnd(runDrovix("--headless --save :memory: --script '" + file.string() + "'"), c.status,
                  c.message, c.script);
    }
}

// Names and saved strings are any bytes a script or save file holds; the event log stays valid JSON.
TEST(CommandLine, BadBytesInNamesAndSavedStringsKeepTheEventLogValid) {
    TempDir dir;
    // \xc3 opens a two-byte UTF-8 character that never gets its second byte, and \xff occurs
    // nowhere in UTF-8. Both scripts are readable and fail only while running, hence status 1.
    const char* scripts[] = {"set Name string \"caf\xc3\"\nexpect saved Name cafe\n", "probe \"Car\xff\"\n"};
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        const auto script = dir.write("bytes.txt", text);
        const auto events = dir / "events.jsonl";
        const RunResult r = runDrovix("--headless --save :memory: --script '" + script.string() +
                                      "' --events '" + events.string() + "'");
        EXPECT_EQ(r.status, 1) << r.output;
        std::istringstream lines(readFile(events));
        int failures = 0;
        for (std::string line; std::getline(lines, line);) {
            // The parser throws on text that is not valid UTF-8 as well as on broken JSON, so a
            // raw bad byte copied into the log would fail the test here.
            const auto e = nlohmann::json::parse(line);
            failures += e["type"] == "expect_failed";
        }
        EXPECT_EQ(failures, 1);
    }
}

TEST(CommandLine, SettingsProblemsAreNamed) {
    TempDir dir;
    const auto script = dir.write("s.txt", "frames 1\n");
    // A folder under the name of a settings file exists but cannot be read as one, and it must get
    // a message different from that of a missing file.
    std::filesystem::create_directory(dir / "folder.json");
    // In the second case store_page is present, so the message has to name the next key,
    // developer_page. The script is valid throughout, which leaves the settings as the sole reason
    // for status 1.
    const struct {
        const char* name;
        const char* text; // nullptr: the file is not written
        const char* message;
    } cases[] = {
        {"missing.json", nullptr, "missing.json cannot be opened"},
        {"nokey.json", R"({"links": {"store_page": "https://a.example"}})",
         "has no key \"links/developer_page\""},
        {"broken.json", "{ links: ", "is not valid JSON"},
        {"huge.json", R"({"links": 1e999})", "number overflow"},
        {"folder.json", nullptr, "folder.json is a folder, not a file"},
    };
    for (const auto& c : cases) {
        if (c.text) dir.write(c.name, c.text);
        const RunResult r = runDrovix("--headless --save :memory: --script '" + script.string() +
                                      "' --settings '" + (dir / c.name).string() + "'");
        EXPECT_EQ(r.status, 1) << c.name << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << r.output;
    }
}

// Without a display the game says how to run headless instead of drawing where nobody sees it; a video
// driver asked for by name is the caller's choice.
TEST(CommandLine, WithoutADisplayPointsAtHeadlessMode) {
    TempDir dir;
    const auto script = dir.write("s.txt", "frames 2\n").string();
    // Clears the video driver too, since a value inherited from the machine running the tests
    // would count as a choice by the caller.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    // The timeout ends a run that opens a window after all; the first case has no script to finish
    // it. timeout then returns 124, which matches no expected status. In the last case env clears
    // SDL_VIDEODRIVER first and assigns it afterwards, so the assignment wins.
    const struct {
        std::string env, args;
        int status;
        const char* message;
    } cases[] = {
        {noDisplay + "timeout 60", "--save :memory:", 1,
         "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {noDisplay + "timeout 60", "--save :memory: --script '" + script + "'", 1, "drovix --headless"},
        {noDisplay + "SDL_VIDEODRIVER=offscreen timeout 60", "--save :memory: --script '" + script + "'", 0,
         ""},
    };
    for (const auto& c : cases) {
        expectEnd(runDrovix(c.args, c.env), c.status, c.message, c.env + " " + c.args);
    }
}

// Every value the options refuse is a command-line error (2) with the hint; none falls back to a
// default, the player's own save among them.
TEST(CommandLine, BadOptionsAreCommandLineErrors) {
    TempDir dir;
    // The near misses matter most: a zero width, three numbers instead of four, a negative inset,
    // and a trailing comma after four good numbers. The last two rows are valid requests that
    // print and end with 0.
    const struct {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"--save ''", 2, "--save: must not be empty"},
        {"--scene ''", 2, "--scene: must not be empty"},
        {"--events ''", 2, "--events: must not be empty"},
        {"--settings ''", 2, "--settings: must not be empty"},
        {"--fps 0", 2, "--fps"},
        {"--fps fast", 2, "--fps"},
        {"--seed -1", 2, "--seed"},
        {"--window 0x800", 2, "expected a size like 1280x800"},
        {"--safe-area 0,0,88", 2, "expected four numbers like 0,0,0,88"},
        {"--safe-area 0,-1,0,0", 2, "expected four numbers like 0,0,0,88"},
        {"--safe-area 0,0,0,88,", 2, "expected four numbers like 0,0,0,88"},
        {"--script /nonexistent/s.txt", 2, "--script"},
        {"--speed 3", 2, "--speed"},
        {"extra", 2, "extra"},
        {"--version", 0, "drovix "},
        {"--help", 0, "--headless"},
    };
    for (const auto& c : cases) {
        // Runs that get past the command line end at once; none may touch a real save.
        const RunResult r = runDrovix(std::string("--headless --script /dev/null ") + c.args,
                                      "XDG_DATA_HOME='" + dir.path.string() + "'");
        expectEnd(r, c.status, c.message, c.args);
        if (c.status == 2) {
            EXPECT_NE(r.output.find("--help"), std::string::npos) << c.args << "\n" << r.output;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "drovix/save.db"));

    // Kept out of the table because it is held to the status and the scene's name but not to the
    // --help hint.
    expectEnd(runDrovix("--headless --save :memory: --scene Moon --script /dev/null"), 2, "no scene \"Moon\"",
              "--scene Moon");
}

// A log that cannot be opened stops the run at once; one that stops taking lines is named when it
// does, and the run, which goes on, ends with status 1.
TEST(CommandLine, AnEventLogThatCannotBeWrittenIsNamed) {
    TempDir dir;
    const auto script = dir.write("s.txt", "frames 3\n").string();
    // /dev/full opens normally but fails each write as if the disk were full, while the second
    // path cannot be opened at all. The two ways of failing share the status and the wording.
    for (const std::string& log :
         {std::string("/dev/full"), (dir / "no/such/folder/events.jsonl").string()}) {
        expectEnd(runDrovix("--headless --save :memory: --script '" + script + "' --events '" + log + "'"), 1,
                  "cannot write the event log " + log, log);
    }
}

TEST(CommandLine, QuitEndsTheRunWithSuccessAndSavesTheFrame) {
    TempDir dir;
    const auto script =
        dir.write("q.txt", "wait 0.3\nset Coins int 42\ntap Exit\nframes 1\ntap Yes\nframes 5\n");
    const auto save = dir / "save.db";
    RunResult r = runDrovix("--headless --save '" + save.string() + "' --script '" + script.string() + "'");
    // Stops here on failure, because the second run reads the save that this one leaves behind.
    ASSERT_EQ(r.status, 0) << r.output;
    // A new process reads the file, so 42 can only have come from disk. The scripts never set
    // Volume, so its 1 comes from the game itself.
    const auto check = dir.write("c.txt", "expect saved Coins 42\nexpect saved Volume 1\n");
    r = runDrovix("--headless --save '" + save.string() + "' --script '" + check.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
}

} // namespace
} // namespace drovix::test
