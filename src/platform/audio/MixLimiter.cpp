/*
 * Weigh rebuilds the groups from the voices passed in, then Measure fills each one's loudness over
 * the coming steps. Room, Scale and SetScale work on that snapshot, so Weigh must come first in
 * each round. Room reads the scales the other groups hold at that moment, so a SetScale on one
 * group changes the answer for the next. Nothing is written back to the voices; the caller reads
 * the scales and applies them.
 */
#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Past this many envelope steps in one look (a voice pitched far up), its whole-clip peak stands in.
constexpr std::size_t MaxStepsPerLook = 32;
constexpr float StepSeconds = static_cast<float>(AudioClip::EnvelopeStep) / AudioClip::DefaultSampleRate;

}  // namespace

void MixLimiter::Reserve(std::size_t voices) { myGroups.reserve(voices); }

// The other helpers use the clip unchecked, so voices must pass this test first. An empty envelope
// also fails it, which keeps LevelAhead from taking a remainder by zero.
bool MixLimiter::IsHeard(const Voice& voice) {
  return voice.playing && voice.gain > 0.0f && voice.clip && !voice.clip->Envelope().empty();
}

float MixLimiter::LevelAhead(const Voice& voice, float ahead, float step) {
  const AudioClip& clip = *voice.clip;
  const std::vector<float>& envelope = clip.Envelope();
  const float length = clip.Length();
  // Pitch stretches the look into the clip: at position 1.0 and pitch 2, looking 0.04 seconds
  // ahead lands at 1.08.
  float from = voice.position + voice.pitch * ahead;
  if (!voice.loop && from >= length) return 0.0f;
  if (voice.loop) from = std::fmod(from, length);
  const float stepsPerSecond = static_cast<float>(clip.SampleRate()) / static_cast<float>(AudioClip::EnvelopeStep);
  const auto first = static_cast<std::size_t>(from * stepsPerSecond);
  const auto last = static_cast<std::size_t>((from + voice.pitch * step) * stepsPerSecond);
  if (last - first > MaxStepsPerLook) return clip.Peak();
  float level = 0.0f;
  for (std::size_t i = first; i <= last; ++i) {
    if (i >= envelope.size() && !voice.loop) break;
    // A look that starts just before a loop's end wraps round to the envelope's first steps.
    level = std::max(level, envelope[i % envelope.size()]);
  }
  return level;
}

void MixLimiter::AddSamples(const Voice& voice, float ahead, std::span<float> sum) {
  const std::vector<float>& samples = voice.clip->Samples();
  const double rate = voice.clip->SampleRate();
  // Source samples per output sample: a clip at half the default rate played at pitch 1 advances
  // by 0.5, so every second output falls between two samples.
  const double stride = voice.pitch * rate / AudioClip::DefaultSampleRate;
  double at = (static_cast<double>(voice.position) + voice.pitch * ahead) * rate;
  for (float& out : sum) {
    const auto index = static_cast<std::size_t>(at);
    // Past the clip's end the rest of the sum stays as the other voices left it.
    if (index >= samples.size()) return;
    // The last sample has no successor and fades toward zero.
    const float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
    const float fraction = static_cast<float>(at - static_cast<double>(index));
    out += voice.gain * (samples[index] + (next - samples[index]) * fraction);
    at += stride;
  }
}

// Voices that end are summed sample by sample; loops, which may have run for minutes and been restarted by no one,
// by their envelopes.
void MixLimiter::Measure(Group& group, std::span<const Voice> voices) const {
  const auto member = [&group](const Voice& voice) { return voice.group == group.group && IsHeard(voice); };
  std::array<float, AudioClip::EnvelopeStep> sum{};
  // Covers EnvelopeHold steps more than Room looks at, so that the held maximum of the last step
  // still has values to read.
  for (std::size_t step = 0; step < Weighed; ++step) {
    const float ahead = static_cast<float>(step) * StepSeconds;
    float loops = 0.0f;
    bool ends = false;
    sum.fill(0.0f);
    for (const Voice& voice : voices) {
      if (!member(voice)) continue;
      if (voice.loop) {
        // Loop peaks are added as if they all fell together, an upper estimate, since their
        // alignment isn't used.
        loops += voice.gain * LevelAhead(voice, ahead, StepSeconds);
      } else {
        AddSamples(voice, ahead, sum);
        ends = true;
      }
    }
    float loudest = 0.0f;
    // The magnitude is taken after summing, so voices in opposite phase cancel: 0.5 and -0.3 count
    // as 0.2.
    for (float value : sum) loudest = std::max(loudest, std::fabs(value));
    group.level[step] = (ends ? loudest : 0.0f) + loops;
  }
  for (std::size_t step = 0; step < Steps; ++step) {
    group.held[step] =
        *std::max_element(group.level.begin() + static_cast<std::ptrdiff_t>(step),
                          group.level.begin() + static_cast<std::ptrdiff_t>(step + AudioClip::EnvelopeHold + 1));
  }
}

void MixLimiter::Weigh(std::span<const Voice> voices) {
  // Clearing keeps the reserved capacity, so no allocation follows while the groups fit in it.
  myGroups.clear();
  for (const Voice& voice : voices) {
    if (!IsHeard(voice)) continue;
    const auto found =
        std::find_if(myGroups.begin(), myGroups.end(), [&](const Group& g) { return g.group == voice.group; });
    if (found == myGroups.end())
      myGroups.push_back(Group{.group = voice.group, .scale = voice.scale});
    else
      found->scale = std::min(found->scale, voice.scale);
  }
  std::sort(myGroups.begin(), myGroups.end(), [](const Group& a, const Group& b) { return a.group > b.group; });
  for (Group& group : myGroups) Measure(group, voices);
}

const MixLimiter::Group* MixLimiter::Find(int group) const {
  const auto found =
      std::find_if(myGroups.begin(), myGroups.end(), [group](const Group& g) { return g.group == group; });
  return found == myGroups.end() ? nullptr : &*found;
}

float MixLimiter::Scale(int group) const {
  // A group that wasn't weighed counts as not turned down.
  const Group* found = Find(group);
  return found ? found->scale : 1.0f;
}

void MixLimiter::SetScale(int group, float scale) {
  for (Group& weighed : myGroups) {
    if (weighed.group == group) weighed.scale = scale;
  }
}

float MixLimiter::Room(int group, float ceiling) const {
  const Group* asking = Find(group);
  float room = std::numeric_limits<float>::infinity();
  if (!asking) return room;
  for (std::size_t step = 0; step < Steps; ++step) {
    // Steps where the group is silent set no limit, and skipping them avoids a division by zero.
    if (asking->level[step] <= 0.0f) continue;
    float others = 0.0f;
    for (const Group& other : myGroups) {
      if (&other != asking) others += other.scale * other.held[step];
    }
    // The group's own scale plays no part, as its level is at scale 1. With a ceiling of 1.0,
    // another group held at 0.5 with scale 0.8 takes 0.4; a level of 1.2 then gets 0.6 / 1.2 =
    // 0.5. The tightest step wins, and others already over the ceiling leave 0.
    room = std::min(room, std::max(0.0f, ceiling - others) / asking->level[step]);
  }
  return room;
}

float MixLimiter::Release(float scale, float room, float deltaTime) {
  // Going down is immediate; only the way up is smoothed.
  if (room <= scale) return room;
  // From 0.5 toward 1.0, a step of 0.04 seconds covers about 63 percent of the gap and gives
  // 0.816. A negative time counts as zero.
  const float next = scale + (room - scale) * (1.0f - std::exp(-std::max(deltaTime, 0.0f) / ReleaseSeconds));
  // The approach alone would never arrive, so the last one percent is jumped.
  return room - next < 0.01f * room ? room : next;
}

}  // namespace platform
