#pragma once
// Draws a whole number of a range in which some numbers have fixed probabilities and the others share what is left.
#include <span>

#include "utilities/WeightedNumber.h"

namespace TeskUtilities {

class RandomWeighted {
 public:
  // A number of [min, max], both included; -1 (logged) when max < min or the table adds up to more than 1.
  // Entries outside the range, and later entries naming a number again, take no share of the range.
  static int PickRandom(int min, int max, std::span<const WeightedNumber> weightTable);

 private:
  static bool ContainsNumber(std::span<const WeightedNumber> weightedNumbers, int num);
  // The first entry's; 0 when none names the number.
  static float GetWeight(std::span<const WeightedNumber> weightedNumbers, int num);
};

}  // namespace TeskUtilities
