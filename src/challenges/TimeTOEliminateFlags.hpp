#pragma once

namespace drovix {

// Shared by every elimination timer, kept across scene loads: `Check_Update` asks the timer for its end
// sequence (after a win, or when the position calculators knock the player out).
struct TimeTOEliminateFlags {
    bool Check_Update = false;
};

} // namespace drovix
