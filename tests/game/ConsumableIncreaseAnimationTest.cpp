/*
 * Drives the coins' increase animation through ConsumablesManager::AddUnits in a test world and
 * samples the outcome after single frames. Load has to run first in a fixture test, since it
 * clears the store, builds the scene and sets the manager and coins pointers that the helpers use.
 * A test then notes the start time, adds units, copies the list of taken pool units and lets
 * RunUntil hand the elapsed time to a lambda that records when something is first seen. The checks
 * compare those times, the bar's amount and the sound player's counter with the expected timeline.
 * Two further tests use the data and the radius calculation directly.
 */
#include "casualkit/ConsumableIncreaseAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixtures.h"
#include "casualkit/ConsumablesManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using TeskCasualGameKit::ConsumableIncreaseAnimation;
using TeskCasualGameKit::ConsumableIncreaseAnimationData;
using TeskCasualGameKit::ConsumablesManager;
using TeskCasualGameKit::ScreenRectUnit;

// Tolerances below are multiples of this, because an event can be noticed no sooner than the end
// of the frame in which it happens.
constexpr float kFrame = 1.0f / 60.0f;

// The coins as the game ships them, with `animation` laid over their default increase animation.
json CoinsScene(const json& animation) {
  // Relies on the coins being the first consumable of the first component on the "Consumables"
  // node.
  json scene = game_fixtures::Json("coins_scene");
  json& coins = game_fixtures::Node(scene, "Consumables")["components"][0]["consumables"][0];
  coins["include"] = "consumables/coins";
  coins["DefaultIncreaseAnimationData"] = animation;
  return scene;
}

class ConsumableIncreaseAnimationTest : public ::testing::Test {
 protected:
  // Can be called several times in one test, as the table tests do. The store is emptied and the
  // count written before the scene loads, because the bar takes its first amount from the stored
  // count; 40 by default, so a gain of 100 ends on 140.
  void Load(const json& animation = json::object(), float stored = 40.0f) {
    platform::Store::DeleteAll();
    platform::Store::SetFloat("CONSUMABLE_coins_UNITS", stored);
    json scene = CoinsScene(animation);
    // The sound player wakes first, so the manager hands it to the animations.
    const json source = {{"name", "Source"}, {"components", {{{"type", "AudioSource"}}, {{"type", "SFXSource"}}}}};
    const json sounds = {{"name", "SFX"},
                         {"components", {{{"type", "SFXPlayer"}, {"sources", {"SFX/Source"}}}}},
                         {"children", {source}}};
    scene["objects"].insert(scene["objects"].begin(), sounds);
    // The counter gives successive loads different file names: coins1.json, then coins2.json.
    ASSERT_TRUE(world.Load(scene, "coins" + std::to_string(++loads) + ".json"));
    // Fetched again after a load, because both pointers lead into the scene that has just been
    // built.
    manager = ConsumablesManager::Instance;
    coins = manager->FindConsumable("coins");
    world.Frames(1);
  }
  // Game time since `start` after each frame, until `until` seconds have passed.
  void RunUntil(float start, float until, const std::function<void(float)>& onFrame) {
    // The time is tested before the frame runs, so the last callback may receive a value at or
    // slightly past `until`.
    while (platform::Time::time - start < until) {
      world.Frames(1);
      onFrame(platform::Time::time - start);
    }
  }
  const ConsumableIncreaseAnimation& Increase() const { return coins->Animator.increaseAnimation; }
  // Returned by value, so a list taken right after AddUnits still names those units once the pool
  // has them back. Calling it again shows which units are out at that moment.
  std::vector<ScreenRectUnit> Taken() const { return coins->AnimationUnitsPool.TakenUnits(); }
  glm::vec3 IconPosition() const { return coins->Bar->iconRT->GetTransform().Position(); }
  // A small distance stands in for equality, since the flight ends on computed float positions.
  bool AtIcon(const ScreenRectUnit& unit) const {
    return glm::distance(unit->GetTransform().Position(), IconPosition()) < 0.01f;
  }

  testing_support::TestWorld world;
  // Members are initialised in the order of declaration, so this must stay below `world`, which it
  // calls.
  platform::AudioSystem& audio = world.Run({.only = {app::StandardSystem::Audio}}).Audio();
  ConsumablesManager* manager = nullptr;
  ConsumablesManager::Consumable* coins = nullptr;
  int loads = 0;
};

// Follows a gain of 100 from a stored 40. The ten units are checked before any frame has run, so
// their zero scale and their places come from AddUnits itself.
TEST_F(ConsumableIncreaseAnimationTest, TheDefaultIncreaseOfAHundredFollowsItsTimeline) {
  Load();
  const float start = platform::Time::time;
  manager->AddUnits("coins", 100.0f);
  const std::vector<ScreenRectUnit> units = Taken();
  ASSERT_EQ(units.size(), 10u);
  const glm::vec3 centre = coins->Bar->GetTransform().Parent()->Position();
  for (const ScreenRectUnit& unit : units) {
    EXPECT_EQ(unit->GetTransform().LocalScale(), glm::vec3(0.0f));
    // 0.1 * 1080 = 108, the same length as the 0.2 * 540 in the radius test at the end; the extra
    // 0.01 absorbs rounding.
    EXPECT_LE(glm::distance(unit->GetTransform().Position(), centre), 0.1f * 1080.0f + 0.01f);
  }

  // Here and in the times below, -1 means not seen yet, so a time is written once and later frames
  // leave it alone.
  std::vector<float> arrivals(units.size(), -1.0f);
  float countStart = -1.0f, countEnd = -1.0f, released = -1.0f;
  RunUntil(start, 2.5f, [&](float now) {
    for (size_t i = 0; i < units.size(); ++i) {
      if (arrivals[i] < 0.0f && AtIcon(units[i])) arrivals[i] = now;
    }
    const float shown = coins->Bar->Amount();
    // The bar holds the old 40 until the count begins, so the first different amount marks its
    // start and exactly 140 marks its end.
    if (countStart < 0.0f && shown != 40.0f) countStart = now;
    if (countEnd < 0.0f && shown == 140.0f) countEnd = now;
    if (released < 0.0f && Taken().empty()) released = now;
  });
  for (size_t i = 0; i < units.size(); ++i) {
    // Arrivals are 0.07 seconds apart: unit 0 at 1.25, unit 1 at 1.32, and unit 9 at 1.25 + 0.63 =
    // 1.88.
    EXPECT_NEAR(arrivals[i], 1.25f + 0.07f * static_cast<float>(i), 2.0f * kFrame) << "unit " << i;
  }
  EXPECT_NEAR(countStart, 1.25f, 2.0f * kFrame);
  // The count begins with the first arrival and ends at 2.13, a quarter of a second after the last
  // unit arrives at 1.88.
  EXPECT_NEAR(countEnd, 1.25f + 0.88f, 2.0f * kFrame);
  // Back to the pool once the last one has arrived (its routine is let go a frame later), never before.
  EXPECT_GE(released, arrivals.back());
  EXPECT_LE(released, arrivals.back() + 2.5f * kFrame);
  EXPECT_EQ(coins->Bar->amountTXT->text, "140");
  EXPECT_FALSE(Increase().IsUnitAnimationPlaying());
}

// A unit stands for ten coins, with at least one unit even for a gain of 0. A gain of 15 gives 2,
// so the half is not dropped. A maximum of 0 sets no upper bound, as 3050 giving 305 shows, while
// a maximum of 20 cuts the 100 units of a 1000 gain to 20.
TEST_F(ConsumableIncreaseAnimationTest, TheNumberOfIconsFollowsTheGainWithinItsBounds) {
  struct Case {
    float added;
    int maximum;
    size_t icons;
  };
  const Case cases[] = {{0.0f, 0, 1}, {1.0f, 0, 1}, {3050.0f, 0, 305}, {1000.0f, 20, 20}, {15.0f, 0, 2}};
  for (const Case& c : cases) {
    // A new scene for every row keeps units of the previous gain out of the count.
    Load({{"MaximumVisualUnits", c.maximum}});
    manager->AddUnits("coins", c.added);
    EXPECT_EQ(Taken().size(), c.icons) << c.added << " added";
    world.Frames(1);
  }
}

TEST_F(ConsumableIncreaseAnimationTest, WithoutTheFlightUnitsVanishInPlaceAndTheCountStartsAtTheFirstVanish) {
  Load({{"MoveToBar", false}});
  const float start = platform::Time::time;
  // Thirty coins make three units, whose places are noted before a frame runs and compared from
  // then on.
  manager->AddUnits("coins", 30.0f);
  const std::vector<ScreenRectUnit> units = Taken();
  std::vector<glm::vec3> placed;
  for (const ScreenRectUnit& unit : units) placed.push_back(unit->GetTransform().Position());
  float countStart = -1.0f;
  bool moved = false, pulsed = false;
  RunUntil(start, 2.0f, [&](float now) {
    // Positions stop counting once the pool has all units back, as they are no longer part of this
    // animation.
    for (size_t i = 0; i < units.size() && !Taken().empty(); ++i) {
      moved = moved || units[i]->GetTransform().Position() != placed[i];
    }
    pulsed = pulsed || coins->Bar->iconRT->GetTransform().LocalScale() != glm::vec3(1.0f);
    if (countStart < 0.0f && coins->Bar->Amount() != 40.0f) countStart = now;
  });
  EXPECT_FALSE(moved);
  EXPECT_FALSE(pulsed);
  EXPECT_TRUE(Increase().IsBarPulseAnimationPlaying()) << "the pulse still waits for a first arrival";
  // The default run starts counting at 1.25; without the half second of flight the count starts at
  // 0.75.
  EXPECT_NEAR(countStart, 0.75f, 2.0f * kFrame);
  EXPECT_EQ(coins->Bar->Amount(), 70.0f);
}

TEST_F(ConsumableIncreaseAnimationTest, AfterAllShowUnitsLeaveTogetherOnlyOnceAllHaveShown) {
  // Behaviour 1 holds the units back until the last one has shown, and the delay then adds 0.2
  // seconds before the first leaves.
  Load({{"UnitsHideStartBehaviour", 1}, {"HidingUnitsDelay", 0.2f}});
  const float start = platform::Time::time;
  manager->AddUnits("coins", 100.0f);
  const std::vector<ScreenRectUnit> units = Taken();
  std::vector<glm::vec3> placed;
  for (const ScreenRectUnit& unit : units) placed.push_back(unit->GetTransform().Position());
  std::vector<float> leaving(units.size(), -1.0f);
  RunUntil(start, 2.5f, [&](float now) {
    for (size_t i = 0; i < units.size(); ++i) {
      // Units keep their place while they show and wait, so the first change of position marks the
      // start of the flight.
      if (leaving[i] < 0.0f && units[i]->GetTransform().Position() != placed[i]) leaving[i] = now;
    }
  });
  // A unit is seen leaving one frame into its flight, and each wait may end up to a frame late.
  const float firstLeaves = 0.75f + 0.07f * 9.0f + 0.2f;
  // Ten units have nine gaps between them, so the earliest start is 0.75 + 0.63 + 0.2 = 1.58
  // seconds.
  EXPECT_GE(leaving[0], firstLeaves);
  EXPECT_LE(leaving[0], firstLeaves + 4.0f * kFrame);
  // Leaving together still means one after another, with the same 0.07 second step as in showing.
  for (size_t i = 1; i < units.size(); ++i) EXPECT_NEAR(leaving[i] - leaving[i - 1], 0.07f, 2.0f * kFrame) << i;
}

TEST_F(ConsumableIncreaseAnimationTest, ASecondIncreaseTakesOverTheFlyingUnitsAndTheBarEndsOnTheNewestTotal) {
  Load();
  const float start = platform::Time::time;
  manager->AddUnits("coins", 100.0f);
  const std::vector<ScreenRectUnit> first = Taken();
  // At 1.5 seconds the first count, which runs from 1.25 to 2.13, is under way, which is what the
  // second increase has to interrupt.
  RunUntil(start, 1.5f, [](float) {});
  EXPECT_TRUE(Increase().IsBarCountAnimationPlaying());
  manager->AddUnits("coins", 50.0f);
  const std::vector<ScreenRectUnit> second = Taken();
  // Fifty coins need five units, so the taken list shrinks from ten to five. They are the same
  // first five, set back to zero scale for the new run.
  ASSERT_EQ(second.size(), 5u);
  for (size_t i = 0; i < second.size(); ++i) {
    EXPECT_EQ(second[i], first[i]) << "the first five units play the new run";
    EXPECT_EQ(second[i]->GetTransform().LocalScale(), glm::vec3(0.0f));
  }
  const float restart = platform::Time::time;
  float jumped = -1.0f;
  RunUntil(restart, 2.0f, [&](float now) {
    // 190 is 40 + 100 + 50. Seeing it at the first arrival of the second run, 1.25 seconds after
    // the restart, shows that the bar does not count up to it gradually.
    if (jumped < 0.0f && coins->Bar->Amount() == 190.0f) jumped = now;
  });
  EXPECT_NEAR(jumped, 1.25f, 2.0f * kFrame) << "a count that began while another counted jumps to the total";
  EXPECT_EQ(coins->Bar->amountTXT->text, "190");
  EXPECT_TRUE(Taken().empty());
}

TEST_F(ConsumableIncreaseAnimationTest, EverySecondUnitSoundsAndTheFirstUnitPlaysTheGroupSounds) {
  using Clip = TeskUtilities::SFXAudioClip ConsumableIncreaseAnimationData::*;
  struct Case {
    Clip clip;
    // Units that stay silent between two that sound. With 1, five of ten sound; with 2, units 0,
    // 3, 6 and 9 do, which makes four and needs the first unit to sound. Group clips play once
    // whatever the units do.
    int skips;
    int plays;  // over the ten units of a hundred coins
  };
  const Case cases[] = {{&ConsumableIncreaseAnimationData::SingleUnitShowAC, 1, 5},
                        {&ConsumableIncreaseAnimationData::SingleUnitMoveAC, 1, 5},
                        {&ConsumableIncreaseAnimationData::SingleUnitHideAC, 0, 10},
                        {&ConsumableIncreaseAnimationData::SingleUnitShowAC, 2, 4},
                        {&ConsumableIncreaseAnimationData::GroupShowAC, 1, 1},
                        {&ConsumableIncreaseAnimationData::GroupHideAC, 1, 1}};
  for (const Case& c : cases) {
    Load({{"SingleUnitSoundSkips", c.skips}});
    (*coins->DefaultIncreaseAnimationData.*c.clip).Clip =
        std::make_shared<platform::AudioClip>("Coin", std::vector<float>(441, 0.1f));
    auto* sounds = TeskUtilities::SFXPlayer::Instance;
    ASSERT_NE(sounds, nullptr);
    // lastID serves as a play counter; reading it just before the gain leaves out whatever was
    // played earlier.
    const int before = sounds->lastID;
    manager->AddUnits("coins", 100.0f);
    // 150 frames are 2.5 seconds, past the last arrival at 1.88, so the hide sounds are counted
    // too.
    world.Frames(150);
    EXPECT_EQ(sounds->lastID - before, c.plays) << "skips " << c.skips;
  }
}

TEST_F(ConsumableIncreaseAnimationTest, UnitsShowAtTheCustomPositionWithTheEasingSetInData) {
  // A radius of 0 leaves no spread around the custom position, so the place can be compared
  // exactly.
  Load({{"ShowingUnitsCustomPosition", {300, 500}}, {"ShowingUnitsRadiusPercentage", 0}, {"ShowEasingType", {{"Easing", 1}}}});
  const float start = platform::Time::time;
  manager->AddUnits("coins", 10.0f);
  const std::vector<ScreenRectUnit> units = Taken();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(glm::vec2(units[0]->GetTransform().Position()), glm::vec2(300, 500));
  // Linear, where the shipped elastic curve overshoots to well past the full size.
  float largest = 0.0f;
  RunUntil(start, 0.7f, [&](float) { largest = std::max(largest, units[0]->GetTransform().LocalScale().x); });
  EXPECT_GT(largest, 0.8f);
  // Linear growth over 0.75 seconds reaches about 0.93 at 0.7 seconds. The lower bound of 0.8
  // shows that the unit really grew.
  EXPECT_LE(largest, 0.7f / 0.75f);
}

TEST(ConsumableIncreaseAnimationDataTest, DataSetsOnlyTheEasingPartsItNames) {
  platform::LoadContext ctx("coins.json");
  ConsumableIncreaseAnimationData data;
  // Untouched data to compare with, so the test holds when the default values change.
  const ConsumableIncreaseAnimationData defaults;
  platform::Serializer<ConsumableIncreaseAnimationData>::Read(data, json::parse(R"({
      "ShowEasingType": {"Easing": 4},
      "MoveEasingType": {"Parameters": {"EaseInOutBack": {"BackPower": 2}}},
      "ShowingUnitsCustomPosition": [10, 20]})"), ctx, "");
  // The message is evaluated only when the assertion fails, so Errors()[0] is not read from an
  // empty list.
  ASSERT_FALSE(ctx.Failed()) << ctx.Errors()[0];
  EXPECT_EQ(data.ShowEasingType.Easing, TeskUtilities::MotionType::EaseInOut);
  // Naming the easing alone keeps its parameters, and below, naming one parameter alone keeps the
  // easing. An absent key such as HideEasingType keeps its default.
  EXPECT_FLOAT_EQ(data.ShowEasingType.Parameters->EaseInOutElastic->ElasticityPower,
                  defaults.ShowEasingType.Parameters->EaseInOutElastic->ElasticityPower);
  EXPECT_EQ(data.MoveEasingType.Easing, defaults.MoveEasingType.Easing);
  EXPECT_FLOAT_EQ(data.MoveEasingType.Parameters->EaseInOutBack->BackPower, 2.0f);
  EXPECT_EQ(data.HideEasingType.Easing, defaults.HideEasingType.Easing);
  EXPECT_EQ(data.ShowingUnitsCustomPosition, glm::vec2(10, 20));
  // Reads into the same object again, so the null has a position of (10, 20) to clear.
  platform::Serializer<ConsumableIncreaseAnimationData>::Read(
      data, json::parse(R"({"ShowingUnitsCustomPosition": null})"), ctx, "");
  EXPECT_FALSE(data.ShowingUnitsCustomPosition) << "null goes back to centring on the canvas";
}

TEST_F(ConsumableIncreaseAnimationTest, TheRadiusIsMeasuredOnceAndFollowsThePercentage) {
  Load();
  // One animation object answers all three calls, so a measurement kept from the first must not
  // freeze the percentage: 0.2 gives 108, 0.5 gives 270 and 0 gives 0.
  ConsumableIncreaseAnimation animation;
  ConsumableIncreaseAnimationData data;
  EXPECT_FLOAT_EQ(animation.GetShowingUnitsRadius(data), 0.2f * 540.0f);
  data.ShowingUnitsRadiusPercentage = 0.5f;
  EXPECT_FLOAT_EQ(animation.GetShowingUnitsRadius(data), 0.5f * 540.0f);
  data.ShowingUnitsRadiusPercentage = 0.0f;
  EXPECT_FLOAT_EQ(animation.GetShowingUnitsRadius(data), 0.0f);
}

}  // namespace
