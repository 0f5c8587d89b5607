#pragma once

namespace drovix {

// The drift feed: what the player's car tells the game's drift scorer, a component implementing this.
class DriftScorer {
  public:
    // Every physics step: the rear-right wheel slides (StartDrfit) or does not (StopDrift).
    virtual void StartDrfit() = 0;
    virtual void StopDrift() = 0;
    // Every frame, before the car reads its inputs: its drifting flag and speed in km/h.
    virtual void feedDrift(bool drifting, float speedKmh) = 0;
    // The car's body started (true) or stopped (false) touching an object tagged "border".
    virtual void feedBorderContact(bool touching) = 0;

  protected:
    ~DriftScorer() = default;
};

} // namespace drovix
