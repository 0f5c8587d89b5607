#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drovix::test {
namespace {

using Trace = std::vector<std::string>;

// Notes at its end how many saved changes are still waiting to be written.
class Leaving : public System {
  public:
    Leaving(Trace& trace, const Store& store, std::string name)
        : trace_(trace), store_(store), name_(std::move(name)) {}
    ~Leaving() override { trace_.push_back(name_ + " waits for " + std::to_string(store_.pendingChanges())); }

  private:
    Trace& trace_;
    const Store& store_;
    std::string name_;
};

class SavesOnDestroy : public Component {
  public:
    explicit SavesOnDestroy(Trace& trace) : trace_(trace) {}
    void onDestroy() override {
        trace_.push_back("object waits for " + std::to_string(store().pendingChanges()));
        store().setInt("Left", 1);
    }

  private:
    Trace& trace_;
};

// A system may use an older one up to its end (the sound card writes into Audio), so they go newest
// first; and a change made after the last frame is saved before anything goes, what the objects save
// on their way out before the systems go.
TEST(Teardown, SavesFirstThenObjectsGoThenSystemsNewestFirst) {
    Trace trace;
    {
        Session session{SessionOptions{}};
        session.runtime().addSystem<Leaving>(trace, session.store(), "older");
        session.runtime().addSystem<Leaving>(trace, session.store(), "newer");
        session.runtime().scene().create("Saver").add<SavesOnDestroy>(trace);
        session.frame(1.0f / 60.0f);
        session.store().setInt("Coins", 42); // as a script's last line does
    }
    EXPECT_EQ(trace, (Trace{"object waits for 0", "newer waits for 0", "older waits for 0"}));
}

} // namespace
} // namespace drovix::test
