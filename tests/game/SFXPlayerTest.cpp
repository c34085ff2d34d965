/*
 * Drives the sound player in a test world that runs only the audio system, with the player's
 * sources as child objects. Requests go round the sources in list order, and the ones that hand
 * something back return a handle of source, clip and id. The tests use such handles to see when
 * one still speaks for its sound and when a later request has taken its source. The later tests
 * turn to the static Instance slot, which one player holds at a time, and to rings that have no
 * usable source.
 */
#include "utilities/SFXPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using platform::AudioClip;
using TeskUtilities::FloatRange;
using TeskUtilities::SFXPlayer;
using SFXRef = SFXPlayer::SFXRef;
using ClipPtr = SFXPlayer::ClipPtr;

// The sample count sets how long the sound lasts: 0.1 seconds becomes 4410 samples, 1 second
// 44100. Each call makes a new clip object, so a test that compares clips by pointer has to keep
// the one it passed in.
ClipPtr Beep(float seconds, const std::string& name = "Beep") {
  return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100.0f), 0.1f));
}

// A player object with `count` sources S0, S1, ... as its children, listed in that order; `path` is the object's
// path in the file, `settings` adds to the player's fields.
json PlayerNode(const std::string& name, const std::string& path, int count, const json& settings = json::object()) {
  json player = {{"type", "SFXPlayer"}, {"sources", json::array()}};
  json children = json::array();
  for (int i = 0; i < count; ++i) {
    const std::string source = "S" + std::to_string(i);
    // Sources are listed by their full path, so the path argument must match where the node ends
    // up: a player under Game passes "Game/SFX" and lists "Game/SFX/S0".
    player["sources"].push_back(path + "/" + source);
    children.push_back({{"name", source}, {"components", {{{"type", "AudioSource"}}, {{"type", "SFXSource"}}}}});
  }
  // Keys in the settings overwrite those already set and new ones are added, so this has to come
  // before the player is copied into the node.
  player.update(settings);
  return {{"name", name}, {"components", {player}}, {"children", children}};
}

class SFXPlayerTest : public ::testing::Test {
 protected:

  // The reference is good only while this scene is loaded. The load is checked with EXPECT because
  // ASSERT returns without a value, which a function returning a reference cannot do.
  SFXPlayer& Ring(int count, const json& settings = json::object()) {
    EXPECT_TRUE(world.Load({{"objects", {PlayerNode("SFX", "SFX", count, settings)}}}, "sfx.json"));
    return *world.Find("SFX")->GetComponent<SFXPlayer>();
  }
  static platform::AudioSource& AS(const SFXRef& ref) { return *ref.Source->myAS; }

  testing_support::TestWorld world;
  // Has to stay below world, whose Run call initializes it. This also starts the audio before a
  // test loads its scene.
  platform::AudioSystem& audio = world.Run({.only = {app::StandardSystem::Audio}}).Audio();
};

TEST_F(SFXPlayerTest, RequestsTakeTurnsOnTheRingAndAReplacedSoundIsOutOfReach) {
  SFXPlayer& player = Ring(3);
  EXPECT_EQ(SFXPlayer::Instance, &player);
  const ClipPtr clip = Beep(1.0f);
  std::vector<SFXRef> refs;
  // Four requests on three sources: request 3 wraps round to source 0 (3 % 3) and takes it over
  // from request 0.
  for (int i = 0; i < 4; ++i) {
    std::optional<SFXRef> ref = player.PlayClip(clip, 0.4f, 1.5f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->SFXID, i) << "ids start at 0";
    EXPECT_TRUE(ref->Source == player.sources[static_cast<size_t>(i % 3)]) << "request " << i;
    refs.push_back(*ref);
  }
  EXPECT_EQ(refs[3].Clip, clip);
  EXPECT_EQ(AS(refs[3]).Clip(), clip);
  EXPECT_FLOAT_EQ(AS(refs[3]).Volume(), 0.4f);
  EXPECT_FLOAT_EQ(AS(refs[3]).Pitch(), 1.5f);

  // The first and last handle share a source and a clip and differ in their ids, 0 and 3. The old
  // one must answer false although its source is playing, and its Stop must not reach the newer
  // sound.
  EXPECT_FALSE(refs[0].IsPlaying());
  EXPECT_FALSE(refs[0].Stop());
  EXPECT_TRUE(refs[3].IsPlaying()) << "stopping a replaced sound leaves its successor alone";
  EXPECT_TRUE(refs[1].Stop());
  EXPECT_FALSE(refs[1].IsPlaying());
  EXPECT_FALSE(refs[1].Stop()) << "a stopped sound is stopped once";
  EXPECT_TRUE(refs[2].IsPlaying());
}

TEST_F(SFXPlayerTest, HandleOfAFinishedSoundNeitherPlaysNorStops) {
  SFXPlayer& player = Ring(2);
  const std::optional<SFXRef> ref = player.PlayClip(Beep(0.1f), 1.0f, 1.0f);
  ASSERT_TRUE(ref);
  // The 0.1 second clip has to outlast 3 frames and be over within 13, which holds for frame times
  // between about 0.008 and 0.033 seconds.
  world.Frames(3);
  EXPECT_TRUE(ref->IsPlaying());
  world.Frames(10);
  EXPECT_FALSE(ref->IsPlaying());
  EXPECT_FALSE(ref->Stop());
}

TEST_F(SFXPlayerTest, MuteSilencesLaterSoundsAndUnmuteRestoresAPlayingOne) {
  SFXPlayer& player = Ring(3);
  player.Mute(true);
  const std::optional<SFXRef> ref = player.PlayClip(Beep(1.0f), 1.0f, 1.0f);
  ASSERT_TRUE(ref);
  // Both the source component's own flag and the platform source's are checked, on the whole ring,
  // since a later sound may land on any of them.
  for (const auto& source : player.sources) EXPECT_TRUE(source->IsMuted() && source->myAS->Mute());
  EXPECT_TRUE(ref->IsPlaying()) << "a muted sound still runs, unheard";
  world.Frames(5);
  player.Mute(false);
  EXPECT_TRUE(ref->IsPlaying());
  EXPECT_FALSE(AS(*ref).Mute());
}

TEST_F(SFXPlayerTest, EmptyRequestsPlayNothingAndHandOutNoId) {
  SFXPlayer& player = Ring(2);
  const std::vector<ClipPtr> none;
  const FloatRange one(1.0f, 1.0f);
  // Each request is reduced to whether it returned a handle. PlayClipSimple returns nothing, so
  // its lambda answers false by itself and only the state checks in the loop test it.
  const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
      {"PlayClip", [&] { return player.PlayClip(nullptr, 1.0f, 1.0f).has_value(); }},
      {"PlayClip with ranges", [&] { return player.PlayClip(nullptr, one, one).has_value(); }},
      {"PlayRandomClip", [&] { return player.PlayRandomClip(none, 1.0f, 1.0f).has_value(); }},
      {"PlayRandomClip with ranges", [&] { return player.PlayRandomClip(none, one, one).has_value(); }},
      {"PlayClipSimple", [&] { player.PlayClipSimple(nullptr); return false; }},
  };
  for (const auto& [name, request] : requests) {
    EXPECT_FALSE(request()) << name;
    // The values of a player that has served nothing are position 0 and last id -1. All requests
    // share one player, so a refused request that moved either would be caught here.
    EXPECT_EQ(player.curAS, 0) << name;
    EXPECT_EQ(player.lastID, -1) << name;
    for (const auto& source : player.sources) EXPECT_FALSE(source->myAS->IsPlaying()) << name;
  }
  EXPECT_EQ(player.PlayClip(Beep(1.0f), 1.0f, 1.0f)->SFXID, 0);
}

TEST_F(SFXPlayerTest, RandomClipIsDrawnFromTheWholeArray) {
  SFXPlayer& player = Ring(3);
  const std::vector<ClipPtr> single = {Beep(1.0f, "Only")};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(player.PlayRandomClip(single, 1.0f, 1.0f)->Clip, single[0]);

  const std::vector<ClipPtr> clips = {Beep(1.0f, "A"), Beep(1.0f, "B"), Beep(1.0f, "C")};
  std::set<std::string> heard;
  // With even draws from three clips, the chance of missing a given one 200 times is (2/3)^200,
  // about 6e-36, so an absent name means its index cannot be drawn.
  for (int i = 0; i < 200; ++i) {
    const std::optional<SFXRef> ref = player.PlayRandomClip(clips, 1.0f, 1.0f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(AS(*ref).Clip(), ref->Clip);
    heard.insert(ref->Clip->Name());
  }
  EXPECT_EQ(heard, (std::set<std::string>{"A", "B", "C"})) << "the last clip of the array is chosen too";
}

TEST_F(SFXPlayerTest, RangesDrawTheVolumeFirstThenThePitch) {
  SFXPlayer& player = Ring(2);
  const FloatRange volume(0.5f, 0.6f);
  const FloatRange pitch(0.8f, 1.2f);
  const std::vector<ClipPtr> clips = {Beep(1.0f, "A"), Beep(1.0f, "B")};
  const std::vector<std::pair<const char*, std::function<std::optional<SFXRef>()>>> requests = {
      {"PlayClip", [&] { return player.PlayClip(clips[0], volume, pitch); }},
      {"PlayRandomClip", [&] { return player.PlayRandomClip(clips, volume, pitch); }},
  };
  for (const auto& [name, request] : requests) {
    // The seed is set twice: once to draw the expected values by hand, and again so that the
    // request replays the same sequence. An extra or reordered draw inside the player would give
    // other numbers, and since both runs use the same draws the results are compared for exact
    // equality.
    platform::Random::InitState(99);
    // The upper bound is the size of clips and has to change with it. The result is dropped, as
    // the call only moves the generator on by one draw.
    if (std::string(name) == "PlayRandomClip") platform::Random::Range(0, 2);  // the clip is chosen first
    const float expectedVolume = volume.GetRandomValue();
    const float expectedPitch = pitch.GetRandomValue();
    platform::Random::InitState(99);
    const std::optional<SFXRef> ref = request();
    ASSERT_TRUE(ref) << name;
    EXPECT_EQ(AS(*ref).Volume(), expectedVolume) << name;
    EXPECT_EQ(AS(*ref).Pitch(), expectedPitch) << name;
  }
}

TEST_F(SFXPlayerTest, SimplePlayHandsOutNoIdAndUnmatchesOlderHandles) {
  // With a single source, the simple sound must land on the one the first handle points to.
  SFXPlayer& player = Ring(1);
  const std::optional<SFXRef> first = player.PlayClip(Beep(1.0f), 0.3f, 0.7f);
  ASSERT_TRUE(first);
  const ClipPtr coin = Beep(1.0f, "Coin");
  player.PlayClipSimple(coin);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(first->Stop());
  EXPECT_TRUE(AS(*first).IsPlaying()) << "the simple sound is left alone";
  EXPECT_EQ(AS(*first).Clip(), coin);
  // The first request left 0.3 and 0.7 on this source, so the simple play has to set both back to
  // 1.
  EXPECT_FLOAT_EQ(AS(*first).Volume(), 1.0f);
  EXPECT_FLOAT_EQ(AS(*first).Pitch(), 1.0f);
  EXPECT_EQ(player.lastID, 0);
  EXPECT_EQ(player.PlayClip(coin, 1.0f, 1.0f)->SFXID, 1);
}

TEST_F(SFXPlayerTest, LaterPlayerRemovesItsOwnObject) {
  ASSERT_TRUE(world.Load({{"objects", {PlayerNode("First", "First", 1), PlayerNode("Second", "Second", 1)}}}));
  SFXPlayer* first = world.Find("First")->GetComponent<SFXPlayer>();
  EXPECT_EQ(SFXPlayer::Instance, first);
  // Removal is looked for after a frame has run, here for the second player's object and below for
  // the destroyed first one.
  world.Frames(1);
  EXPECT_EQ(world.Find("Second"), nullptr);
  ASSERT_NE(world.Find("First"), nullptr);
  platform::Destroy(world.Find("First"));
  world.Frames(1);
  EXPECT_EQ(SFXPlayer::Instance, nullptr) << "a destroyed player leaves the slot empty";
}

TEST_F(SFXPlayerTest, PersistentPlayerLeavesItsParentAndOutlivesLevels) {
  const json game = {{"name", "Game"},
                     {"children", {PlayerNode("SFX", "Game/SFX", 2, {{"dontDestroyOnLoad", true}})}}};
  ASSERT_TRUE(world.Load({{"objects", {game}}}, "level1.json"));
  SFXPlayer* player = SFXPlayer::Instance;
  ASSERT_NE(player, nullptr);
  // The player has to leave Game before the next load, which takes the level's objects away.
  EXPECT_EQ(player->GetTransform().Parent(), nullptr);
  const std::optional<SFXRef> winMusic = player->PlayClip(Beep(5.0f), 1.0f, 1.0f);

  ASSERT_TRUE(world.Load({{"objects", {PlayerNode("SFX", "SFX", 1)}}}, "level2.json"));
  world.Frames(1);
  EXPECT_EQ(SFXPlayer::Instance, player);
  // Both players' objects are named SFX and the persistent one is still alive, so this lookup
  // answers for the level's own objects.
  EXPECT_EQ(world.Find("SFX"), nullptr) << "the level's own player gives way";
  EXPECT_TRUE(winMusic->IsPlaying());
  EXPECT_TRUE(winMusic->Stop());
}

TEST_F(SFXPlayerTest, HandleOutlivingItsPlayerAnswersFalse) {
  // The handle is a copy that stays behind when the load removes its player and source, so it must
  // notice that the source is gone before using it.
  const std::optional<SFXRef> ref = Ring(1).PlayClip(Beep(5.0f), 1.0f, 1.0f);
  ASSERT_TRUE(world.Load({{"objects", json::array()}}, "next.json"));
  EXPECT_EQ(SFXPlayer::Instance, nullptr);
  EXPECT_FALSE(ref->IsPlaying());
  EXPECT_FALSE(ref->Stop());
}

TEST_F(SFXPlayerTest, EmptyRingIsReportedAndPlaysNothing) {
  // The requests below carry real clips, so it is the lack of sources that refuses them, and no id
  // is spent.
  SFXPlayer& player = Ring(0);
  EXPECT_FALSE(player.PlayClip(Beep(1.0f), 1.0f, 1.0f));
  player.PlayClipSimple(Beep(1.0f));
  player.Mute(true);
  EXPECT_EQ(player.lastID, -1);
  EXPECT_TRUE(world.Log().ContainsError("SFXPlayer on 'SFX' has no sources"));
}

TEST_F(SFXPlayerTest, SourceWithoutAudioSourceIsReportedAndSilent) {
  const json mute = {{"name", "Mute"}, {"components", {{{"type", "SFXSource"}}}}};
  // Arrays of one element are spelled out with json::array, because a braced list holding a single
  // json value can be taken for that value itself.
  const json ring = {{"type", "SFXPlayer"}, {"sources", json::array({"SFX/Mute"})}};
  const json player = {{"name", "SFX"}, {"components", json::array({ring})}, {"children", json::array({mute})}};
  ASSERT_TRUE(world.Load({{"objects", {player}}}));
  EXPECT_TRUE(world.Log().ContainsError("SFXSource on 'Mute' has no AudioSource"));
  // The request still hands out a handle. That nothing sounds shows only in what the handle
  // answers.
  const std::optional<SFXRef> ref = SFXPlayer::Instance->PlayClip(Beep(1.0f), 1.0f, 1.0f);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->IsPlaying());
  EXPECT_FALSE(ref->Stop());
  SFXPlayer::Instance->Mute(true);
  EXPECT_FALSE(ref->Source->IsMuted());
}

}  // namespace
