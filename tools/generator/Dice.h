#pragma once
// The composer's source of chance: a counter-based mix of 64 bits (SplitMix64) turned into numbers by arithmetic of
// its own, not by the standard library's distributions, whose results differ between library builds. So a seed
// composes the same level on every machine and in the browser's build.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace generator {

class Dice {
 public:
  // Seeded from several numbers at once: each changes the whole sequence.
  explicit Dice(std::initializer_list<uint64_t> seeds);
  // A number for a text, the same everywhere (FNV-1a).
  static uint64_t Of(std::string_view text);

  uint64_t Next();
  // From `low` up to `high`, rounded to a multiple of `step` (0: not rounded; else 1 or a unit's whole part).
  double Between(double low, double high, double step = 0.0);
  // A whole number from `low` to `high`, both included.
  int Whole(int low, int high);
  bool Chance(double probability);
  // An index drawn with the given weights (none of them negative, not all zero).
  size_t Weighted(const std::vector<double>& weights);

 private:
  double Unit();  // from 0 up to 1, 53 bits

  uint64_t myState = 0;
};

}  // namespace generator
