#include "generator/Bands.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace generator {
namespace {

constexpr int kTiers = 4;
constexpr int kLevelsInAGroup = 5;
constexpr double kNoEnd = std::numeric_limits<double>::infinity();
// The tier of each group of five shipped levels.
constexpr Tier kTierOfGroup[] = {Tier::Easy, Tier::Medium, Tier::Medium, Tier::Hard, Tier::Hard, Tier::Expert};

using Unit = Band::Unit;

// The shipped levels' figures as `pathblast-generate --bands` measured them (seed 1, 48 random attempts a level), the
// bands' one source: the README's levels table lists the same. Levels won by killing, by the random attempts that
// win of 48; the bonus levels by the runners a minute random attempts let through.
constexpr int kWinsOf48[][2] = {{1, 24},  {2, 26},  {3, 26},  {4, 12},  {6, 26},  {7, 35},  {8, 25},  {9, 9},
                                {10, 6},  {11, 21}, {12, 10}, {13, 24}, {14, 22}, {16, 7},  {17, 6},  {18, 11},
                                {19, 3},  {20, 0},  {21, 7},  {22, 3},  {23, 3},  {24, 4},  {26, 0},  {27, 0},
                                {28, 5},  {29, 2},  {30, 0}};
constexpr std::pair<int, double> kRunnersThroughAMinute[] = {{5, 27.4}, {15, 32.6}, {25, 60.8}};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

}  // namespace

Tier Bands::TierOf(int level) {
  const int group = std::clamp((level - 1) / kLevelsInAGroup, 0, static_cast<int>(std::size(kTierOfGroup)) - 1);
  return kTierOfGroup[group];
}

Bands::Table Bands::Derive(const std::vector<Figure>& figures, Unit unit, std::string& problem) {
  std::array<std::vector<double>, kTiers> byTier;
  for (const Figure& figure : figures) byTier[static_cast<size_t>(TierOf(figure.level))].push_back(figure.figure);
  std::vector<int> present;
  std::array<double, kTiers> centres{};
  for (int tier = 0; tier < kTiers; ++tier) {
    if (byTier[tier].empty()) continue;
    centres[tier] = Median(byTier[tier]);
    present.push_back(tier);
  }
  problem.clear();
  Table table;
  if (present.size() < 2) {
    problem = "fewer than two tiers have a shipped level";
    return table;
  }
  // A share falls from easy to expert; runners let through rise.
  const bool falling = centres[present.front()] >= centres[present.back()];
  for (size_t i = 1; i < present.size(); ++i) {
    const bool ordered = falling ? centres[present[i]] < centres[present[i - 1]]
                                 : centres[present[i]] > centres[present[i - 1]];
    if (!ordered || present[i] != present[i - 1] + 1) problem = "the tiers' median figures do not move one way";
  }
  // edges[i] parts tier i-1 from tier i; edges[0] and edges[kTiers] are the figure's own ends.
  std::array<double, kTiers + 1> edges{};
  edges[0] = falling ? (unit == Unit::Share ? 1.0 : kNoEnd) : 0.0;
  edges[kTiers] = falling ? 0.0 : kNoEnd;
  for (size_t i = 1; i < present.size(); ++i) edges[present[i]] = (centres[present[i - 1]] + centres[present[i]]) / 2.0;
  // A tier at an end without a level of its own lies beyond its neighbour, as far past its centre as its other edge.
  const int first = present.front();
  const int last = present.back();
  if (first > 0) edges[first] = std::max(0.0, 2.0 * centres[first] - edges[first + 1]);
  if (last + 1 < kTiers) edges[last + 1] = std::max(0.0, 2.0 * centres[last] - edges[last]);
  for (int tier = 0; tier < kTiers; ++tier) {
    // The edge nearer easy belongs to this tier when the figure falls (its upper one) ... and when it rises (its
    // lower one), so either way a figure on an edge counts for the easier tier.
    const double a = edges[tier];
    const double b = edges[tier + 1];
    table[tier] = falling ? Band{b, a, true, tier == 0, unit} : Band{a, b, tier == 0, true, unit};
  }
  return table;
}

const std::vector<Bands::Figure>& Bands::Shipped(LevelKind kind) {
  static const std::vector<Figure> killing = [] {
    std::vector<Figure> figures;
    for (const auto& [level, wins] : kWinsOf48) figures.push_back({level, wins / 48.0});
    return figures;
  }();
  static const std::vector<Figure> bonus = [] {
    std::vector<Figure> figures;
    for (const auto& [level, rate] : kRunnersThroughAMinute) figures.push_back({level, rate});
    return figures;
  }();
  return kind == LevelKind::Bonus ? bonus : killing;
}

Band Bands::Of(LevelKind kind, Tier tier) {
  static const auto derive = [](LevelKind family) {
    std::string problem;
    return Derive(Shipped(family), UnitOf(family), problem);
  };
  static const Table killing = derive(LevelKind::Strokes);
  static const Table bonus = derive(LevelKind::Bonus);
  return (kind == LevelKind::Bonus ? bonus : killing)[static_cast<size_t>(tier)];
}

}  // namespace generator
