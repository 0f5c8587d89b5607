#pragma once

#include "platform/core/Math.hpp"

#include <functional>
#include <string>

namespace drovix {

class Session;
class Window;

// The game in a web page: the browser calls the frame at its display's pace, the save file is copied
// to the browser's storage behind each frame that wrote it (web/pre.js), and the page may run automation
// lines through drovix_command (README). Never returns; the page runs until its tab closes.
struct BrowserLoop {
    std::function<void()> frame;
    std::function<Vec2(Vec2)> toWindow; // a canvas point in window coordinates
    Window& window;
};
[[noreturn]] void runInBrowser(Session& session, BrowserLoop loop);

} // namespace drovix
