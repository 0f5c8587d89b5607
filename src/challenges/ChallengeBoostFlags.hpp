#pragma once

namespace drovix {

// The start-boost flag `CarBoost` of each challenge controller class, kept across scene loads. A level
// sets its own at entry; the first handbrake release clears them all.
struct ChallengeBoostFlags {
    bool Challenge_1 = false;
    bool Challenge_2 = false;
    bool Challenge3 = false;
    bool Challenge4 = false;
    bool Challenge5 = false;
    bool Challenge6 = false;
    bool Challenge7 = false;
    bool Challenge10 = false;

    void clear() { *this = {}; }
};

} // namespace drovix
