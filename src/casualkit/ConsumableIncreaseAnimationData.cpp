#include "casualkit/ConsumableIncreaseAnimationData.h"

#include <memory>

namespace TeskCasualGameKit {

namespace {
using TeskUtilities::EasingEquationsParameters;
using TeskUtilities::FloatRange;
using TeskUtilities::MotionType;

TeskUtilities::SFXAudioClip SilentClip(float minVolume, float maxVolume) {
  return {nullptr, FloatRange(minVolume, maxVolume), FloatRange(0.8f, 1.2f)};
}
}  // namespace

ConsumableIncreaseAnimationData::ConsumableIncreaseAnimationData()
    : ShowEasingType(MotionType::EaseOutElastic,
                     std::make_shared<EasingEquationsParameters>(
                         std::make_shared<TeskUtilities::EaseInOutElasticParameters>(0.4f))),
      MoveEasingType(MotionType::EaseInBack,
                     std::make_shared<EasingEquationsParameters>(
                         std::make_shared<TeskUtilities::EaseInOutBackParameters>(0.9f))),
      HideEasingType(MotionType::EaseOut, std::make_shared<EasingEquationsParameters>()),
      SingleUnitShowAC(SilentClip(0.5f, 0.6f)),
      SingleUnitMoveAC(SilentClip(0.5f, 0.6f)),
      SingleUnitHideAC(SilentClip(0.5f, 0.6f)),
      GroupShowAC(SilentClip(0.8f, 1.0f)),
      GroupMoveAC(SilentClip(0.8f, 1.0f)),
      GroupHideAC(SilentClip(0.8f, 1.0f)) {}

void ConsumableIncreaseAnimationData::Describe(platform::RecordBuilder<ConsumableIncreaseAnimationData>& r) {
  using D = ConsumableIncreaseAnimationData;
  r.Field("VisualsPer100Units", &D::VisualsPer100Units)
      .Field("MinimumVisualUnits", &D::MinimumVisualUnits)
      .Field("MaximumVisualUnits", &D::MaximumVisualUnits)
      .Field("ShowingAnimationStartDelay", &D::ShowingAnimationStartDelay)
      .Field("ShowingUnitsCustomPosition", &D::ShowingUnitsCustomPosition)
      .Field("ShowingUnitsScale", &D::ShowingUnitsScale)
      .Field("ShowingSignleUnitDuration", &D::ShowingSignleUnitDuration)
      .Field("ShowingUnitsInterval", &D::ShowingUnitsInterval)
      .Field("ShowingUnitsRadiusPercentage", &D::ShowingUnitsRadiusPercentage)
      .Field("ShowEasingType", &D::ShowEasingType)
      .Field("UnitsHideStartBehaviour", &D::UnitsHideStartBehaviour)
      .Field("HidingUnitsDelay", &D::HidingUnitsDelay)
      .Field("HidingUnitsInterval", &D::HidingUnitsInterval)
      .Field("MoveToBar", &D::MoveToBar)
      .Field("ReachBarUnitsScale", &D::ReachBarUnitsScale)
      .Field("HidingUnitsMovementDuration", &D::HidingUnitsMovementDuration)
      .Field("HidingSignleUnitDuration", &D::HidingSignleUnitDuration)
      .Field("MoveEasingType", &D::MoveEasingType)
      .Field("HideEasingType", &D::HideEasingType)
      .Field("BarInreasingColor", &D::BarInreasingColor)
      .Field("BarUnitIconIncreaseScale", &D::BarUnitIconIncreaseScale)
      .Field("SingleUnitShowAC", &D::SingleUnitShowAC)
      .Field("SingleUnitMoveAC", &D::SingleUnitMoveAC)
      .Field("SingleUnitHideAC", &D::SingleUnitHideAC)
      .Field("SingleUnitSoundSkips", &D::SingleUnitSoundSkips)
      .Field("GroupShowAC", &D::GroupShowAC)
      .Field("GroupMoveAC", &D::GroupMoveAC)
      .Field("GroupHideAC", &D::GroupHideAC);
}

}  // namespace TeskCasualGameKit
