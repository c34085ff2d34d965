#pragma once
// A mono mix being synthesized; a looping buffer wraps what runs past its end back to its start.
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

class SampleBuffer {
 public:
  SampleBuffer(std::size_t size, bool wraps);

  static std::size_t SamplesFor(float seconds);
  std::size_t Size() const { return mySamples.size(); }
  float At(std::size_t index) const { return mySamples[index]; }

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
  // Scales the loudest sample to `peak`; silence is left alone.
  void Normalize(float peak);
  // Short linear fades at both ends, so a one-shot sound neither clicks in nor is cut off with a click.
  void FadeEdges(float inSeconds, float outSeconds);
  // Soft-clips the normalized sound: louder body, same peak, the way a blast is squeezed to carry.
  void Saturate(float drive);
  std::vector<float> Release() { return std::move(mySamples); }

 private:
  std::vector<float> mySamples;
  bool myWraps;
};

}  // namespace platform
