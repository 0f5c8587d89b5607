#pragma once

namespace drovix {

class Scene;

// "Proving Ground": a 1.9 km test track with the player's car and four opponents on the grid, for
// tuning, benchmarks and free driving. The opponents drive from the start.
void buildProvingGround(Scene& scene);

} // namespace drovix
