#pragma once

#include "app/Script.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/Window.hpp"

#include <string>
#include <vector>

namespace drovix {

class Session;

// The window app: the window, its fonts and devices around a session, running the same frame as the
// headless runner with rendering in phase 6. Opening it throws WindowError or FontError with a
// message for the player.
class Desktop {
  public:
    explicit Desktop(const WindowOptions& options);

    // Until the run is over (the game quits, the window closes, a stop signal); with a script, until
    // the script ends (its status).
    int play(Session& session);
    int runScript(Session& session, const std::string& origin, std::vector<ScriptLine> lines,
                  float frameTime);

    Window& window() { return window_; }

  private:
    Window window_;
    FontAtlas font_;
};

// "1280x800" as a window size; false when it is not two positive whole numbers.
bool parseWindowSize(const std::string& text, WindowOptions& out);
// "0,0,0,88" as the safe area's insets (left, top, right, bottom); false unless four numbers from 0.
bool parseSafeArea(const std::string& text, WindowOptions& out);

} // namespace drovix
