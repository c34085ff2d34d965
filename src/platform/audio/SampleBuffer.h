#pragma once
// A mono mix being synthesized; a looping buffer wraps what runs past its end back to its start.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class SampleBuffer {
 public:
  SampleBuffer(std::size_t size, bool wraps);

  static std::size_t SamplesFor(float seconds);
  std::size_t Size() const { return mySamples.size(); }
  float At(std::size_t index) const { return mySamples[index]; }
  std::span<const float> Samples() const { return mySamples; }

  // Past the end: wrapped to the start of a looping buffer, dropped otherwise.
  // Inline: called once per sample of every note.
  void Add(std::size_t index, float value) {
    if (index < mySamples.size()) {
      mySamples[index] += value;
    } else if (myWraps && !mySamples.empty()) {
      mySamples[index % mySamples.size()] += value;
    }
  }
  float Peak() const;
  void Scale(float gain);
  // Scales the loudest sample to `peak`; silence is left alone.
  void Normalize(float peak);
  // Short linear fades at both ends, so a one-shot sound neither clicks in nor is cut off with a click.
  void FadeEdges(float inSeconds, float outSeconds);
  // Soft-clips the normalized sound: louder body, same peak, the way a blast is squeezed to carry.
  void Saturate(float drive);
  // Turns the peaks above `threshold` (a fraction of the loudest) down to it, as a mastering limiter does: the gain
  // falls over `lookAheadSeconds` before each peak and recovers over `releaseSeconds`, so the body of the sound is
  // left as it was and no peak is clipped. A looping buffer is limited across its seam.
  void LimitPeaks(float threshold, float lookAheadSeconds, float releaseSeconds);
  std::vector<float> Release() { return std::move(mySamples); }

 private:
  std::vector<float> mySamples;
  bool myWraps;
};

}  // namespace platform
