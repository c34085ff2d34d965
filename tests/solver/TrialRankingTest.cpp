// How the search weighs trials, on results made up to need each rule: a beam wider than one shot, misses past the
// far-miss distance that are worth nothing, and a hunt that prefers the most kills soonest.
#include "solver/TrialRanking.h"

#include <gtest/gtest.h>

#include <vector>

namespace solver {
namespace {

TrialResult Trial(int id, float progress, float miss, int kills = 0, int frames = 100) {
  TrialResult result;
  result.id = id;
  result.standing.progress = progress;
  result.standing.alive = 3 - static_cast<int>(progress);
  result.standing.kills = kills;
  result.miss = miss;
  result.frames = frames;
  return result;
}

std::vector<int> Ids(const std::vector<const TrialResult*>& picks) {
  std::vector<int> ids;
  for (const TrialResult* pick : picks) ids.push_back(pick->id);
  return ids;
}

// The best shot may lead nowhere: the beam keeps the best of each standing, then of each miss, up to three.
TEST(TrialRankingTest, TheBeamHoldsThreeDifferentWaysForward) {
  std::vector<TrialResult> results = {Trial(0, 1.0f, 2.0f), Trial(1, 1.0f, 3.0f), Trial(2, 0.0f, 1.0f),
                                      Trial(3, 2.0f, 9.0f), Trial(4, 0.0f, 1.2f)};
  EXPECT_EQ(Ids(TrialRanking::Beam(results)), (std::vector<int>{3, 0, 2})) << "one of each standing, best first";
  results = {Trial(0, 1.0f, 2.0f), Trial(1, 1.0f, 2.2f), Trial(2, 1.0f, 6.0f), Trial(3, 1.0f, 9.0f)};
  EXPECT_EQ(Ids(TrialRanking::Beam(results)), (std::vector<int>{0, 2, 3})) << "then misses apart by more than 0.5";
  results[1].standing.verdict = Standing::Verdict::Won;
  results[2].standing.verdict = Standing::Verdict::Lost;
  EXPECT_EQ(Ids(TrialRanking::Beam(results)), (std::vector<int>{0, 3})) << "a win or a loss is nothing to go on from";
}

// Past 50 units a miss tells nothing: such shots rank alike, in the order they were tried.
TEST(TrialRankingTest, MissesPastTheFarMissDistanceRankAlike) {
  const std::vector<TrialResult> results = {Trial(0, 0.0f, 400.0f), Trial(1, 0.0f, 60.0f), Trial(2, 0.0f, 10.0f)};
  EXPECT_EQ(TrialRanking::Rank(results[0]), TrialRanking::Rank(results[1]));
  EXPECT_EQ(Ids(TrialRanking::Ranked(results)), (std::vector<int>{2, 0, 1}));
}

TEST(TrialRankingTest, TheQuickestKillsTheMostThenTakesTheFewestFrames) {
  std::vector<TrialResult> results = {Trial(0, 0.0f, 0.0f, 2, 300), Trial(1, 0.0f, 0.0f, 3, 500),
                                      Trial(2, 0.0f, 0.0f, 3, 400), Trial(3, 0.0f, 0.0f, 4, 900)};
  results[3].failed = true;
  ASSERT_NE(TrialRanking::Quickest(results), nullptr);
  EXPECT_EQ(TrialRanking::Quickest(results)->id, 2);
  for (TrialResult& result : results) result.failed = true;
  EXPECT_EQ(TrialRanking::Quickest(results), nullptr);
}

}  // namespace
}  // namespace solver
