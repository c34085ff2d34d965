#pragma once
// A curve choice and its tuning as one field of a component that data sets.
#include <memory>
#include <utility>

#include "platform/data/Serializer.h"
#include "utilities/EasingEquationsParameters.h"
#include "utilities/MotionEquations.h"

namespace TeskUtilities {

struct EasingType {
  EasingType() = default;
  EasingType(MotionType easing, std::shared_ptr<EasingEquationsParameters> parameters)
      : Easing(easing), Parameters(std::move(parameters)) {}
  static void Describe(platform::RecordBuilder<EasingType>& r);

  MotionType Easing = MotionType::EaseIn;
  std::shared_ptr<EasingEquationsParameters> Parameters = std::make_shared<EasingEquationsParameters>();
};

}  // namespace TeskUtilities
