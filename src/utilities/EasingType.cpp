/*
 * Describes the curve choice and its tuning bundle as two fields.
 */
#include "utilities/EasingType.h"

namespace TeskUtilities {

void EasingType::Describe(platform::RecordBuilder<EasingType>& r) {
  r.Field("Easing", &EasingType::Easing).Field("Parameters", &EasingType::Parameters);
}

}  // namespace TeskUtilities
