#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/level/board/BoardManager.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

// A scripted play of level 1; the board after each turn must hash as recorded. A change here means
// the physics, the turn cycle or the level changed: check the play still makes sense, then record
// the new hashes (the test prints them).
TEST(GoldenPlayTest, LevelOneScriptedPlayHashesAsRecorded) {
    const float angles[] = {90.f, 60.f, 120.f, 30.f, 150.f, 75.f, 105.f, 45.f, 135.f, 85.f};
    const std::vector<std::uint64_t> recorded = {
        0x715e33bc2db745e8ull,
        0x1d7383bc169a28daull,
        0x65cd48a70bac81cfull,
        0xba8eb992751a9facull,
    };
    testing_support::BoardSimulator sim(false, 1);
    ASSERT_TRUE(sim.Load(1));
    std::vector<std::uint64_t> hashes;
    for (float angle : angles) {
        if (!sim.Fire(angle)) {
            break;
        }
        ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
        hashes.push_back(sim.BoardHash());
    }
    if (hashes != recorded) {
        for (auto h : hashes) {
            std::printf("        0x%016llxull,\n", static_cast<unsigned long long>(h));
        }
    }
    EXPECT_EQ(hashes, recorded);
    EXPECT_TRUE(sim.Won());
}

TEST(GoldenPlayTest, TheSamePlayRepeatsExactly) {
    auto play = [] {
        testing_support::BoardSimulator sim(false, 3);
        EXPECT_TRUE(sim.Load(12));
        std::vector<std::uint64_t> hashes;
        for (float angle : {80.f, 20.f, 160.f}) {
            sim.Fire(angle);
            sim.RunUntilTurnEnds();
            hashes.push_back(sim.BoardHash());
        }
        return hashes;
    };
    EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace game
