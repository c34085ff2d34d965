/*
 * Checks clip data without playing it: the poses sampled from good files, the messages for bad
 * ones, and that a loaded set is kept. The tests write JSON into the temporary animations folder
 * of AnimScene and read it through ClipLibrary::Load, which returns null and fills in the error
 * when it refuses a file.
 */
#include "platform/anim/AnimationClip.h"

#include "AnimTestScene.h"
#include "platform/anim/AnimationClipSet.h"

using namespace platform;

namespace anim_tests {
namespace {

using ClipData = AnimScene;

TEST_F(ClipData, SamplesAtAndBetweenKeys) {
  std::string error;
  const AnimationClipSet* clips = ClipLibrary::Load("Test", error);
  ASSERT_NE(clips, nullptr) << error;
  struct Case {
    const char* clip;
    float playTime;
    bool loop;
    glm::vec3 euler;
    glm::vec3 offset;
  };
  // Smooth keys follow t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, while at 0.5 it
  // meets the linear half. Positions are offsets, so a key without one expects zero and not the
  // bone's rest position.
  const Case cases[] = {
      {"Breathe", 0.0f, true, {0, 0, 0}, {0, 0, 0}},
      {"Breathe", 1.0f, true, {0, 40, 0}, {0, 0.2f, 0}},
      {"Breathe", 0.5f, true, {0, 20, 0}, {0, 0.1f, 0}},     // linear: half-way
      {"Breathe", 1.5f, true, {0, 20, 0}, {0, 0.1f, 0}},     // on the way back
      {"Breathe", 2.5f, true, {0, 20, 0}, {0, 0.1f, 0}},     // wrapped to 0.5
      {"Ease", 0.25f, false, {0, 0, 12.5f}, {0, 0, 0}},      // smooth: 80 * 0.15625, slow off the key
      {"Ease", 0.5f, false, {0, 0, 40}, {0, 0, 0}},
      {"Ease", 1.7f, false, {0, 0, 80}, {0, 0, 0}},          // held at the end
      {"Cheer", 0.6f, true, {10, 0, 0}, {0, 0, 0}},          // a single key holds everywhere
  };
  for (const Case& c : cases) {
    // The index is used unchecked, so each case has to name a clip that is in the test file.
    const AnimationClip& clip = clips->Clips()[static_cast<size_t>(clips->IndexOf(c.clip))];
    // ClipTime first wraps or holds the play time, then Sample reads the first track at the
    // result: 2.5 in a looping clip of length 2 becomes 0.5, and 1.7 in a held clip of length 1
    // becomes 1.
    const BonePose pose = clip.Sample(0, clip.ClipTime(c.playTime, c.loop));
    EXPECT_LT(AngleBetween(pose.rotation, Transform::EulerToQuat(c.euler)), 0.01f) << c.clip << " at " << c.playTime;
    EXPECT_LT(glm::length(pose.position - c.offset), 1e-5f) << c.clip << " at " << c.playTime;
  }
}

TEST_F(ClipData, RefusesBadFilesNamingFileAndPointer) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* message;
  };
  // Each text holds one mistake, and the message has to point at it. The indexes in the pointer
  // count from zero, so keys/1 is the second key, the one that steps back in time.
  const Case cases[] = {
      {"Unordered", R"({"clips": [{"name": "A", "tracks": [{"bone": "B", "keys": [{"time": 0.5}, {"time": 0.2}]}]}]})",
       "Unordered.json: /clips/0/tracks/0/keys/1/time: keys must be in time order"},
      {"Late", R"({"clips": [{"name": "A", "length": 1, "tracks": [{"bone": "B", "keys": [{"time": 2}]}]}]})",
       "Late.json: /clips/0/tracks/0/keys/0/time: the time lies outside the clip's length"},
      {"Wordy", R"({"clips": [{"name": "A", "length": "long"}]})",
       "Wordy.json: /clips/0/length: expected a number, found string \"long\""},
      {"Cubic", R"({"clips": [{"name": "A", "interpolation": "cubic"}]})",
       "Cubic.json: /clips/0/interpolation: expected \"linear\" or \"smooth\""},
      {"Typo", R"({"clips": [{"name": "A", "lenght": 1}]})", "Typo.json: /clips/0/lenght: unknown field"},
      {"Twice", R"({"clips": [{"name": "A"}, {"name": "A"}]})",
       "Twice.json: /clips/1/name: the clip name \"A\" is used twice"},
      {"Bare", R"({"clips": [{"name": "A", "tracks": [{"bone": "B", "keys": []}]}]})",
       "Bare.json: /clips/0/tracks/0/keys: a track needs at least one key"},
      {"Broken", "{\"clips\": [", "Broken.json: malformed JSON"},
      {"Absent", nullptr, "Absent.json: not found"},
      {"../Escape", nullptr, "is not a name inside the animations folder"},
  };
  for (const Case& c : cases) {
    if (c.text) WriteClips(c.name, c.text);
    // A fresh string for each case, so a message from the case before cannot match.
    std::string error;
    EXPECT_EQ(ClipLibrary::Load(c.name, error), nullptr) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(ClipData, LibraryReadsEachFileOnce) {
  std::string error;
  const AnimationClipSet* first = ClipLibrary::Load("Test", error);
  WriteClips("Test", "not JSON any more");
  // The file is now broken, so reading it again would fail; the same pointer shows that the set
  // came from the library's memory.
  EXPECT_EQ(ClipLibrary::Load("Test", error), first);
}

}  // namespace
}  // namespace anim_tests
