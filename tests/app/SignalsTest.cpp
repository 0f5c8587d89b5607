#include "support/Run.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <vector>

namespace drovix::test {
namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 60s;

// The binary running in a process of its own, its output in a file.
class Running {
  public:
    Running(const std::vector<std::string>& args, const std::filesystem::path& output) {
        std::vector<char*> argv{const_cast<char*>(DROVIX_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ != 0) return;
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execv(DROVIX_BINARY, argv.data());
        _exit(127);
    }
    ~Running() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Whether `file` came to hold `text` while the process ran.
    bool waitFor(const std::filesystem::path& file, const std::string& text) const {
        for (auto end = std::chrono::steady_clock::now() + kPatience;
             std::chrono::steady_clock::now() < end;) {
            if (readFile(file).find(text) != std::string::npos) return true;
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return false;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // The exit status after the signal; -1 when the process did not exit by itself in time.
    int stop(int signal) {
        kill(pid_, signal);
        for (auto end = std::chrono::steady_clock::now() + kPatience;
             std::chrono::steady_clock::now() < end;) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
};

struct StopCase {
    bool window;
    bool script;
    int signal;
    int status;
};

// Sends the signal once the run is going: after the script's `set` (its probe is in the log), or once the
// menu is up. The run ends at the end of its frame with 128 + the signal, and the save holds what the
// script set (without a script, what an earlier run saved).
void stopsAndSaves(const StopCase& c) {
    SCOPED_TRACE(std::string(c.window ? "window" : "headless") + (c.script ? ", script, " : ", no script, ") +
                 strsignal(c.signal));
    TempDir dir;
    const auto save = dir / "save.db", events = dir / "events.jsonl", output = dir / "output.txt";
    const std::string saveArg = "--save '" + save.string() + "' --script ";
    std::vector<std::string> args{"--save", save.string(), "--events", events.string()};
    if (!c.window) args.push_back("--headless");
    if (c.script) {
        const auto script = dir.write("long.txt", "wait 0.3\nset Coins int 42\nprobe Play\nwait 3600\n");
        args.insert(args.end(), {"--script", script.string()});
    } else {
        const auto earlier = dir.write("earlier.txt", "set Coins int 42\nframes 1\n");
        ASSERT_EQ(runDrovix("--headless " + saveArg + "'" + earlier.string() + "'").status, 0);
    }
    {
        Running run(args, output);
        ASSERT_TRUE(run.waitFor(events, c.script ? "\"probe\"" : "\"Scene 1\"")) << readFile(output);
        EXPECT_EQ(run.stop(c.signal), c.status) << readFile(output);
    }
    EXPECT_NE(readFile(output).find("stopped by SIG"), std::string::npos) << readFile(output);
    const auto check = dir.write("check.txt", "expect saved Coins 42\n");
    const RunResult r = runDrovix("--headless " + saveArg + "'" + check.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Signals, EndAHeadlessRunAtTheEndOfTheFrameAndSave) {
    const StopCase cases[] = {
        {false, true, SIGTERM, 143},
        {false, true, SIGINT, 130},
        {false, true, SIGHUP, 129},
        {false, false, SIGTERM, 143},
    };
    for (const StopCase& c : cases)
        stopsAndSaves(c);
}

TEST(DevicesSignals, EndAWindowedRunAtTheEndOfTheFrameAndSave) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const StopCase cases[] = {
        {true, true, SIGTERM, 143},
        {true, false, SIGINT, 130},
    };
    for (const StopCase& c : cases)
        stopsAndSaves(c);
}

} // namespace
} // namespace drovix::test
