#pragma once

#include "app/Script.hpp"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace drovix {

class Session;

// Runs an automation script against a session. Exit status: 0 when the script ran to its end or the
// run is over (Session::over), 1 when an expectation failed or a named object was missing, 2 for a bad line
// (found before anything runs).
class Automation {
  public:
    struct Hooks {
        std::function<void()> frame;                        // one frame of the app's loop
        std::function<bool(const std::string&)> screenshot; // window mode only
    };

    Automation(Session& session, std::vector<ScriptLine> lines, float frameTime, Hooks hooks);

    // Lines that need a system this build or mode lacks; each is a message naming the line.
    std::vector<std::string> unavailable(const std::string& origin) const;
    int run();
    const std::string& failure() const { return failure_; }

  private:
    void execute(const ScriptLine& line);
    void expect(const ScriptLine& line);
    void compareSaved(const std::string& key, const std::string& op, double n);
    bool logged(const std::vector<std::string>& words) const;
    void pointer(const ScriptLine& line);
    void probe(const std::string& name);
    void fail(const ScriptLine& line, const std::string& why);

    Session& session_;
    std::vector<ScriptLine> lines_;
    float frameTime_;
    Hooks hooks_;
    std::string failure_;
};

} // namespace drovix
