/*
 * Plays a consumable's gain on screen: units appear around a centre, may fly to the bar and shrink
 * away, while the bar's icon pulses and its number counts up. Playing leads one run: it gathers
 * and places the units, starts a routine for each, then the pulse and the count, and releases the
 * units when their routines have ended. The unit routines report their end through a shared
 * counter, and the pulse follows arrivals through unitJustHitBar. Runs may overlap and share the
 * held units, the flags and the routine lists, so a run takes out only its own entries.
 */
#include "casualkit/ConsumableIncreaseAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "casualkit/Consumable.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "utilities/MotionEquations.h"
#include "utilities/Yielders.h"

namespace TeskCasualGameKit {

namespace {
// Delays, durations and radii this small count as none.
constexpr float kNoTime = 0.0001f;
// The bar icon's pulse period.
constexpr float kPulse = 0.25f;
// Seconds by which a count outlasts the last planned arrival: it begins with the first arrival and
// runs for the spread plus this.
constexpr float kCountTail = 0.25f;

using TeskUtilities::Yielders;

// The parameters are dereferenced unchecked, so an easing must carry them.
float Ease(const TeskUtilities::EasingType& easing, float t) {
  return TeskUtilities::MotionEquations::GetEaseFloat(t, easing.Easing, *easing.Parameters);
}

// Null for an empty unit. The routines look the transform up again after each wait instead of
// keeping the pointer, since the unit may be gone by then.
platform::Transform* TransformOf(const ScreenRectUnit& unit) { return unit ? &unit->GetTransform() : nullptr; }

// The square root spreads the points evenly over the area; a plain random distance would crowd
// them at the centre. With a radius of 100, a draw of 0.25 gives a distance of 50, and a quarter
// of the disc's area lies within that.
glm::vec2 RandomInsideDisc(float radius) {
  const float angle = platform::Random::Range(0.0f, 2.0f * 3.14159265f);
  const float distance = radius * std::sqrt(platform::Random::Range(0.0f, 1.0f));
  return {distance * std::cos(angle), distance * std::sin(angle)};
}

// Adds one to the shared count for as long as it lives. It cannot be copied, because a copy would
// take one off without having added it.
struct MovingUnit {
  explicit MovingUnit(std::shared_ptr<int> count) : myCount(std::move(count)) { ++*myCount; }
  ~MovingUnit() { --*myCount; }
  MovingUnit(const MovingUnit&) = delete;
  MovingUnit& operator=(const MovingUnit&) = delete;
  // Shared ownership keeps the count alive for unit routines that outlast Playing.
  std::shared_ptr<int> myCount;
};

// Blends alpha too and does not clamp t, so the caller keeps it within 0..1.
platform::Color Mix(const platform::Color& from, const platform::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
}  // namespace

// The run keeps the consumable's address, so the consumable must not move or be destroyed before
// the run ends. playingEnum holds the newest run's handle only.
void ConsumableIncreaseAnimation::Play(DataPtr data, Consumable& consumable, float addedUnits,
                                       std::vector<ScreenRectUnit> alreadyHeldVisualUnits) {
  if (!player) return;
  playingEnum = player->StartCoroutine(Playing(std::move(data), &consumable, addedUnits, std::move(alreadyHeldVisualUnits)));
}

// Rounds up, then applies the limits: 250 added units at 10 visuals per 100 give 25, and a single
// added unit still gives 1. A maximum of 0 or less sets no limit, and a count raised to the
// minimum is not checked against the maximum.
int ConsumableIncreaseAnimation::VisualUnitsFor(const ConsumableIncreaseAnimationData& data, float addedUnits) {
  int units = static_cast<int>(std::ceil(addedUnits / 100.0f * static_cast<float>(data.VisualsPer100Units)));
  if (units < data.MinimumVisualUnits) units = data.MinimumVisualUnits;
  else if (data.MaximumVisualUnits > 0 && data.MaximumVisualUnits < units) units = data.MaximumVisualUnits;
  return units;
}

// Plans when the first unit arrives, counted from the end of the start delay, and how long after
// it the last one follows. The sums must match the waits in StartUnitAnimations and UnitAnimation,
// as the count on the bar is timed by them.
ConsumableIncreaseAnimation::Timings ConsumableIncreaseAnimation::ComputeTimings(
    const ConsumableIncreaseAnimationData& data, int units) {
  if (units <= 0) return {};
  // Without a flight, arrival means the moment a unit begins to hide.
  const float flight = data.MoveToBar ? data.HidingUnitsMovementDuration : 0.0f;
  const float others = static_cast<float>(units - 1);
  if (data.UnitsHideStartBehaviour == HideStartBehaviour::AfterAllShow) {
    return {data.HidingUnitsInterval * others,
            data.ShowingSignleUnitDuration + data.ShowingUnitsInterval * others + data.HidingUnitsDelay + flight};
  }
  return {data.ShowingUnitsInterval * others, data.ShowingSignleUnitDuration + data.HidingUnitsDelay + flight};
}

// The data and the units come by value so that they live in the routine's frame across its waits.
platform::Routine ConsumableIncreaseAnimation::Playing(DataPtr data, Consumable* consumable, float addedUnits,
                                                       std::vector<ScreenRectUnit> alreadyHeldVisualUnits) {
  const int runNumber = ++animationsPlayed;
  isUnitAnimationPlaying = true;
  const int count = VisualUnitsFor(*data, addedUnits);
  const std::vector<ScreenRectUnit> units = GatherUnits(*consumable, count, std::move(alreadyHeldVisualUnits));
  // Appended, not assigned: an older run still on screen has its units in this list too.
  heldVisualUnits.insert(heldVisualUnits.end(), units.begin(), units.end());
  // PlaceUnits takes its centre and radius from the canvas, so it has to be found first.
  if (!units.empty() && !canvasRT && units.front()) GetCanvas(units.front()->GetTransform());
  PlaceUnits(*data, units);
  if (data->ShowingAnimationStartDelay > kNoTime) {
    co_await Yielders::GetWaitForSeconds(data->ShowingAnimationStartDelay);
  }

  const Timings timings = ComputeTimings(*data, count);
  std::optional<glm::vec3> destination;
  ConsumableBar* bar = consumable->Bar.Get();
  // Read once, after the start delay: units fly to where the icon stands now and do not follow it
  // if it moves later.
  if (data->MoveToBar && bar && bar->iconRT) destination = bar->iconRT->GetTransform().Position();
  auto unitsMoving = std::make_shared<int>(0);
  const std::vector<platform::RoutineHandle> unitRoutines =
      StartUnitAnimations(data, units, count, destination, unitsMoving);

  // A running pulse is kept and serves this run as well. A second one would save the already
  // tinted text colour as the original.
  if (!isBarPulseAnimationPlaying) {
    StopBarAnimationAndResetIt();
    runningBarCoroutines.push_back(player->StartCoroutine(BarPulseAnimation(consumable, data, count)));
  }
  // If another count is already moving, this one gets no duration and puts its target on the bar
  // as soon as its delay ends.
  const float countDuration = isBarCountAnimationPlaying ? 0.0f : timings.spread + kCountTail;
  auto countHandle = std::make_shared<platform::RoutineHandle>();
  runningBarIncrementCoroutines =
      player->StartCoroutine(BarIncreaseAnimation(consumable, timings.firstArrival, countDuration, countHandle));
  *countHandle = runningBarIncrementCoroutines;
  // Set after the reset above, which works on the bar of the run before.
  lastConsumable = consumable;

  // The planned arrival of the last unit. The time units then take to hide is not in the sum; the
  // counter covers it.
  const float finishTime = platform::Time::time + timings.spread + timings.firstArrival;
  // Each unit's waits may end up to a frame late: its units go back to the pool only once none still moves,
  // or the last one would reach the bar already released, and could move a unit handed to the next run.
  while (platform::Time::time < finishTime || *unitsMoving > 0) co_await platform::NextFrame{};
  ForgetRunUnitAnimations(unitRoutines);
  ReleaseRunUnits(*consumable, units);
  // Only the newest run clears the flag: when run 1 ends while run 2 is on screen,
  // animationsPlayed is 2 and the flag stays set.
  if (runNumber == animationsPlayed) isUnitAnimationPlaying = false;
}

std::vector<ScreenRectUnit> ConsumableIncreaseAnimation::GatherUnits(
    Consumable& consumable, int units, std::vector<ScreenRectUnit> alreadyHeldVisualUnits) {
  const int held = static_cast<int>(alreadyHeldVisualUnits.size());
  // With 8 units held and 5 needed, the last 3 go back to the pool; with 3 held, 2 more are
  // requested.
  if (held > units) {
    consumable.AnimationUnitsPool.ReleaseUnits(
        std::vector<ScreenRectUnit>(alreadyHeldVisualUnits.begin() + units, alreadyHeldVisualUnits.end()));
    alreadyHeldVisualUnits.resize(static_cast<size_t>(units));
  } else if (held < units) {
    const std::vector<ScreenRectUnit> more = consumable.AnimationUnitsPool.RequestUnits(units - held);
    alreadyHeldVisualUnits.insert(alreadyHeldVisualUnits.end(), more.begin(), more.end());
  }
  return alreadyHeldVisualUnits;
}

void ConsumableIncreaseAnimation::PlaceUnits(const ConsumableIncreaseAnimationData& data,
                                             const std::vector<ScreenRectUnit>& units) {
  const float radius = GetShowingUnitsRadius(data);
  const glm::vec3 canvasPosition = canvasRT ? canvasRT->GetTransform().Position() : glm::vec3(0.0f);
  // A custom position sets x and y only; the depth remains the canvas's, or 0 without a canvas.
  const glm::vec3 centre = data.ShowingUnitsCustomPosition
                               ? glm::vec3(*data.ShowingUnitsCustomPosition, canvasPosition.z)
                               : canvasPosition;
  for (const ScreenRectUnit& unit : units) {
    platform::Transform* transform = TransformOf(unit);
    if (!transform) continue;
    // Keeps the unit unseen through the start delay and its own spawn delay, until UnitAnimation
    // scales it up.
    transform->SetLocalScale(glm::vec3(0.0f));
    const glm::vec2 offset = radius > kNoTime ? RandomInsideDisc(radius) : glm::vec2(0.0f);
    transform->SetPosition(centre + glm::vec3(offset, 0.0f));
  }
}

std::vector<platform::RoutineHandle> ConsumableIncreaseAnimation::StartUnitAnimations(
    const DataPtr& data, const std::vector<ScreenRectUnit>& units, int count, std::optional<glm::vec3> destination,
    const std::shared_ptr<int>& unitsMoving) {
  std::vector<platform::RoutineHandle> started;
  const int shown = static_cast<int>(units.size());
  int lastSounding = 0;
  for (int i = 0; i < shown; ++i) {
    // SingleUnitSoundSkips units stay silent between two sounding ones: with 2, units 0, 3 and 6
    // sound.
    const bool playAudio = i == 0 || i - lastSounding > data->SingleUnitSoundSkips;
    if (playAudio) lastSounding = i;
    // 0 marks the first unit, which also plays the group sounds, 1 the last and -1 those between.
    // A lone unit counts as the first.
    const int firstOrLast = i == 0 ? 0 : (i == shown - 1 ? 1 : -1);
    const float index = static_cast<float>(i);
    float hideDelay = data->HidingUnitsDelay;
    if (data->UnitsHideStartBehaviour == HideStartBehaviour::AfterAllShow) {
      // The wait for units yet to spawn cancels the earlier units' head start. With 5 units, 0.1 s
      // between shows and 0.05 s between hides, unit 0 spawns at 0 and adds 0.4 s, unit 4 spawns
      // at 0.4 s and adds 0.2 s: they hide 0.2 s apart, the spread ComputeTimings gives.
      hideDelay += data->ShowingUnitsInterval * static_cast<float>(count - 1 - i) + data->HidingUnitsInterval * index;
    }
    started.push_back(player->StartCoroutine(UnitAnimation(units[static_cast<size_t>(i)], data, playAudio,
                                                           firstOrLast, data->ShowingUnitsInterval * index, hideDelay,
                                                           destination, unitsMoving)));
  }
  // The shared list lets StopUnitAnimations reach every run's units; the returned one lets this
  // run drop its own handles later.
  runningUnitCoroutines.insert(runningUnitCoroutines.end(), started.begin(), started.end());
  return started;
}

void ConsumableIncreaseAnimation::ForgetRunUnitAnimations(const std::vector<platform::RoutineHandle>& routines) {
  // Finished runs leave no handles behind, so the list stays as long as the runs on screen.
  std::erase_if(runningUnitCoroutines, [&routines](const platform::RoutineHandle& routine) {
    return std::find(routines.begin(), routines.end(), routine) != routines.end();
  });
}

// One unit's course: wait, grow, wait, fly if there is a hidePosition, shrink. If the unit's
// transform is gone, the routine ends early and the counter still falls, so Playing is not kept
// waiting.
platform::Routine ConsumableIncreaseAnimation::UnitAnimation(ScreenRectUnit unit, DataPtr data, bool playAudio,
                                                             int firstOrLast, float spawnDelay, float hideDelay,
                                                             std::optional<glm::vec3> hidePosition,
                                                             std::shared_ptr<int> unitsMoving) {
  // Counted down however the routine ends, stopped ones included.
  const MovingUnit moving(std::move(unitsMoving));
  if (spawnDelay > kNoTime) co_await Yielders::GetWaitForSeconds(spawnDelay);
  if (playAudio) PlaySound(data->SingleUnitShowAC);
  if (firstOrLast == 0) PlaySound(data->GroupShowAC);
  const float showDuration = data->ShowingSignleUnitDuration;
  if (showDuration > kNoTime) {
    const float start = platform::Time::time;
    for (float now = start; now < start + showDuration; now = platform::Time::time) {
      platform::Transform* transform = TransformOf(unit);
      if (!transform) co_return;
      const float e = Ease(data->ShowEasingType, (now - start) / showDuration);
      transform->SetLocalScale(data->ShowingUnitsScale * e);
      co_await platform::NextFrame{};
    }
  }
  // The loop ends before its fraction reaches 1, so the final scale is set here; without a show
  // duration this is what makes the unit appear.
  if (platform::Transform* transform = TransformOf(unit)) transform->SetLocalScale(glm::vec3(1.0f));
  if (hideDelay > kNoTime) co_await Yielders::GetWaitForSeconds(hideDelay);

  if (hidePosition) {
    if (playAudio) PlaySound(data->SingleUnitMoveAC);
    if (firstOrLast == 0) PlaySound(data->GroupMoveAC);
    platform::Transform* transform = TransformOf(unit);
    if (!transform) co_return;
    const glm::vec3 from = transform->Position();
    const float flight = data->HidingUnitsMovementDuration;
    if (flight > kNoTime) {
      const float start = platform::Time::time;
      for (float now = start; now < start + flight; now = platform::Time::time) {
        transform = TransformOf(unit);
        if (!transform) co_return;
        const float e = Ease(data->MoveEasingType, (now - start) / flight);
        transform->SetPosition(from + (*hidePosition - from) * e);
        transform->SetLocalScale(data->ShowingUnitsScale + (data->ReachBarUnitsScale - data->ShowingUnitsScale) * e);
        co_await platform::NextFrame{};
      }
    }
    transform = TransformOf(unit);
    if (!transform) co_return;
    // Puts the unit exactly on the destination, also when the flight has no duration, before the
    // hit is reported.
    transform->SetPosition(*hidePosition);
    UnitHitBar();
  }

  if (playAudio) PlaySound(data->SingleUnitHideAC);
  if (firstOrLast == 0) PlaySound(data->GroupHideAC);
  const float hideDuration = data->HidingSignleUnitDuration;
  if (hideDuration > kNoTime) {
    const float start = platform::Time::time;
    for (float now = start; now < start + hideDuration; now = platform::Time::time) {
      platform::Transform* transform = TransformOf(unit);
      if (!transform) co_return;
      const float e = Ease(data->HideEasingType, (now - start) / hideDuration);
      transform->SetLocalScale(glm::vec3(1.0f - e));
      co_await platform::NextFrame{};
    }
  }
  // The unit stays invisible from here until Playing releases the run's units together.
  if (platform::Transform* transform = TransformOf(unit)) transform->SetLocalScale(glm::vec3(0.0f));
}

platform::Routine ConsumableIncreaseAnimation::BarPulseAnimation(Consumable* consumable, DataPtr data, int units) {
  isBarPulseAnimationPlaying = true;
  ConsumableBar* bar = consumable->Bar.Get();
  const platform::Ref<platform::RectTransform> icon = bar ? bar->iconRT : nullptr;
  const platform::Ref<platform::Text> number = bar ? bar->amountTXT : nullptr;
  // Saved before any tint, both for the blend below and for StopBarAnimationAndResetIt.
  if (number) barTXTOriginalColor = number->color;
  // With no units there is no arrival to wait for, so the pulse starts at once.
  if (units >= 1) {
    while (!unitJustHitBar) co_await platform::NextFrame{};
  }
  const float start = platform::Time::time;
  float iconStart = start;
  while (true) {
    const float now = platform::Time::time;
    // Rise and fall take kPulse each, so the routine ends only once no units are animating and the
    // latest pulse has had its full 0.5 s.
    if (!isUnitAnimationPlaying && now >= iconStart + 2.0f * kPulse) {
      isBarPulseAnimationPlaying = false;
      co_return;
    }
    if (unitJustHitBar) {
      // A hit more than 0.125 s into a pulse restarts it a tenth of the way up; an earlier hit is
      // absorbed by the pulse under way.
      if (now > iconStart + 0.5f * kPulse) iconStart = now - 0.1f * kPulse;
      unitJustHitBar = false;
    }
    float iconFraction = (now - iconStart) / kPulse;
    float colourFraction = (now - start) / kPulse;
    // Past the top the fraction folds back: 0.375 s gives 1.5, which becomes 0.5. The colour then
    // falls with the icon, but on a rise it is measured from start, so a restarted pulse does not
    // take it back to the beginning.
    if (iconFraction > 1.0f) colourFraction = iconFraction = 2.0f - iconFraction;
    iconFraction = std::clamp(iconFraction, 0.0f, 1.0f);
    colourFraction = std::clamp(colourFraction, 0.0f, 1.0f);
    if (icon) {
      icon->GetTransform().SetLocalScale(glm::vec3(1.0f) + (data->BarUnitIconIncreaseScale - glm::vec3(1.0f)) *
                                                               iconFraction);
    }
    if (number) number->color = Mix(barTXTOriginalColor, data->BarInreasingColor, colourFraction);
    co_await platform::NextFrame{};
  }
}

platform::Routine ConsumableIncreaseAnimation::BarIncreaseAnimation(Consumable* consumable, float delay,
                                                                    float duration,
                                                                    std::shared_ptr<platform::RoutineHandle> self) {
  // Read before the delay, so the new amount must be in the store before Play is called.
  const float target = consumable->Units();
  if (delay > kNoTime) co_await Yielders::GetWaitForSeconds(delay);

  // Two counts writing to one bar would make its number jump, so the earlier one is stopped, but
  // only now: it goes on through this one's delay.
  if (lastBarIncrementCoroutines) player->StopCoroutine(*lastBarIncrementCoroutines);
  isBarCountAnimationPlaying = true;
  lastBarIncrementCoroutines = self;
  ConsumableBar* bar = consumable->Bar.Get();
  // Begins at what the bar shows, which may be partway through the count just replaced.
  const float startNumber = bar ? bar->Amount() : 0.0f;
  const float start = platform::Time::time;
  for (float now = start; now < start + duration; now = platform::Time::time) {
    bar = consumable->Bar.Get();
    // Shows whole numbers on the way: halfway from 10 to 15, 12.5 appears as 12.
    if (bar) bar->SetAmount(std::trunc(startNumber + (target - startNumber) * ((now - start) / duration)));
    co_await platform::NextFrame{};
  }
  // Ends on the exact target, fractions included; with no duration it is the only value written.
  if ((bar = consumable->Bar.Get())) bar->SetAmount(target);
  isBarCountAnimationPlaying = false;
}

// Erases one held entry for each of this run's units, so an overlapping run's units stay held.
void ConsumableIncreaseAnimation::ReleaseRunUnits(Consumable& consumable, const std::vector<ScreenRectUnit>& units) {
  for (const ScreenRectUnit& unit : units) {
    const auto held = std::find(heldVisualUnits.begin(), heldVisualUnits.end(), unit);
    if (held != heldVisualUnits.end()) heldVisualUnits.erase(held);
  }
  consumable.AnimationUnitsPool.ReleaseUnits(units);
}

// Without a clip or a player nothing sounds. Volume and pitch are drawn anew for each play, so
// repeated unit sounds can vary.
void ConsumableIncreaseAnimation::PlaySound(const TeskUtilities::SFXAudioClip& clip) const {
  if (!clip.Clip || !sfxPlayer) return;
  const float volume = clip.VolumeRange.GetRandomValue();
  const float pitch = clip.PitchRange.GetRandomValue();
  sfxPlayer->PlayClip(clip.Clip, volume, pitch);
}

// Half the shorter side of the canvas, or of the screen without one, times the percentage, which
// is a fraction: a 1920 by 1080 canvas at scale 1 gives 540, and 0.25 of that is a radius of 135.
// Both steps are cached.
float ConsumableIncreaseAnimation::GetShowingUnitsRadius(const ConsumableIncreaseAnimationData& data,
                                                         bool forceRefresh) {
  // A measured size is kept even if the canvas or screen changes later, unless forceRefresh is
  // set.
  if (cachedShowingUnitRadiusDimension < 0.0f || forceRefresh) {
    float dimension = 0.0f;
    if (canvasRT) {
      const glm::vec2 size = canvasRT->Size();
      dimension = std::min(size.x, size.y) * canvasRT->GetTransform().LossyScale().x;
    } else {
      dimension = static_cast<float>(std::min(platform::Screen::width, platform::Screen::height));
    }
    cachedShowingUnitRadiusDimension = dimension * 0.5f;
  }
  // Runs may bring different data, so the cached radius serves only while the percentage stays
  // within 0.001 of the one it was made for.
  if (cachedShowingUnitRadius >= 0.0f && !forceRefresh &&
      std::abs(cachedShowingUnitRadiusPercentage - data.ShowingUnitsRadiusPercentage) <= 0.001f) {
    return cachedShowingUnitRadius;
  }
  const float percentage = data.ShowingUnitsRadiusPercentage;
  cachedShowingUnitRadius = percentage > kNoTime ? cachedShowingUnitRadiusDimension * percentage : 0.0f;
  cachedShowingUnitRadiusPercentage = percentage;
  return cachedShowingUnitRadius;
}

}  // namespace TeskCasualGameKit
