#include "platform/audio/MixRecorder.h"

#include <cmath>
#include <span>

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Time.h"

namespace platform {

MixRecorder::MixRecorder(OpenAlAudioDevice& device, int sampleRate)
    : myDevice(device), myMix{2, sampleRate, {}}, myMeter(2, sampleRate) {}

// Frames are counted from the run's whole time, so frame times that are no whole number of samples do not drift.
void MixRecorder::EndFrame() {
  myTime += Time::unscaledDeltaTime;
  const auto frames = static_cast<std::size_t>(std::llround(myTime * myMix.sampleRate));
  if (frames <= myFrames) return;
  const std::size_t from = myMix.samples.size();
  myMix.samples.resize(from + 2 * (frames - myFrames));
  const std::span<float> added(myMix.samples.data() + from, myMix.samples.size() - from);
  myDevice.Render(added);
  myMeter.Add(added);
  myFrames = frames;
}

}  // namespace platform
