#pragma once
// One entry of a weight table for RandomWeighted: a number and its probability.
#include "platform/data/Serializer.h"

namespace TeskUtilities {

struct WeightedNumber {
  WeightedNumber() = default;
  WeightedNumber(int num, float percen) : number(num), percentage(percen) {}

  static void Describe(platform::RecordBuilder<WeightedNumber>& r) {
    r.Field("number", &WeightedNumber::number).Field("percentage", &WeightedNumber::percentage, {0, 1});
  }

  int number = 0;
  /// The probability, 0..1 (not a percentage, whatever the name says).
  float percentage = 0.0f;
};

}  // namespace TeskUtilities
