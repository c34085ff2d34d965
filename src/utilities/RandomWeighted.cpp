#include "utilities/RandomWeighted.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace TeskUtilities {

namespace {
// A table may exceed 1 by this much and still be taken (rounding of hand-written shares).
constexpr double kTableSlack = 0.001;

// Where in a run of `count` equal shares of `share` each the running total first reaches `target`.
int64_t IndexInRun(double target, double share, int64_t count) {
  const double steps = std::ceil(target / share) - 1.0;
  return static_cast<int64_t>(std::clamp(steps, 0.0, static_cast<double>(count - 1)));
}
}  // namespace

int RandomWeighted::PickRandom(int min, int max, std::span<const WeightedNumber> weightTable) {
  if (max < min) {
    platform::Log::Error("Minimum value is greater than maximum value!");
    return -1;
  }
  double sum = 0.0;
  for (const WeightedNumber& entry : weightTable) sum += entry.percentage;
  if (1.0 - sum < -kTableSlack) {
    platform::Log::Error("The used weight table is greater than 1!");
    return -1;
  }
  // The numbers of the range the table names, ascending, each once. A main-thread scratch list: draws in a frame
  // allocate nothing once it has grown.
  static std::vector<WeightedNumber> named;
  named.clear();
  double namedSum = 0.0;
  for (const WeightedNumber& entry : weightTable) {
    if (entry.number < min || entry.number > max || ContainsNumber(named, entry.number)) continue;
    named.emplace_back(entry.number, GetWeight(weightTable, entry.number));
    namedSum += named.back().percentage;
  }
  std::sort(named.begin(), named.end(), [](const WeightedNumber& a, const WeightedNumber& b) { return a.number < b.number; });
  const int64_t unnamed = static_cast<int64_t>(max) - min + 1 - static_cast<int64_t>(named.size());
  // A table that fills the range leaves no share to spread, and the draw follows the table alone.
  const double rest = unnamed > 0 ? std::max(0.0, 1.0 - namedSum) / static_cast<double>(unnamed) : 0.0;
  // The draw is in [0, 1] whatever the table adds up to: what a table short of 1 leaves goes to the last number.
  const double v = static_cast<double>(platform::Random::Value());

  // The candidates in ascending order: runs of unnamed numbers of `rest` each between the named ones.
  double running = 0.0;
  int64_t next = min;
  const auto inRun = [&](int64_t end) -> std::optional<int> {
    const int64_t count = end - next;
    if (count <= 0) return std::nullopt;
    if (rest > 0.0 && running + rest * static_cast<double>(count) >= v) {
      return static_cast<int>(next + IndexInRun(v - running, rest, count));
    }
    running += rest * static_cast<double>(count);
    return std::nullopt;
  };
  for (const WeightedNumber& entry : named) {
    if (const std::optional<int> found = inRun(entry.number)) return *found;
    running += entry.percentage;
    if (running >= v) return entry.number;
    next = static_cast<int64_t>(entry.number) + 1;
  }
  if (const std::optional<int> found = inRun(static_cast<int64_t>(max) + 1)) return *found;
  return max;
}

bool RandomWeighted::ContainsNumber(std::span<const WeightedNumber> weightedNumbers, int num) {
  return std::any_of(weightedNumbers.begin(), weightedNumbers.end(),
                     [num](const WeightedNumber& entry) { return entry.number == num; });
}

float RandomWeighted::GetWeight(std::span<const WeightedNumber> weightedNumbers, int num) {
  for (const WeightedNumber& entry : weightedNumbers) {
    if (entry.number == num) return entry.percentage;
  }
  return 0.0f;
}

}  // namespace TeskUtilities
