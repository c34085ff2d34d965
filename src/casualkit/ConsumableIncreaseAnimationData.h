/*
 * Holds the settings a gain animation reads: how many icons, where they appear, their timing,
 * easing, scales and sounds. Instances are passed around by shared pointer: each consumable owns a
 * default one, and the manager uses it when a caller supplies none. Runs receive a pointer to
 * const, so they can't alter the settings, but an edit made through another pointer can reach runs
 * already under way.
 */
#pragma once
// Look and timing of the icons that show a consumable's gain, set by the data.
#include <array>
#include <string_view>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/data/Serializer.h"
#include "utilities/EasingType.h"
#include "utilities/SFXAudioClip.h"

namespace TeskCasualGameKit {

enum class HideStartBehaviour : int { AfterSelfShow = 0, AfterAllShow = 1 };
// Names stand at the position of their enumerator's value, so a new enumerator needs its name at
// the same place.
constexpr auto EnumNames(HideStartBehaviour) {
  return std::to_array<std::string_view>({"AfterSelfShow", "AfterAllShow"});
}

struct ConsumableIncreaseAnimationData {
  // Declaring a constructor stops this from being an aggregate, so callers set fields one by one
  // after construction.
  ConsumableIncreaseAnimationData();

  static void Describe(platform::RecordBuilder<ConsumableIncreaseAnimationData>& r);

  int VisualsPer100Units = 10;
  int MinimumVisualUnits = 1;
  int MaximumVisualUnits = 0;  // 0 for no maximum
  float ShowingAnimationStartDelay = 0.0f;
  // In the canvas's world coordinates; none centres the units on the canvas.
  std::optional<glm::vec2> ShowingUnitsCustomPosition;
  glm::vec3 ShowingUnitsScale{1.0f};
  float ShowingSignleUnitDuration = 0.75f;
  float ShowingUnitsInterval = 0.07f;
  float ShowingUnitsRadiusPercentage = 0.2f;
  TeskUtilities::EasingType ShowEasingType;
  HideStartBehaviour UnitsHideStartBehaviour = HideStartBehaviour::AfterSelfShow;
  float HidingUnitsDelay = 0.0f;
  float HidingUnitsInterval = 0.07f;
  bool MoveToBar = true;
  glm::vec3 ReachBarUnitsScale{1.0f};
  float HidingUnitsMovementDuration = 0.5f;
  float HidingSignleUnitDuration = 0.0f;
  TeskUtilities::EasingType MoveEasingType;
  TeskUtilities::EasingType HideEasingType;
  platform::Color BarInreasingColor{0.992f, 0.843f, 0.023f, 1.0f};
  // The single value fills x, y and z alike.
  glm::vec3 BarUnitIconIncreaseScale{1.2f};
  TeskUtilities::SFXAudioClip SingleUnitShowAC;
  TeskUtilities::SFXAudioClip SingleUnitMoveAC;
  TeskUtilities::SFXAudioClip SingleUnitHideAC;
  int SingleUnitSoundSkips = 1;
  TeskUtilities::SFXAudioClip GroupShowAC;
  TeskUtilities::SFXAudioClip GroupMoveAC;
  TeskUtilities::SFXAudioClip GroupHideAC;
};

}  // namespace TeskCasualGameKit
