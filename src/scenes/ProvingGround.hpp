#pragma once

namespace drovix {

class Scene;
class TrackBuilder;

// "Proving Ground": a 1.9 km test track with the player's car and four opponents on the grid, for
// tuning, benchmarks and free driving. The opponents drive from the start.
void buildProvingGround(Scene& scene);

// The Proving Ground's track, as its scene builds it.
const TrackBuilder& provingGroundTrack();

} // namespace drovix
