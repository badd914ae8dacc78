#include "player/graphics/random_sequence.h"

#include <gtest/gtest.h>

#include <array>

namespace kobri {
namespace {

TEST(RandomSequence, SingleValuesInTheUnitIntervalSpreadEvenly) {
    RandomSequence seq;
    std::array<int, 20> bins{};
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = NextRandom(seq);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ++bins[static_cast<size_t>(v * 20)];
    }
    // 10000 expected per bin; a broken generator (stuck bits, a short
    // cycle) lands far outside 5 %.
    for (int n : bins) {
        EXPECT_GT(n, 9500);
        EXPECT_LT(n, 10500);
    }
}

TEST(RandomSequence, StartsFromTheSameStateAndTheStateIsAValue) {
    RandomSequence a, b;
    for (int i = 0; i < 5; ++i) NextRandom(a);
    RandomSequence saved = a;  // a snapshot goes on where the original goes on
    for (int i = 0; i < 5; ++i) NextRandom(b);
    for (int i = 0; i < 100; ++i) {
        const float next = NextRandom(a);
        EXPECT_EQ(NextRandom(saved), next);
        EXPECT_EQ(NextRandom(b), next);
    }
}

}  // namespace
}  // namespace kobri
