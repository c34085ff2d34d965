/*
 * Declares the selectable curve types, their names as text, and the functions that compute them. A
 * caller either calls a curve directly or passes a MotionType with its parameters to GetEaseFloat.
 */
#pragma once
// Stateless easing curves that turn a linear progress into an eased one; none clamps its progress.
#include <array>
#include <string_view>
#include "platform/core/AnimationCurve.h"
#include "utilities/EasingEquationsParameters.h"

namespace TeskUtilities {

// A new type needs an entry here, a name at the same position in EnumNames and a case in
// GetEaseFloat, which otherwise returns 0 for it.
enum class MotionType : int {
  Custom = 0,
  Linear = 1,
  EaseIn = 2,
  EaseOut = 3,
  EaseInOut = 4,
  EaseInBack = 5,
  EaseOutBack = 6,
  EaseInOutBack = 7,
  EaseInElastic = 8,
  EaseOutElastic = 9,
  EaseInOutElastic = 10,
  EaseInBounce = 11,
  EaseOutBounce = 12,
  EaseInOutBounce = 13,
};
// Names stand in enumerator order from 0 without gaps, so index 8 is "EaseInElastic", whose value
// is 8. The unnamed parameter only selects the overload.
constexpr auto EnumNames(MotionType) {
  return std::to_array<std::string_view>({"Custom", "Linear", "EaseIn", "EaseOut", "EaseInOut", "EaseInBack",
                                          "EaseOutBack", "EaseInOutBack", "EaseInElastic", "EaseOutElastic",
                                          "EaseInOutElastic", "EaseInBounce", "EaseOutBounce", "EaseInOutBounce"});
}

class MotionEquations {
 public:
  static float Custom(float t, const platform::AnimationCurve& curve);
  static float Linear(float t);
  static float EaseIn(float t, int power);
  static float EaseOut(float t, int power);
  static float EaseInOut(float t, int power);
  static float EaseInBack(float t, float magnitude);
  static float EaseOutBack(float t, float magnitude);
  static float EaseInOutBack(float t, float magnitude);
  // For the three elastic curves a larger magnitude below 1 shortens the period, giving more
  // swings.
  static float EaseInElastic(float t, float magnitude);
  static float EaseOutElastic(float t, float magnitude);
  static float EaseInOutElastic(float t, float magnitude);
  static float EaseInBounce(float t);
  static float EaseOutBounce(float t);
  static float EaseInOutBounce(float t);
  // Reads only the record of the chosen curve's family; 0 for a type outside the enumeration.
  static float GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters);
};

}  // namespace TeskUtilities
