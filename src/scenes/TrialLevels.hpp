#pragma once

#include "scenes/RaceLevel.hpp"
#include "scenes/RacePanels.hpp"

#include <string>

namespace drovix {

class Challenge4;
class Challenge5;
class Challenge10;
class UiKit;

// The elimination levels' clock on their own `Timer` (in the race's world, which the clock switches
// off at its end), its stage countdown on the race screen, the stage banner and the board it writes.
// Returns the clock's object, where the score tally goes.
GameObject& addEliminationClock(Scene& scene, UiKit& ui, Challenge4& c, const RaceLevel& race,
                                const EndPanel& end);

// A count of the trials under the place box, a caption over it: the checkpoints passed, the fence hits.
// Returns the panel; the count is its text named `count`.
GameObject& addTrialCounter(UiKit& ui, GameObject& parent, const std::string& panel, const std::string& count,
                            const std::string& caption, const std::string& initial, Vec4 colour, bool active);

// The checkpoint trial's countdown on the race clock's panel (`Timer`, which the finish switches off),
// and its five gates round the lap, each live only once the one before it is passed.
void addCheckpointTrial(Scene& scene, UiKit& ui, Challenge5& c, const RaceLevel& race, const EndPanel& end);

// The time trial's countdown and lap time on the race clock's panel (`Timer`, which the finish switches
// off), and the red and white fence along both road edges under `HitBoundayON`, every piece counting hits.
void addTimeTrial(Scene& scene, UiKit& ui, Challenge10& c, const RaceLevel& race, const EndPanel& end);

} // namespace drovix
