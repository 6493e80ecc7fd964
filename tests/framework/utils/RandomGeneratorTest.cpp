/*
 * Pins down how a seeded generator turns its draws into numbers, weighted choices, shuffles and
 * picked elements, and how the static statistics classes repeat a sequence after reseeding. Many
 * tests keep a twin, a second generator with the same seed that makes the plain draw itself, so
 * the expected result can be worked out from that draw. This holds only while both make the same
 * draws in the same order. A method that starts to draw more or fewer numbers therefore fails
 * here, even if its results still look random.
 */
#include "game/framework/utils/RandomGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/framework/utils/GameplayStatistics.h"
#include "game/framework/utils/Statistics.h"

namespace game {
namespace {

TEST(RandomGeneratorTest, EqualSeedsGiveEqualSequencesOfMixedCalls) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    RandomGenerator other(1235);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        // Kept in a variable because it is compared twice, and a second call would be another
        // draw.
        const int na = a.Next(1000);
        EXPECT_EQ(na, b.Next(1000));
        EXPECT_EQ(a.NextFloat(-3.f, 7.f), b.NextFloat(-3.f, 7.f));
        EXPECT_EQ(a.NextBool(), b.NextBool());
        EXPECT_EQ(a.ChooseWithChance(std::vector<int>{3, 1, 6}),
                  b.ChooseWithChance(std::vector<int>{3, 1, 6}));
        // The generator with the other seed makes the same calls as the first two, so a difference
        // can come only from the seed. One differing draw in 200 is enough.
        differs |= na != other.Next(1000);
        other.NextFloat(-3.f, 7.f);
        other.NextBool();
        other.ChooseWithChance(std::vector<int>{3, 1, 6});
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGeneratorTest, DrawsStayInTheirRanges) {
    RandomGenerator r(7);
    // A bound of 0 is accepted and gives 0, while a negative one throws.
    EXPECT_EQ(r.Next(0), 0);
    for (int i = 0; i < 10000; ++i) {
        EXPECT_EQ(r.Next(1), 0);
        const int n = r.Next(5);
        EXPECT_TRUE(n >= 0 && n < 5) << n;
        const float f = r.NextFloat();
        EXPECT_TRUE(f >= 0.f && f < 1.f) << f;
        const float g = r.NextFloat(2.f, 4.f);
        // The forms with bounds may reach their upper limit, unlike NextFloat() without arguments,
        // which must stay below 1.
        EXPECT_TRUE(g >= 2.f && g <= 4.f) << g;
        const float h = r.NextFloat(20.f);
        EXPECT_TRUE(h >= 0.f && h <= 20.f) << h;
    }
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
}

TEST(RandomGeneratorTest, FrequenciesFollowTheWeights) {
    RandomGenerator r(42);
    const std::vector<int> weights = {1, 2, 7};
    std::vector<int> counts(3, 0);
    int trues = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(r.ChooseWithChance(weights))];
        trues += r.NextBool() ? 1 : 0;
    }
    // The weights add up to 10, so the shares are 1/10, 2/10 and 7/10. With 100000 draws the
    // standard deviation of a share is at most about 0.0016, which leaves the 0.01 tolerance ample
    // room.
    EXPECT_NEAR(counts[0] / double(kDraws), 0.1, 0.01);
    EXPECT_NEAR(counts[1] / double(kDraws), 0.2, 0.01);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.7, 0.01);
    EXPECT_NEAR(trues / double(kDraws), 0.5, 0.01);
}

// Each case maps the draw r = Next(total) to the index that owns it. A twin generator with the same
// seed tells which r the chooser is about to draw.
struct WeightCase {
    const char* name;
    std::vector<int> weights;
    int total;  // -1: computed from the weights
    // Entry r names the index that draw r must give, so the list needs exactly as many entries as
    // the total.
    std::vector<int> ownerOfDraw;
};

TEST(RandomGeneratorTest, WeightedIndexGoesToTheOwnerOfTheDraw) {
    // For weights 1, 0, 3 the total is 4: draw 0 belongs to index 0 and draws 1 to 3 to index 2.
    // With 2, 2 and a total of 10, draws 4 to 9 lie past the sum and go to the last index. With 2,
    // 2, 2 and a total of 3, draw 2 belongs to index 1 and index 2 is never reached. A zero total
    // draws 0, which no weight covers, so the last index is chosen.
    const std::vector<WeightCase> cases = {
        {"zero weight never chosen", {1, 0, 3}, -1, {0, 2, 2, 2}},
        {"nobody owns zero total", {0, 0}, -1, {1}},
        {"surplus goes to the last", {2, 2}, 10, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"short total cuts later ones", {2, 2, 2}, 3, {0, 0, 1}},
        {"one weight", {5}, -1, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        RandomGenerator chooser(99);
        RandomGenerator twin(99);
        const int total = c.total < 0 ? std::accumulate(c.weights.begin(), c.weights.end(), 0) : c.total;
        std::set<int> drawsSeen;
        for (int i = 0; i < 400; ++i) {
            const int r = twin.Next(total);
            drawsSeen.insert(r);
            // Without a total the chooser adds up the weights itself, so the table exercises both
            // overloads.
            const int chosen = c.total < 0 ? chooser.ChooseWithChance(c.weights)
                                           : chooser.ChooseWithChance(c.weights, c.total);
            ASSERT_EQ(chosen, c.ownerOfDraw.at(static_cast<std::size_t>(r))) << c.name << ", r=" << r;
        }
        // A row whose draw never came up would pass unchecked, so the set must hold as many draws
        // as the table has entries.
        EXPECT_EQ(drawsSeen.size(), c.ownerOfDraw.size()) << c.name << ": not every draw was tried";
    }
}

TEST(RandomGeneratorTest, EmptyWeightListGivesMinusOneEverywhere) {
    RandomGenerator r(1);
    const std::vector<int> none;
    EXPECT_EQ(r.ChooseWithChance(none), -1);
    // An empty list gives -1 even when a positive total is passed, whereas a negative total
    // throws.
    EXPECT_EQ(r.ChooseWithChance(none, 10), -1);
    EXPECT_EQ(Statistics::ChooseWithChance(none), -1);
    EXPECT_EQ(GameplayStatistics::ChooseWithChance(none), -1);
    EXPECT_THROW(r.ChooseWithChance(std::vector<int>{1, 2}, -1), std::invalid_argument);
}

TEST(RandomGeneratorTest, WeightedKeyWalksFromTheSmallestWeight) {
    // B is listed first but has the larger weight, so A owns the draws below 1 and B the rest.
    const std::map<std::string, float> weights = {{"B", 3.f}, {"A", 1.f}};
    RandomGenerator chooser(5);
    RandomGenerator twin(5);
    int as = 0;
    for (int i = 0; i < 2000; ++i) {
        // The weights add up to 4, so the twin draws up to 4 and A should win a quarter of the
        // time.
        const float r = twin.NextFloat(4.f);
        const std::string chosen = chooser.ChooseWithChance(weights);
        EXPECT_EQ(chosen, r < 1.f ? "A" : "B") << "r=" << r;
        as += chosen == "A";
    }
    EXPECT_NEAR(as / 2000.0, 0.25, 0.04);

    // A total above the sum leaves the surplus to the largest weight.
    RandomGenerator surplus(5);
    for (int i = 0; i < 200; ++i) {
        // The weights add up to 1 against a total of 100, so nearly every draw lies past the sum
        // and must go to key 2.
        EXPECT_NE(surplus.ChooseWithChance(std::map<int, float>{{1, 0.f}, {2, 1.f}}, 100.f), 1);
    }
    // A key has no spare value that could mean "none", as -1 does for an index, so an empty map
    // throws.
    EXPECT_THROW(chooser.ChooseWithChance(std::map<int, float>{}), std::invalid_argument);
}

TEST(RandomGeneratorTest, ShuffleListDrawsOncePerPosition) {
    RandomGenerator r(3);
    RandomGenerator twin(3);
    std::vector<int> one = {9};
    r.ShuffleList(one);  // draws nothing
    EXPECT_EQ(one, std::vector<int>{9});
    // The next draws agree only if both generators have made the same number of draws so far,
    // which shows that the shuffle above used none.
    EXPECT_EQ(r.Next(1000000), twin.Next(1000000));

    std::vector<int> two = {1, 2};
    r.ShuffleList(two);  // draws Next(2) once
    const int k = twin.Next(2);
    // One draw settles the order of two elements: 1 leaves them as they are and 0 swaps them.
    EXPECT_EQ(two, k == 1 ? std::vector<int>({1, 2}) : std::vector<int>({2, 1}));
    EXPECT_EQ(r.Next(1000000), twin.Next(1000000));

    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    auto shuffled = many;
    r.ShuffleList(shuffled);
    EXPECT_NE(shuffled, many);
    // No element may be lost or doubled, whatever the order.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), many.begin()));
}

TEST(RandomGeneratorTest, ShuffleKeepsParallelArraysAligned) {
    RandomGenerator r(11);
    // Each value in the second array is ten times its partner in the first, so a pair that came
    // apart shows at once. The ninth element has no partner.
    std::vector<std::vector<int>> arrays = {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 10, 20, 30, 40, 50, 60, 70, 99}};
    r.Shuffle(arrays);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(arrays[1][i], arrays[0][i] * 10);
    }
    EXPECT_EQ(arrays[1][8], 99);  // beyond the first array's length nothing moves

    std::vector<std::vector<int>> shortSecond = {{1, 2, 3}, {1, 2}};
    // A later array shorter than the first is refused before anything moves, so both arrays must
    // still be intact afterwards.
    EXPECT_THROW(r.Shuffle(shortSecond), std::invalid_argument);
    EXPECT_EQ(shortSecond, (std::vector<std::vector<int>>{{1, 2, 3}, {1, 2}}));
    std::vector<std::vector<int>> none;
    EXPECT_THROW(r.Shuffle(none), std::invalid_argument);
}

TEST(RandomGeneratorTest, ShuffleWithOrderAppliesTheSameOrderToEveryArray) {
    RandomGenerator r;
    std::vector<std::vector<std::string>> arrays = {{"a", "b", "c"}, {"x", "y", "z"}};
    // The entry at position i names the old index to take from: 2, 0, 1 turns a, b, c into c, a,
    // b.
    r.ShuffleWithOrder(arrays, {2, 0, 1});
    EXPECT_EQ(arrays, (std::vector<std::vector<std::string>>{{"c", "a", "b"}, {"z", "x", "y"}}));

    const auto before = arrays;
    // Refused are an order of the wrong length, an index past the end and a negative one. The
    // check comes before the first move, so the arrays stay as they were.
    EXPECT_THROW(r.ShuffleWithOrder(arrays, {0, 1}), std::invalid_argument);
    EXPECT_THROW(r.ShuffleWithOrder(arrays, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(r.ShuffleWithOrder(arrays, {0, -1, 2}), std::invalid_argument);
    EXPECT_EQ(arrays, before);
}

TEST(RandomGeneratorTest, RandomElementTakesTheElementAtTheDraw) {
    RandomGenerator r(8);
    RandomGenerator twin(8);
    const std::vector<std::string> clips = {"a", "b", "c", "d"};
    const int array[] = {10, 20, 30};
    for (int i = 0; i < 50; ++i) {
        // The vector and the plain array draw from the same stream, so the twin has to ask for 4
        // and then 3 in the same order.
        EXPECT_EQ(r.RandomElement(clips), clips[static_cast<std::size_t>(twin.Next(4))]);
        EXPECT_EQ(r.RandomElement(array), array[twin.Next(3)]);
    }
    std::vector<int> empty;
    EXPECT_THROW(r.RandomElement(empty), std::out_of_range);
}

TEST(RandomGeneratorTest, UniqueIdsAreThirtyTwoLowercaseHexDigits) {
    const std::regex hex("^[0-9a-f]{32}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // Alternates between the two entry points and puts the ids into one set, so they must not
        // repeat across the two either.
        const std::string id = i % 2 ? Statistics::GenerateUniqueID() : RandomGenerator::GenerateUniqueID();
        EXPECT_TRUE(std::regex_match(id, hex)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(GameplayStatisticsTest, ReseedingRepeatsTheDraws) {
    GameplayStatistics::ResetRandomSeed(2024);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(GameplayStatistics::Next(100));
    }
    std::vector<int> list = {1, 2, 3, 4, 5, 6};
    // Comes after twenty draws from the same shared generator, so it matches the later shuffle
    // only if those draws left the same state.
    GameplayStatistics::ShuffleList(list);

    GameplayStatistics::ResetRandomSeed(2024);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) {
        second.push_back(GameplayStatistics::Next(100));
    }
    std::vector<int> again = {1, 2, 3, 4, 5, 6};
    GameplayStatistics::ShuffleList(again);
    EXPECT_EQ(first, second);
    EXPECT_EQ(list, again);

    // Reseeding from the generator itself is also repeatable from a known seed.
    GameplayStatistics::ResetRandomSeed(7);
    GameplayStatistics::ResetRandomSeed();
    // The wide range makes it very unlikely that two unrelated seeds would agree by chance.
    const int a = GameplayStatistics::Next(1 << 30);
    GameplayStatistics::ResetRandomSeed(7);
    GameplayStatistics::ResetRandomSeed();
    EXPECT_EQ(GameplayStatistics::Next(1 << 30), a);
}

}  // namespace
}  // namespace game
