#pragma once

#include "platform/core/Runtime.hpp"

#include <functional>
#include <set>
#include <string>

namespace drovix {

// Which keys are held, by name ("Escape", "Up", "Space", "A"); the window and the automation feed it.
class Keyboard : public System {
public:
    void set(const std::string& key, bool down) {
        if (down) {
            held_.insert(key);
        } else {
            held_.erase(key);
        }
    }
    bool held(const std::string& key) const { return held_.count(key) != 0 && !(suspended && suspended()); }

    // Something above the game (a full-screen ad card) that keeps the keys from it while it is up.
    std::function<bool()> suspended;

private:
    std::set<std::string, std::less<>> held_;
};

} // namespace drovix
