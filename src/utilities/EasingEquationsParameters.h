#pragma once
// The tuning of the parametric easing curves, one shared record per curve family, set by the data.
#include <memory>

#include "platform/core/AnimationCurve.h"
#include "platform/data/Serializer.h"

namespace TeskUtilities {

struct CustomParameters {
  static void Describe(platform::RecordBuilder<CustomParameters>& r);
  platform::AnimationCurve Curve;
};

struct EaseInOutParameters {
  explicit EaseInOutParameters(int easingPower = 2) : EasingPower(easingPower) {}
  static void Describe(platform::RecordBuilder<EaseInOutParameters>& r);
  int EasingPower;
};

struct EaseInOutBackParameters {
  explicit EaseInOutBackParameters(float backPower = 1.5f) : BackPower(backPower) {}
  static void Describe(platform::RecordBuilder<EaseInOutBackParameters>& r);
  float BackPower;
};

struct EaseInOutElasticParameters {
  explicit EaseInOutElasticParameters(float elasticityPower = 0.5f) : ElasticityPower(elasticityPower) {}
  static void Describe(platform::RecordBuilder<EaseInOutElasticParameters>& r);
  float ElasticityPower;
};

// Records are shared, not copied: an edit made through one owner is seen by every owner of that record.
// Reading from data writes into the records already held; copying a component gives the copy its own.
struct EasingEquationsParameters {
  EasingEquationsParameters();
  explicit EasingEquationsParameters(std::shared_ptr<CustomParameters> custom);
  explicit EasingEquationsParameters(std::shared_ptr<EaseInOutParameters> easeInOut);
  explicit EasingEquationsParameters(std::shared_ptr<EaseInOutBackParameters> easeInOutBack);
  explicit EasingEquationsParameters(std::shared_ptr<EaseInOutElasticParameters> easeInOutElastic);
  EasingEquationsParameters(std::shared_ptr<CustomParameters> custom, std::shared_ptr<EaseInOutParameters> easeInOut,
                            std::shared_ptr<EaseInOutBackParameters> easeInOutBack,
                            std::shared_ptr<EaseInOutElasticParameters> easeInOutElastic);
  static void Describe(platform::RecordBuilder<EasingEquationsParameters>& r);

  std::shared_ptr<CustomParameters> Custom;
  std::shared_ptr<EaseInOutParameters> EaseInOut;
  std::shared_ptr<EaseInOutBackParameters> EaseInOutBack;
  std::shared_ptr<EaseInOutElasticParameters> EaseInOutElastic;
};

}  // namespace TeskUtilities
