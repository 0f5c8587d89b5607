#pragma once

#include <map>
#include <set>
#include <string>

namespace drovix {

class Keyboard;

// Keys that several sources can hold at once (the keyboard, a gamepad's trigger and stick): a key is
// down while any source holds it, so a source that goes away (an unplugged gamepad) releases only
// what it held.
class HeldKeys {
  public:
    explicit HeldKeys(Keyboard& keyboard) : keyboard_(keyboard) {}

    void hold(const std::string& key, const std::string& source, bool down);
    // Lets go of everything held by sources whose name starts with `prefix` ("" = every source).
    void release(const std::string& prefix);

  private:
    Keyboard& keyboard_;
    std::map<std::string, std::set<std::string>> holders_;
};

} // namespace drovix
