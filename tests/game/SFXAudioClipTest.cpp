/*
 * Loads a one-object scene from JSON and checks that a clip record inside a component takes its
 * clip name and both ranges from the data, while a sibling record the scene never mentions keeps
 * no clip.
 */
#include "utilities/SFXAudioClip.h"

#include <gtest/gtest.h>

#include "platform/data/TypeBuilder.h"
#include "support/TestWorld.h"

namespace game_tests {

// A requester exposing a clip record to the scene's data, the way the coin animation does.
class ChimeHolder : public platform::Component {
  PLATFORM_TYPE(ChimeHolder)
 public:
  static void Describe(platform::TypeBuilder<ChimeHolder>& t) {
    t.Field("chime", &ChimeHolder::chime).Field("silent", &ChimeHolder::silent);
  }
  // Every default bound differs from the one in the test's JSON, such as a volume minimum of 0.5
  // against 0.3, so a range that loading skipped would fail the comparisons.
  TeskUtilities::SFXAudioClip chime{nullptr, {0.5f, 0.6f}, {0.8f, 1.2f}};
  TeskUtilities::SFXAudioClip silent;
};
PLATFORM_REGISTER(ChimeHolder)

namespace {

TEST(SFXAudioClip, RecordIsFilledFromDataByClipNameAndRanges) {
  testing_support::TestWorld world;
  const nlohmann::json chime = {{"Clip", "CoinTick"},
                                {"VolumeRange", {{"Min", 0.3}, {"Max", 0.4}}},
                                {"PitchRange", {{"Min", 1.1}, {"Max", 1.3}}}};
  // Only "chime" is given; "silent" is left out so that its untouched state can be checked below.
  const nlohmann::json coins = {{"name", "Coins"}, {"components", {{{"type", "ChimeHolder"}, {"chime", chime}}}}};
  ASSERT_TRUE(world.Load({{"objects", {coins}}}));
  const auto* holder = world.Find("Coins")->GetComponent<ChimeHolder>();
  // Must stop the test when the clip is unset, since the next line dereferences it.
  ASSERT_TRUE(holder->chime.Clip);
  EXPECT_EQ(holder->chime.Clip->Name(), "CoinTick");
  EXPECT_FLOAT_EQ(holder->chime.VolumeRange.Min, 0.3f);
  EXPECT_FLOAT_EQ(holder->chime.VolumeRange.Max, 0.4f);
  EXPECT_FLOAT_EQ(holder->chime.PitchRange.Min, 1.1f);
  EXPECT_FLOAT_EQ(holder->chime.PitchRange.Max, 1.3f);
  EXPECT_FALSE(holder->silent.Clip) << "a record the data leaves alone plays nothing";
  EXPECT_FALSE(world.Log().ContainsError(""));
}

}  // namespace
}  // namespace game_tests
