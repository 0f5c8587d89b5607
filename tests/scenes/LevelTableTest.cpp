#include "scenes/LevelTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace drovix::test {
namespace {

// Each kind of level is harder each time it comes back: its fastest opponent is no slower (a rival in
// the player's own car is as fast as the player), its best cornerer takes bends no gentler, and a drift
// race asks for more points.
TEST(LevelTable, EachKindOfLevelGetsHarderThroughTheCampaign) {
    struct Hardest {
        int level;
        float topSpeed, cornering;
        int drift;
    };
    std::map<LevelKind, Hardest> last;
    for (int n = 1; n <= 15; ++n) {
        const LevelRow& row = levelRow(n);
        Hardest now{n, 0.0f, 0.0f, row.requiredDrift};
        for (const OpponentRow& o : row.opponents) {
            now.topSpeed = std::max(now.topSpeed, o.topSpeed);
            now.cornering = std::max(now.cornering, o.cornering);
        }
        if (const auto before = last.find(row.kind); before != last.end()) {
            const Hardest& was = before->second;
            SCOPED_TRACE(testing::Message() << "level " << n << " after level " << was.level);
            if (!row.sameCarAsPlayer && !levelRow(was.level).sameCarAsPlayer) {
                EXPECT_GE(now.topSpeed, was.topSpeed);
            }
            EXPECT_GE(now.cornering, was.cornering);
            EXPECT_GE(now.drift, was.drift);
        }
        last[row.kind] = now;
    }
}

} // namespace
} // namespace drovix::test
