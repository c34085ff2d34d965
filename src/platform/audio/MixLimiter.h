#pragma once
// The master's limiter, as a look-ahead limiter working on the voices' gains. Every clip's samples are known before
// they play, so what the voices add up to over the next LookAheadSeconds is known too. Sounds started in one mixing
// period form a group, weighed by what its samples really add up to (ten blasts at once are far from ten times as
// loud as one); groups are weighed against each other by their envelopes, since their alignment is known only to
// within a mixing period. A group that would take the mix over the ceiling starts, or is turned down, to the room the
// others leave it, and a group held down rises back at a release pace as the room comes back. It sets gains only:
// what plays, and for how long, stays the game's.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class MixLimiter {
 public:
  struct Voice {
    const AudioClip* clip = nullptr;  ///< null, or not made yet: silent, and so it takes no room
    float position = 0.0f;            ///< seconds into the clip
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    int group = 0;       ///< voices started in the same mixing period share it; a later start has a larger one
    float gain = 0.0f;   ///< what the game asks it to play at
    float scale = 1.0f;  ///< the share of that it plays at
  };

  /// How far ahead the mix is weighed: more than a frame, a mixing period and the period over which OpenAL moves a
  /// gain to its new value, so a group turned down is down before its louder part plays.
  static constexpr float LookAheadSeconds = 0.08f;
  /// A held group closes its gap to the room it has with this time constant.
  static constexpr float ReleaseSeconds = 0.04f;

  // Makes room for the groups of this many voices (the only allocation).
  void Reserve(std::size_t voices);
  // Weighs the playing voices' groups: each one's loudest sum, step by step over the look-ahead, at the gains its
  // voices ask for, and at the scale they play at.
  void Weigh(std::span<const Voice> voices);
  // The weighed groups, newest first.
  std::size_t GroupCount() const { return myGroups.size(); }
  int GroupAt(std::size_t index) const { return myGroups[index].group; }
  float Scale(int group) const;
  void SetScale(int group, float scale);
  // The largest scale the group can play at while the others play at theirs and the mix stays within `ceiling`
  // (infinite when the group is silent over the look-ahead).
  float Room(int group, float ceiling) const;
  // One step of release: `scale` moves toward `room`, never past it, and lands on it once close.
  static float Release(float scale, float room, float deltaTime);

 private:
  static constexpr std::size_t Steps = 14;  // the look-ahead in envelope steps
  static constexpr std::size_t Weighed = Steps + AudioClip::EnvelopeHold;

  struct Group {
    int group = 0;
    float scale = 1.0f;
    std::array<float, Weighed> level{};  // loudest sum per step, at scale 1
    std::array<float, Steps> held{};     // the loudest of the next EnvelopeHold steps: the group as others see it
  };

  static bool IsHeard(const Voice& voice);
  // The voice's loudest sample in the `step` seconds starting `ahead` seconds from now, from its envelope.
  static float LevelAhead(const Voice& voice, float ahead, float step);
  // Adds the voice's samples, at its gain, from `ahead` seconds from now on, as a linear resampler makes them.
  static void AddSamples(const Voice& voice, float ahead, std::span<float> sum);
  void Measure(Group& group, std::span<const Voice> voices) const;
  const Group* Find(int group) const;

  std::vector<Group> myGroups;
};

}  // namespace platform
