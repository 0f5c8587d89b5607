#include "platform/store/Store.hpp"
#include "support/Run.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace drovix {
namespace {

constexpr int keyCount = 400;
constexpr int writesPerFrame = 250;

// The same frame always makes the same writes, and every value carries its frame's number, so a frame that
// landed only in part cannot look like the state after any whole frame.
template <class Target> void runFrame(Target& target, int frame) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(frame));
    target.setInt("frame", frame);
    for (int write = 0; write < writesPerFrame; ++write) {
        const std::string key = "k" + std::to_string(rng() % keyCount);
        switch (rng() % 8) {
        case 0:
            target.remove(key);
            break;
        case 1:
        case 2:
            target.setInt(key, frame * 1000 + write);
            break;
        case 3:
        case 4:
            target.setFloat(key, static_cast<float>(frame) + static_cast<float>(write) / 256.0f);
            break;
        default:
            target.setString(key, std::string(rng() % 1500, static_cast<char>('a' + frame % 26)) +
                                      std::to_string(frame));
        }
    }
}

struct Model {
    std::map<std::string, Store::Value> values;
    void setInt(const std::string& key, std::int32_t value) { values[key] = value; }
    void setFloat(const std::string& key, float value) { values[key] = value; }
    void setString(const std::string& key, std::string value) { values[key] = std::move(value); }
    void remove(const std::string& key) { values.erase(key); }
};

// Runs frames on from the saved one, reporting each frame once its flush has returned; never returns.
[[noreturn]] void runChild(const std::filesystem::path& file, int report) {
    Store store(file, [](const std::string&) { _exit(3); });
    for (int frame = store.getInt("frame") + 1;; ++frame) {
        runFrame(store, frame);
        store.flush();
        if (store.pendingChanges() != 0) _exit(4);
        if (write(report, &frame, sizeof frame) != sizeof frame) _exit(5);
    }
}

// The last frame number the child wrote before it died, or `previous` if it reported none.
int lastReported(int pipe, int previous) {
    int frame = previous;
    int next = 0;
    while (read(pipe, &next, sizeof next) == sizeof next)
        frame = next;
    return frame;
}

std::string firstDifference(const Store& store, const Model& model) {
    for (int n = -1; n < keyCount; ++n) {
        const std::string key = n < 0 ? "frame" : "k" + std::to_string(n);
        const auto expected = model.values.find(key);
        const Store::Value* actual = store.find(key);
        if ((expected == model.values.end()) != (actual == nullptr) ||
            (actual && *actual != expected->second))
            return key;
    }
    return {};
}

TEST(StoreCrashTest, KillingTheWriterAtAnyMomentKeepsEveryFlushedFrameWhole) {
    test::TempDir dir;
    const auto file = dir.path / "save.db";
    std::mt19937 rng(20260101);
    Model model;
    int savedFrame = 0;
    int landedInFlight = 0;

    for (int run = 0; run < 40; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runChild(file, fds[1]);
        }
        close(fds[1]);
        // A few whole frames first, however fast this build writes, then the kill at any moment after.
        int reportedBeforeKill = savedFrame;
        for (auto frames = rng() % 16 + 1; frames > 0; --frames)
            if (read(fds[0], &reportedBeforeKill, sizeof reportedBeforeKill) != sizeof reportedBeforeKill) break;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
        const int reported = lastReported(fds[0], reportedBeforeKill);
        close(fds[0]);

        std::vector<std::string> warnings;
        Store store(file, [&](const std::string& message) { warnings.push_back(message); });
        ASSERT_TRUE(warnings.empty()) << warnings.front();
        const int stored = store.getInt("frame");
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "run " << run << ": frame " << reported << " was reported flushed, the file holds frame "
            << stored;
        while (savedFrame < stored)
            runFrame(model, ++savedFrame);
        ASSERT_EQ(firstDifference(store, model), "") << "run " << run << ", frame " << stored;
        landedInFlight += stored == reported + 1;
    }
    // Sanity: the runs got far enough to mean something.
    EXPECT_GT(savedFrame, 200);
    RecordProperty("frames", savedFrame);
    RecordProperty("landedInFlight", landedInFlight);
}

} // namespace
} // namespace drovix
