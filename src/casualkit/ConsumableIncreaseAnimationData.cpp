/*
 * Builds the default easings and sound entries of a gain animation and describes its settings to
 * the record builder by name. The constructor sets just the members that need built objects; the
 * plain numbers take their defaults from the header. A setting added to the struct also needs its
 * own entry in Describe, because nothing there is picked up on its own.
 */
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

// Each easing gets a parameters object of its own, so tuning one leaves the others alone. The
// group clips start louder (0.8 to 1.0) than the single-unit ones (0.5 to 0.6).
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

// The strings are separate from the member names and keep the same spelling,
// ShowingSignleUnitDuration included. Renaming a member does not change its string, and changing a
// string changes the name the field is described under.
void ConsumableIncreaseAnimationData::Describe(platform::RecordBuilder<ConsumableIncreaseAnimationData>& r) {
  using D = ConsumableIncreaseAnimationData;
  // The pair in braces is the field's lower and upper bound. Every such range includes zero, so
  // code that divides by a duration or an interval has to handle zero itself.
  r.Field("VisualsPer100Units", &D::VisualsPer100Units, {0, 10000})
      .Field("MinimumVisualUnits", &D::MinimumVisualUnits, {0, 1000})
      .Field("MaximumVisualUnits", &D::MaximumVisualUnits, {0, 1000})
      .Field("ShowingAnimationStartDelay", &D::ShowingAnimationStartDelay, {0, 60})
      .Field("ShowingUnitsCustomPosition", &D::ShowingUnitsCustomPosition)
      .Field("ShowingUnitsScale", &D::ShowingUnitsScale, {0, 100})
      .Field("ShowingSignleUnitDuration", &D::ShowingSignleUnitDuration, {0, 60})
      .Field("ShowingUnitsInterval", &D::ShowingUnitsInterval, {0, 60})
      .Field("ShowingUnitsRadiusPercentage", &D::ShowingUnitsRadiusPercentage, {0, 10})
      .Field("ShowEasingType", &D::ShowEasingType)
      .Field("UnitsHideStartBehaviour", &D::UnitsHideStartBehaviour)
      .Field("HidingUnitsDelay", &D::HidingUnitsDelay, {0, 60})
      .Field("HidingUnitsInterval", &D::HidingUnitsInterval, {0, 60})
      .Field("MoveToBar", &D::MoveToBar)
      .Field("ReachBarUnitsScale", &D::ReachBarUnitsScale, {0, 100})
      .Field("HidingUnitsMovementDuration", &D::HidingUnitsMovementDuration, {0, 60})
      .Field("HidingSignleUnitDuration", &D::HidingSignleUnitDuration, {0, 60})
      .Field("MoveEasingType", &D::MoveEasingType)
      .Field("HideEasingType", &D::HideEasingType)
      .Field("BarInreasingColor", &D::BarInreasingColor)
      .Field("BarUnitIconIncreaseScale", &D::BarUnitIconIncreaseScale, {0, 100})
      .Field("SingleUnitShowAC", &D::SingleUnitShowAC)
      .Field("SingleUnitMoveAC", &D::SingleUnitMoveAC)
      .Field("SingleUnitHideAC", &D::SingleUnitHideAC)
      .Field("SingleUnitSoundSkips", &D::SingleUnitSoundSkips, {0, 1000})
      .Field("GroupShowAC", &D::GroupShowAC)
      .Field("GroupMoveAC", &D::GroupMoveAC)
      .Field("GroupHideAC", &D::GroupHideAC);
}

}  // namespace TeskCasualGameKit
