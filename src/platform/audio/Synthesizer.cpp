#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "platform/audio/Instruments.h"
#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/MusicComposer.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/StateVariableFilter.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr float SampleRate = AudioClip::DefaultSampleRate;
// No clip goes louder than this, whatever its loudness asks: room for OpenAL's resampling to overshoot a little.
constexpr float ClipCeiling = 0.95f;

float Seconds(std::size_t i) { return static_cast<float>(i) / SampleRate; }

// Falls from 1 at time 0 to about 0.37 after one time constant and 0.05 after three.
float Decay(float seconds, float timeConstant) { return std::exp(-seconds / timeConstant); }

SampleBuffer Finish(SampleBuffer& buffer) {
  buffer.FadeEdges(0.001f, 0.01f);
  return std::move(buffer);
}

// Cutoffs and thump pitches are in Hz, times in seconds. The sweep and decay times are time
// constants, not total durations, so they must be above zero.
struct ExplosionRecipe {
  float brightCutoff;  // where the roar starts
  float darkCutoff;    // where it settles
  float sweepTime;
  float bodyDecay;
  float thumpFrom;
  float thumpTo;
  float thumpGain;
  float crackle;  // density of debris crackles
  std::uint32_t seed;
};

// Filtered noise whose cutoff falls as the blast dies, over a falling sine thump and scattered debris crackles.
SampleBuffer Explosion(float seconds, const ExplosionRecipe& recipe) {
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  NoiseGenerator noise(recipe.seed);
  StateVariableFilter roar(recipe.brightCutoff, 0.75f);
  StateVariableFilter rumble(140.0f, 0.9f);
  StateVariableFilter debris(2600.0f, 0.9f);
  Oscillator thump;
  const float crackDecay = std::exp(-1.0f / (0.005f * SampleRate));
  float crack = 0.0f;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    const float progress = t / seconds;
    const float white = noise.Next();
    roar.Set(recipe.darkCutoff + (recipe.brightCutoff - recipe.darkCutoff) * Decay(t, recipe.sweepTime), 0.75f);
    const float body = roar.Process(white).low * Decay(t, recipe.bodyDecay);
    const float low = 5.0f * rumble.Process(white).low * Decay(t, 2.5f * recipe.bodyDecay);
    const float boom = recipe.thumpGain * Decay(t, 0.16f) *
                       thump.Sine(recipe.thumpTo + (recipe.thumpFrom - recipe.thumpTo) * Decay(t, 0.07f));
    if (noise.NextUnit() < recipe.crackle * 0.003f * (1.0f - progress)) {
      crack = 0.4f + 0.6f * noise.NextUnit();
    }
    const float crackle = 0.9f * crack * debris.Process(white).band;
    crack *= crackDecay;
    const float tail = (1.0f - progress) * (1.0f - progress);
    out.Add(i, (body + low + boom + crackle) * tail);
  }
  out.Saturate(2.5f);
  return Finish(out);
}

SampleBuffer ExplosionMedium(float seconds) {
  return Explosion(seconds, {.brightCutoff = 4500.0f, .darkCutoff = 260.0f, .sweepTime = 0.18f,
                    .bodyDecay = 0.32f, .thumpFrom = 110.0f, .thumpTo = 48.0f, .thumpGain = 0.45f, .crackle = 0.5f,
                    .seed = 11});
}

// Short and bright: a crack more than a boom.
SampleBuffer ExplosionSharp(float seconds) {
  return Explosion(seconds, {.brightCutoff = 8000.0f, .darkCutoff = 700.0f, .sweepTime = 0.1f,
                    .bodyDecay = 0.16f, .thumpFrom = 150.0f, .thumpTo = 60.0f, .thumpGain = 0.35f, .crackle = 1.0f,
                    .seed = 23});
}

// Long and dark: a heavy blast rumbling away.
SampleBuffer ExplosionDeep(float seconds) {
  return Explosion(seconds, {.brightCutoff = 2200.0f, .darkCutoff = 130.0f, .sweepTime = 0.3f,
                    .bodyDecay = 0.55f, .thumpFrom = 90.0f, .thumpTo = 40.0f, .thumpGain = 0.6f, .crackle = 0.25f,
                    .seed = 37});
}

// A band of noise rising in pitch as the rocket gathers speed, over the roar of the motor.
SampleBuffer RocketLaunch(float seconds) {
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  NoiseGenerator noise(5);
  // Two band-pass stages: one alone leaves too much hiss around the band for the sweep to be heard.
  StateVariableFilter whoosh(250.0f, 1.4f);
  StateVariableFilter narrow(250.0f, 1.4f);
  StateVariableFilter motor(200.0f, 0.8f);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    const float progress = t / seconds;
    const float white = noise.Next();
    const float center = 250.0f * std::exp(2.5f * progress);
    whoosh.Set(center, 1.4f);
    narrow.Set(center, 1.4f);
    const float swell = std::min(1.0f, t / 0.08f) * std::pow(1.0f - progress, 0.8f);
    const float band = 3.0f * narrow.Process(whoosh.Process(white).band).band * swell;
    const float roar = 4.0f * motor.Process(white).low * std::min(1.0f, t / 0.03f) * Decay(t, 0.45f);
    const float ignition = 0.3f * white * Decay(t, 0.012f);
    out.Add(i, band + roar + ignition);
  }
  return Finish(out);
}

// A falling tone with a smack on top: a cartoon hit.
SampleBuffer Kill(float seconds) {
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  NoiseGenerator noise(7);
  StateVariableFilter smack(2200.0f, 1.0f);
  Oscillator first;
  Oscillator second;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    const float frequency = 110.0f + 500.0f * Decay(t, 0.05f);
    const float tone = (first.Sine(frequency) + 0.3f * second.Sine(2.0f * frequency)) * Decay(t, 0.09f);
    const float hit = 2.5f * smack.Process(noise.Next()).band * Decay(t, 0.015f);
    out.Add(i, tone + hit);
  }
  return Finish(out);
}

// Two chord stabs, dominant then tonic: "ta-da".
SampleBuffer Victory(float seconds) {
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  const std::size_t second = SampleBuffer::SamplesFor(0.16f);
  for (int note : {67, 71, 74}) {
    Instruments::Pluck(out, 0, Instruments::NoteFrequency(note), 0.12f, 0.3f);
  }
  for (int note : {72, 76, 79, 84}) {
    Instruments::Pluck(out, second, Instruments::NoteFrequency(note), 1.1f, 0.3f);
    Instruments::Pad(out, second, Instruments::NoteFrequency(note), 0.8f, 0.12f);
  }
  Instruments::Bass(out, second, Instruments::NoteFrequency(48), 0.9f, 0.5f);
  return Finish(out);
}

// Four sagging brassy notes, the last one wobbling: the sound of losing.
SampleBuffer Death(float seconds) {
  struct Note {
    int pitch;
    float seconds;
  };
  constexpr std::array<Note, 4> notes{{{67, 0.3f}, {66, 0.3f}, {65, 0.3f}, {64, 0.8f}}};
  constexpr int partials = 6;
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  StateVariableFilter mouth(500.0f, 1.2f);
  std::array<Oscillator, partials> oscillators{};
  std::size_t at = 0;
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const Note& note = notes[n];
    const bool last = n + 1 == notes.size();
    const std::size_t length = SampleBuffer::SamplesFor(note.seconds);
    const float base = Instruments::NoteFrequency(note.pitch);
    for (std::size_t i = 0; i < length; ++i) {
      const float t = Seconds(i);
      const float progress = t / note.seconds;
      const float vibrato = last && t > 0.15f ? 1.0f + 0.015f * Oscillator::SineAt(5.5f * t) : 1.0f;
      const float frequency = base * (1.0f - 0.03f * progress) * vibrato;
      float tone = 0.0f;
      for (int p = 0; p < partials; ++p) {
        tone += oscillators[p].Sine(frequency * static_cast<float>(p + 1)) / static_cast<float>(p + 1);
      }
      // The filter opening and closing on each note is the "wah".
      mouth.Set(350.0f + 1800.0f * std::sin(std::numbers::pi_v<float> * std::min(progress * (last ? 2.5f : 1.0f), 1.0f)), 1.2f);
      const float envelope = std::min(1.0f, t / 0.02f) * std::min(1.0f, (note.seconds - t) / 0.04f);
      out.Add(at + i, mouth.Process(tone).low * envelope);
    }
    at += length;
  }
  return Finish(out);
}

// Two quick bright notes a fourth apart, the second ringing out.
SampleBuffer CoinTick(float seconds) {
  constexpr float step = 0.045f;
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  Oscillator first;
  Oscillator second;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    const float frequency = t < step ? 1567.98f : 2093.0f;
    const float envelope = t < step ? 1.0f : Decay(t - step, 0.04f);
    out.Add(i, (first.Sine(frequency) + 0.25f * second.Sine(2.0f * frequency)) * envelope);
  }
  return Finish(out);
}

SampleBuffer ButtonClick(float seconds) {
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  NoiseGenerator noise(3);
  StateVariableFilter tick(4000.0f, 0.7f);
  Oscillator tone;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    const float blip = tone.Sine(1800.0f - 900.0f * std::min(1.0f, t / 0.02f)) * Decay(t, 0.012f);
    const float snap = tick.Process(noise.Next()).high * Decay(t, 0.002f);
    out.Add(i, blip + snap);
  }
  return Finish(out);
}

// A buzzing, slowly wobbling string under strain; made to loop while something is stretched.
SampleBuffer Creak(float seconds) {
  constexpr int partials = 5;
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  StateVariableFilter body(900.0f, 1.6f);
  std::array<Oscillator, partials> oscillators{};
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    // Whole wobble cycles in the clip, so its loop does not jump.
    const float frequency = 180.0f * (1.0f + 0.04f * Oscillator::SineAt(5.0f * t));
    float tone = 0.0f;
    for (int p = 0; p < partials; ++p) {
      tone += oscillators[p].Sine(frequency * static_cast<float>(p + 1)) / static_cast<float>(p + 1);
    }
    out.Add(i, body.Process(tone).band);
  }
  return Finish(out);
}

// A low plucked string that bends down as it rings out: something springing back.
SampleBuffer Twang(float seconds) {
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  Oscillator string;
  Oscillator overtone;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float t = Seconds(i);
    const float frequency = 98.0f * (1.0f + 0.3f * Decay(t, 0.06f));
    const float tone = string.Sine(frequency) + 0.4f * overtone.Sine(3.0f * frequency) * Decay(t, 0.08f);
    out.Add(i, tone * Decay(t, 0.2f));
  }
  return Finish(out);
}

// A rising arpeggio that settles on a ringing major chord.
SampleBuffer WinJingle(float seconds) {
  struct Note {
    int pitch;
    float at;
    float seconds;
  };
  constexpr std::array<Note, 6> run{{{72, 0.0f, 0.3f}, {76, 0.11f, 0.3f}, {79, 0.22f, 0.3f},
                                     {84, 0.33f, 0.2f}, {81, 0.5f, 0.15f}, {83, 0.62f, 0.15f}}};
  constexpr float landing = 0.76f;
  SampleBuffer out(SampleBuffer::SamplesFor(seconds), false);
  for (const Note& note : run) {
    Instruments::Pluck(out, SampleBuffer::SamplesFor(note.at), Instruments::NoteFrequency(note.pitch), note.seconds,
                       0.35f);
  }
  const std::size_t chord = SampleBuffer::SamplesFor(landing);
  Instruments::Pluck(out, chord, Instruments::NoteFrequency(84), 1.3f, 0.4f);
  for (int note : {72, 76, 79}) {
    Instruments::Pluck(out, chord, Instruments::NoteFrequency(note), 1.3f, 0.22f);
    Instruments::Pad(out, chord, Instruments::NoteFrequency(note), 1.0f, 0.1f);
  }
  Instruments::Bass(out, chord, Instruments::NoteFrequency(48), 1.1f, 0.45f);
  return Finish(out);
}

// Music: the composer decides its samples; the table states its length for declared clips.
SampleBuffer Music(float) { return MusicComposer::Compose(); }

struct Recipe {
  std::string_view name;
  float seconds;
  SampleBuffer (*make)(float seconds);
  Synthesizer::Level level;
};

// The mix is balanced here, for the volumes the game plays each clip at (a clip at volume v is heard at its loudness
// + 3 LU, for both speakers, + 20 log v): blasts (at 0.25 to 0.6) loudest, about -14 LUFS at mid volume and -10
// at the top; the launch (0.5 to 0.75) and the characters' cries and the win jingle (at 1) 1 to 4 LU under them;
// the music, at the game manager's 0.45, a bed of about -21 LUFS; the interface's ticks and clicks light. Peaks are
// kept in check so that sounds starting together leave each other room under the mix's ceiling.
constexpr std::array<Recipe, 13> Recipes{{
    {"Explosion1", 1.4f, ExplosionMedium, {-9.5f, -0.5f}},
    {"Explosion2", 0.9f, ExplosionSharp, {-10.5f, -0.5f}},
    {"Explosion3", 2.2f, ExplosionDeep, {-9.5f, -0.5f}},
    {"RocketLaunch", 1.1f, RocketLaunch, {-14.0f, -3.0f}},
    {"Kill", 0.4f, Kill, {-21.0f, -6.0f}},
    {"Victory", 1.5f, Victory, {-21.0f, -6.0f}},
    {"Death", 1.8f, Death, {-22.0f, -6.0f}},
    {"CoinTick", 0.17f, CoinTick, {-23.0f, -12.0f}},
    {"ButtonClick", 0.07f, ButtonClick, {-35.0f, -12.0f}},
    {"Creak", 0.6f, Creak, {-25.0f, -12.0f}},
    {"Twang", 0.7f, Twang, {-21.0f, -8.0f}},
    {"WinJingle", 2.3f, WinJingle, {-20.0f, -6.0f}},
    {"Music", MusicComposer::Seconds, Music, {-14.0f, -4.5f}},
}};

float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

// Scales the buffer to the recipe's loudness while limiting its peaks to the recipe's; limiting takes a little of
// the loudness, so a few rounds settle both. A peak the limiter cannot reach (none in these recipes) wins over the
// loudness in the last round.
void Level(SampleBuffer& buffer, const Recipe& recipe) {
  constexpr int Rounds = 5;
  const float peak = std::min(FromDb(recipe.level.peak), ClipCeiling);
  for (int round = 0; round <= Rounds; ++round) {
    LoudnessMeter meter(1, AudioClip::DefaultSampleRate);
    meter.Add(buffer.Samples());
    const LoudnessMeter::Reading reading = meter.Read();
    if (!std::isfinite(reading.momentaryMaxLufs)) return;
    const float toLoudness = FromDb(recipe.level.loudness - reading.momentaryMaxLufs);
    const float now = FromDb(reading.truePeakDb);
    if (round == Rounds) {
      buffer.Scale(std::min(toLoudness, peak / now));
    } else {
      buffer.Scale(toLoudness);
      if (now * toLoudness > peak) buffer.LimitPeaks(peak / (now * toLoudness), 0.003f, 0.05f);
    }
  }
}

std::vector<float> MakeSamples(const Recipe& recipe) {
  SampleBuffer buffer = recipe.make(recipe.seconds);
  Level(buffer, recipe);
  return buffer.Release();
}

// The silent stand-in for an unknown name.
constexpr float UnknownSeconds = 0.1f;

// Matches the exact name, case included. The result is null for an unknown name, and otherwise
// points into the constant table, so it stays valid.
const Recipe* Find(std::string_view name) {
  const auto found = std::find_if(Recipes.begin(), Recipes.end(), [&](const Recipe& r) { return r.name == name; });
  return found == Recipes.end() ? nullptr : &*found;
}

}  // namespace

std::vector<std::string> Synthesizer::ClipNames() {
  std::vector<std::string> names;
  for (const Recipe& recipe : Recipes) {
    names.emplace_back(recipe.name);
  }
  return names;
}

std::shared_ptr<AudioClip> Synthesizer::Make(std::string_view name) {
  const Recipe* recipe = Find(name);
  if (!recipe) {
    Log::WarningOnce("Audio: no sound is called \"" + std::string(name) + "\"; it stays silent.");
    return std::make_shared<AudioClip>(std::string(name), std::vector<float>(SampleBuffer::SamplesFor(UnknownSeconds)));
  }
  return std::make_shared<AudioClip>(std::string(name), MakeSamples(*recipe));
}

std::optional<Synthesizer::Level> Synthesizer::TargetLevel(std::string_view name) {
  const Recipe* recipe = Find(name);
  return recipe ? std::optional<Level>(recipe->level) : std::nullopt;
}

std::shared_ptr<AudioClip> Synthesizer::Declare(std::string_view name) {
  const Recipe* recipe = Find(name);
  // Without a recipe Fill would have nothing to render, so the silent clip is made right away.
  if (!recipe) return Make(name);
  return std::make_shared<AudioClip>(std::string(name), SampleBuffer::SamplesFor(recipe->seconds));
}

void Synthesizer::Fill(AudioClip& clip) {
  if (const Recipe* recipe = Find(clip.Name()); recipe && !clip.IsReady()) clip.Fill(MakeSamples(*recipe));
}

}  // namespace platform
