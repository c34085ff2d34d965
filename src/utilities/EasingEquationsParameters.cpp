/*
 * Builds the bundle of easing records and describes its fields to the serializer. The shorter
 * constructors all end in the four-argument one, allocating a default record for each curve family
 * the caller did not supply. Code that reads a family's tuning can therefore rely on a record
 * being there, unless a null pointer was passed in for it.
 */
#include "utilities/EasingEquationsParameters.h"

#include <utility>

namespace TeskUtilities {

// Goes through the Custom overload, so all four records are new and shared with no other bundle.
EasingEquationsParameters::EasingEquationsParameters()
    : EasingEquationsParameters(std::make_shared<CustomParameters>()) {}

// The caller's record is kept, not copied, and a null pointer stays null instead of becoming a
// default.
EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<CustomParameters> custom)
    : EasingEquationsParameters(std::move(custom), std::make_shared<EaseInOutParameters>(),
                                std::make_shared<EaseInOutBackParameters>(),
                                std::make_shared<EaseInOutElasticParameters>()) {}

// The pointer's type alone picks the overload, so a bare nullptr as the single argument is
// ambiguous and does not compile.
EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<EaseInOutParameters> easeInOut)
    : EasingEquationsParameters(std::make_shared<CustomParameters>(), std::move(easeInOut),
                                std::make_shared<EaseInOutBackParameters>(),
                                std::make_shared<EaseInOutElasticParameters>()) {}

EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<EaseInOutBackParameters> easeInOutBack)
    : EasingEquationsParameters(std::make_shared<CustomParameters>(), std::make_shared<EaseInOutParameters>(),
                                std::move(easeInOutBack), std::make_shared<EaseInOutElasticParameters>()) {}

EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<EaseInOutElasticParameters> easeInOutElastic)
    : EasingEquationsParameters(std::make_shared<CustomParameters>(), std::make_shared<EaseInOutParameters>(),
                                std::make_shared<EaseInOutBackParameters>(), std::move(easeInOutElastic)) {}

// Stores the four pointers as given, without a null check. Moving the by-value parameters hands
// over the caller's share without touching the reference counts again.
EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<CustomParameters> custom,
                                                     std::shared_ptr<EaseInOutParameters> easeInOut,
                                                     std::shared_ptr<EaseInOutBackParameters> easeInOutBack,
                                                     std::shared_ptr<EaseInOutElasticParameters> easeInOutElastic)
    : Custom(std::move(custom)),
      EaseInOut(std::move(easeInOut)),
      EaseInOutBack(std::move(easeInOutBack)),
      EaseInOutElastic(std::move(easeInOutElastic)) {}

void EasingEquationsParameters::Describe(platform::RecordBuilder<EasingEquationsParameters>& r) {
  using P = EasingEquationsParameters;
  // Each field is a pointer to a record that has its own Describe below.
  r.Field("Custom", &P::Custom)
      .Field("EaseInOut", &P::EaseInOut)
      .Field("EaseInOutBack", &P::EaseInOutBack)
      .Field("EaseInOutElastic", &P::EaseInOutElastic);
}

void CustomParameters::Describe(platform::RecordBuilder<CustomParameters>& r) {
  r.Field("Curve", &CustomParameters::Curve);
}

void EaseInOutParameters::Describe(platform::RecordBuilder<EaseInOutParameters>& r) {
  // The bounds are 1 to 64, and the constructor's default of 2 lies within them.
  r.Field("EasingPower", &EaseInOutParameters::EasingPower, {1, 64});
}

void EaseInOutBackParameters::Describe(platform::RecordBuilder<EaseInOutBackParameters>& r) {
  // Zero is allowed here, unlike for EasingPower.
  r.Field("BackPower", &EaseInOutBackParameters::BackPower, {0, 100});
}

void EaseInOutElasticParameters::Describe(platform::RecordBuilder<EaseInOutElasticParameters>& r) {
  r.Field("ElasticityPower", &EaseInOutElasticParameters::ElasticityPower, {0, 100});
}

}  // namespace TeskUtilities
