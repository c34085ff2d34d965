#pragma once
// The values a number field takes, both ends included: stated in its type's description, so a reader of the
// data sees it, and checked when a file is loaded.
#include <limits>
#include <string>

namespace platform {

struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();

  static constexpr FieldRange AtLeast(double low) { return {low, std::numeric_limits<double>::infinity()}; }
  // Not a number is in no range.
  bool Holds(double value) const { return value >= min && value <= max; }
  // "from 0.1 to 60", "of at least 0".
  std::string Text() const;
};

}  // namespace platform
