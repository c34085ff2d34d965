/*
 * Checks that a looping source sounds while a recorded motion keeps growing and falls silent once
 * it stops. Open loads a scene with the loop on one object and a one-source SFXPlayer on another,
 * and keeps pointers to both sources. Feed hands over one motion value and runs one frame, so the
 * values in a test are also its timeline. Pitch and volume follow the growth between successive
 * values, not the values themselves.
 */
#include "utilities/MotionToSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KitWorld.h"
#include "utilities/SFXPlayer.h"

namespace kit_tests {
namespace {

using TeskUtilities::MotionToSound;

class MotionToSoundTest : public KitWorld {
 protected:
  void Open(const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json motion = {{"type", "MotionToSound"}, {"endClip", "Twang"}};
    // A field passed in replaces the default of the same key, so a test can change one setting and
    // keep the rest.
    motion.update(fields);
    ASSERT_TRUE(Load({{"objects",
                       {{{"name", "Spring"},
                         {"components", {{{"type", "AudioSource"}, {"clip", "Creak"}, {"loop", true}}, motion}}},
                        {{"name", "SFX"},
                         {"components", {{{"type", "SFXPlayer"}, {"sources", {"SFX/S0"}}}}},
                         {"children", {{{"name", "S0"}, {"components", {{{"type", "AudioSource"}}, {{"type", "SFXSource"}}}}}}}}}}}));
    // Fetched on each Open, as a test may load the scene more than once.
    sound = &Get<MotionToSound>("Spring");
    source = &Get<platform::AudioSource>("Spring");
    end = &Get<platform::AudioSource>("SFX/S0");
  }
  // One record a frame.
  void Feed(float motion) {
    sound->RecordMotion(motion);
    world.Frames(1);
  }

  MotionToSound* sound = nullptr;
  platform::AudioSource* source = nullptr;
  platform::AudioSource* end = nullptr;
};

TEST_F(MotionToSoundTest, PitchAndVolumeRiseAtOnceAndFallOnlyAfterTheHold) {
  Open();
  Feed(0.3f);
  EXPECT_FALSE(source->IsPlaying()) << "inactive: ignored";
  sound->Activate();
  // Gives growth a starting value: the 0.02 fed next is then a growth of 0.02.
  Feed(0.0f);
  EXPECT_FALSE(source->IsPlaying());
  Feed(0.02f);
  ASSERT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Pitch(), 1.2f, 1e-5f);
  EXPECT_NEAR(source->Volume(), 0.58f, 1e-5f);
  Feed(0.06f);  // a growth of 0.04 rises at once
  EXPECT_NEAR(source->Pitch(), 1.4f, 1e-5f);
  Feed(0.08f);  // 0.02 again, inside the hold: unchanged
  EXPECT_NEAR(source->Pitch(), 1.4f, 1e-5f);
  // Eight frames from 0.1 to 0.24, each 0.02 above the last, so none reaches the growth of 0.04
  // that set pitch 1.4.
  for (int i = 0; i < 8; ++i) Feed(0.1f + 0.02f * static_cast<float>(i));
  EXPECT_NEAR(source->Pitch(), 1.2f, 1e-5f) << "after 0.1 s without a rise it falls to the present growth";
}

TEST_F(MotionToSoundTest, AMotionThatStopsGrowingFallsSilentAfterTheStopTime) {
  Open();
  sound->Activate();
  Feed(0.0f);
  Feed(0.05f);
  ASSERT_TRUE(source->IsPlaying());
  for (int i = 0; i < 6; ++i) Feed(0.05f);  // 0.1 s
  EXPECT_TRUE(source->IsPlaying());
  Feed(0.05f);
  Feed(0.05f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MotionToSoundTest, EndingStopsTheLoopAndPlaysTheEndClipUnlessSilent) {
  for (const bool silent : {true, false}) {
    Open();
    sound->Activate();
    Feed(0.0f);
    Feed(0.05f);
    ASSERT_TRUE(source->IsPlaying());
    sound->End(silent);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(sound->IsActive());
    EXPECT_EQ(end->IsPlaying(), !silent) << (silent ? "silent" : "with the end clip");
    if (!silent) {
      EXPECT_EQ(end->Clip()->Name(), "Twang");
      EXPECT_FLOAT_EQ(end->Volume(), 1.0f);
      EXPECT_FLOAT_EQ(end->Pitch(), 1.0f);
    }
    // A jump this large would sound if the motion were still active.
    Feed(0.5f);
    EXPECT_FALSE(source->IsPlaying()) << "ended: ignored";
  }
}

TEST_F(MotionToSoundTest, NoLargestChangeMakesEverySoundingGrowthTheLargest) {
  // Scaling a growth by a largest change of 0 would divide by zero, hence the finite check before
  // the exact values.
  Open({{"maximumChangeInMotion", 0}});
  sound->Activate();
  Feed(0.0f);
  Feed(0.02f);
  EXPECT_TRUE(std::isfinite(source->Pitch()));
  EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

}  // namespace
}  // namespace kit_tests
