#include "platform/physics/PairSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>

namespace platform {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// Against a plain set of the step before, over many steps of pairs that come, stay and go, bodies going among
// them (their ids never come back): enough pairs to grow the table and enough turnover to fill it with free slots
// that must be reused.
TEST(PairSet, KnowsWhichPairsTouchedInTheStepBefore) {
  PairSet pairs;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> id(1, 120);
  std::set<Pair> before;
  std::set<std::uint32_t> erased;
  const auto touch = [&](const Pair& pair) {
    const bool touchedBefore = before.contains(pair);
    ASSERT_EQ(pairs.Touch(pair.first, pair.second), touchedBefore) << pair.first << "-" << pair.second;
    ASSERT_EQ(pairs.Touch(pair.first, pair.second), touchedBefore) << "a second manifold of the pair";
  };
  for (int step = 0; step < 400; ++step) {
    pairs.NextStep();
    std::set<Pair> now;
    // Most of a heap's contacts last: two in three of the step before's pairs touch again.
    int kept = 0;
    for (const Pair& pair : before) {
      if (kept++ % 3 == 2) continue;
      touch(pair);
      now.insert(pair);
    }
    const int fresh = step < 200 ? 40 + step * 2 : 440 - step;  // the heap grows, then settles
    for (int i = 0; i < fresh; ++i) {
      Pair pair{id(random), id(random)};
      if (pair.first >= pair.second || erased.contains(pair.first) || erased.contains(pair.second)) continue;
      if (now.contains(pair)) continue;
      touch(pair);
      now.insert(pair);
    }
    before = std::move(now);
    if (step % 50 == 49) {
      const std::uint32_t gone = id(random);
      erased.insert(gone);
      std::erase_if(before, [gone](const Pair& pair) { return pair.first == gone || pair.second == gone; });
    }
  }
}

TEST(PairSet, APairThatPartedForAStepIsNewAgain) {
  PairSet pairs;
  pairs.NextStep();
  EXPECT_FALSE(pairs.Touch(1, 2));
  pairs.NextStep();
  EXPECT_TRUE(pairs.Touch(1, 2));
  pairs.NextStep();  // apart
  pairs.NextStep();
  EXPECT_FALSE(pairs.Touch(1, 2));
}

}  // namespace
}  // namespace platform
