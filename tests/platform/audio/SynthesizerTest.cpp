/*
 * Checks the synthesized sounds: that they are audible, finite, distinct where they should be,
 * made to their target loudness, and the same each time they are made. Most tests share one
 * library that is filled before the first of them runs, and read its clips through Get. The
 * declared-clip test builds its own library instead, because it has to see clips before they are
 * made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/MusicComposer.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// The largest absolute sample. A clip without samples gives 0, so silence reads the same whether
// the clip is empty or full of zeros.
float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (float sample : clip.Samples()) {
    peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

// Sign changes per second: a rough measure of how bright a noise is.
float CrossingRate(const AudioClip& clip) {
  const std::vector<float>& samples = clip.Samples();
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // The comparison adds 0 or 1. Zero counts as positive: -0.1 to 0 is a crossing, 0 to 0.1 is
    // none.
    crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
  }
  return static_cast<float>(crossings) / clip.Length();
}

class SynthesizerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library = std::make_unique<AudioLibrary>();
    // Get can hand out a clip whose samples are still empty, so the suite waits once here and its
    // tests can read samples at will.
    library->WaitUntilReady();
  }
  static void TearDownTestSuite() { library.reset(); }

  static std::unique_ptr<AudioLibrary> library;
};

std::unique_ptr<AudioLibrary> SynthesizerTest::library;

TEST_F(SynthesizerTest, EveryClipTheGameAsksForIsAudibleAndInRange) {
  const std::vector<std::string> wanted{"Explosion1", "Explosion2", "Explosion3", "RocketLaunch", "Kill",  "Victory",
                                        "Death",      "CoinTick",   "ButtonClick", "Creak",       "Twang",
                                        "WinJingle",  "Music"};
  LogCapture log;
  for (const std::string& name : wanted) {
    SCOPED_TRACE(name);
    const std::shared_ptr<AudioClip> clip = library->Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->SampleRate(), AudioClip::DefaultSampleRate);
    EXPECT_GT(clip->Length(), 0.04f);
    EXPECT_TRUE(std::all_of(clip->Samples().begin(), clip->Samples().end(), [](float s) { return std::isfinite(s); }));
    const float peak = Peak(*clip);
    EXPECT_GT(peak, 0.0f);
    EXPECT_LE(peak, 1.0f);
  }
  EXPECT_TRUE(log.Lines().empty());
  // Ties the list above to the synthesizer's own: a clip added to one and not the other fails
  // here.
  EXPECT_EQ(Synthesizer::ClipNames().size(), wanted.size());
}

TEST_F(SynthesizerTest, ExplosionsAreThreeDistinctSounds) {
  std::vector<std::shared_ptr<AudioClip>> blasts;
  for (const char* name : {"Explosion1", "Explosion2", "Explosion3"}) {
    blasts.push_back(library->Get(name));
  }
  for (std::size_t a = 0; a < blasts.size(); ++a) {
    for (std::size_t b = a + 1; b < blasts.size(); ++b) {
      SCOPED_TRACE(blasts[a]->Name() + " vs " + blasts[b]->Name());
      EXPECT_GT(std::fabs(blasts[a]->Length() - blasts[b]->Length()), 0.2f);
      const float brighter = std::max(CrossingRate(*blasts[a]), CrossingRate(*blasts[b]));
      const float darker = std::min(CrossingRate(*blasts[a]), CrossingRate(*blasts[b]));
      EXPECT_GT(brighter, 1.2f * darker);
    }
  }
}

TEST_F(SynthesizerTest, MusicIsWholeBarsAndLoopsWithoutAClick) {
  const std::shared_ptr<AudioClip> music = library->Get("Music");
  const std::vector<float>& samples = music->Samples();
  // Seconds times beats per minute over 60 gives beats, and beats over beats per bar gives bars.
  // At 120 beats a minute and 4 to the bar, for instance, 16 s would be 32 beats or 8 bars.
  const double bars = music->Length() * MusicComposer::BeatsPerMinute / 60.0 / MusicComposer::BeatsPerBar;
  EXPECT_NEAR(bars, std::round(bars), 1e-6);
  EXPECT_GE(music->Length(), 16.0f);
  EXPECT_LE(music->Length(), 30.0f);

  // The seam must be no bigger a step than the track's ordinary sample-to-sample motion.
  std::vector<float> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    steps.push_back(std::fabs(samples[i] - samples[i - 1]));
  }
  const std::size_t ninetieth = steps.size() * 9 / 10;
  // Puts the step that nine tenths of the others do not exceed at its sorted place, without
  // sorting the rest. A seam larger than that would stand out as a click.
  std::nth_element(steps.begin(), steps.begin() + ninetieth, steps.end());
  EXPECT_LE(std::fabs(samples.front() - samples.back()), steps[ninetieth]);
}

// The mix's balance is made here: each clip at its loudness, its peaks held where its recipe says, none over the
// 16-bit range the device takes.
TEST_F(SynthesizerTest, EveryClipIsMadeToItsLoudnessWithItsPeaksHeld) {
  for (const std::string& name : Synthesizer::ClipNames()) {
    SCOPED_TRACE(name);
    const std::optional<Synthesizer::Level> level = Synthesizer::TargetLevel(name);
    ASSERT_TRUE(level);
    LoudnessMeter meter(1, AudioClip::DefaultSampleRate);
    meter.Add(library->Get(name)->Samples());
    const LoudnessMeter::Reading reading = meter.Read();
    EXPECT_NEAR(reading.momentaryMaxLufs, level->loudness, 0.5f);
    EXPECT_LE(reading.truePeakDb, level->peak + 0.3f);
    EXPECT_LE(reading.peakDb, -0.3f);
  }
  // A name without a recipe gives an empty optional, not a default level.
  EXPECT_FALSE(Synthesizer::TargetLevel("Kazoo"));
}

TEST_F(SynthesizerTest, MakingAClipAgainGivesTheSameSamples) {
  for (const char* name : {"Explosion2", "Music"}) {
    SCOPED_TRACE(name);
    // The samples are compared exactly, so any noise in a recipe has to repeat from one call to
    // the next.
    EXPECT_EQ(Synthesizer::Make(name)->Samples(), library->Get(name)->Samples());
  }
}

// Silent runs keep time by the declared lengths, so they must be the lengths the recipes make.
TEST(AudioLibrary, DeclaredClipsHaveTheirMadeLengthAndStaySilentUntilMade) {
  AudioLibrary library;
  for (const std::string& name : Synthesizer::ClipNames()) {
    SCOPED_TRACE(name);
    const std::shared_ptr<AudioClip> declared = library.Get(name);
    // Each clip must still be unmade when its turn comes, though the loop has spent time making
    // the earlier ones for comparison. The test holds only if the library delivers no samples
    // before WaitUntilReady.
    EXPECT_FALSE(declared->IsReady());
    EXPECT_TRUE(declared->Samples().empty());
    EXPECT_EQ(declared->Length(), Synthesizer::Make(name)->Length());
  }
  library.WaitUntilReady();
  for (const std::string& name : Synthesizer::ClipNames()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(library.Get(name)->IsReady());
    EXPECT_EQ(library.Get(name)->Samples().size(), Synthesizer::Make(name)->Samples().size());
  }
}

TEST_F(SynthesizerTest, UnknownNameIsReportedOnceAndStaysSilent) {
  LogCapture log;
  const std::shared_ptr<AudioClip> first = library->Get("Kazoo");
  const std::shared_ptr<AudioClip> second = library->Get("Kazoo");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Peak(*first), 0.0f);
  EXPECT_EQ(log.Count("Kazoo"), 1);
}

TEST(AudioClip, SixteenBitSamplesAreClampedNotWrapped) {
  const AudioClip clip("Loud", std::vector<float>{1.5f, -2.0f, 0.5f, 0.0f});
  // The scale is 32767 both ways, so -2.0 is clamped to -1.0 and gives -32767, not -32768. 0.5
  // gives 16383.5, which rounds to 16384.
  EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{32767, -32767, 16384, 0}));
  EXPECT_FLOAT_EQ(clip.Length(), 4.0f / AudioClip::DefaultSampleRate);
}

}  // namespace
}  // namespace platform
