#include "utilities/EasingEquationsParameters.h"

#include <utility>

namespace TeskUtilities {

EasingEquationsParameters::EasingEquationsParameters()
    : EasingEquationsParameters(std::make_shared<CustomParameters>()) {}

EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<CustomParameters> custom)
    : EasingEquationsParameters(std::move(custom), std::make_shared<EaseInOutParameters>(),
                                std::make_shared<EaseInOutBackParameters>(),
                                std::make_shared<EaseInOutElasticParameters>()) {}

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

EasingEquationsParameters::EasingEquationsParameters(std::shared_ptr<CustomParameters> custom,
                                                     std::shared_ptr<EaseInOutParameters> easeInOut,
                                                     std::shared_ptr<EaseInOutBackParameters> easeInOutBack,
                                                     std::shared_ptr<EaseInOutElasticParameters> easeInOutElastic)
    : Custom(std::move(custom)),
      EaseInOut(std::move(easeInOut)),
      EaseInOutBack(std::move(easeInOutBack)),
      EaseInOutElastic(std::move(easeInOutElastic)) {}

}  // namespace TeskUtilities
