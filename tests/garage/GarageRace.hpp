#pragma once

#include "support/SessionFixture.hpp"

namespace drovix::test {

// Level 1 with the player's car as the garage left it: the save is made before "Scene 1" loads, as Next
// and Restart bring the level back.
inline void raceLevelOne(SessionFixture& f, const std::function<void(Store&)>& garage) {
    f.start(
        [&](Store& s) {
            s.setInt("CLevel", 1);
            garage(s);
        },
        "Garage");
    f.session->runtime().loadScene("Scene 1");
    f.frames(3);
}

} // namespace drovix::test
