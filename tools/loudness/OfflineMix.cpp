/*
 * Plays a scene for a fixed number of frames in a headless world whose audio goes to a loopback
 * device, and returns the recorded mix with its loudness reading. The steps depend on their order:
 * the recorder needs the device, the world needs both, and clips, input and scene have to be in
 * place before the first frame.
 */
#include "loudness/OfflineMix.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app/FirstScene.h"
#include "app/HeadlessWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixRecorder.h"
#include "platform/audio/OpenAlAudioDevice.h"

namespace loudness {

std::optional<OfflineMix> RenderOffline(const OfflineMixDesc& desc, std::string& error) {
  std::unique_ptr<platform::OpenAlAudioDevice> device = platform::OpenAlAudioDevice::CreateLoopback();
  if (!device) {
    error = "OpenAL has no loopback device to render on";
    return std::nullopt;
  }
  // Takes the device by reference before ownership moves into the systems; moving the unique_ptr
  // leaves the device itself where it is. Declared before the world, the recorder also outlives
  // it.
  platform::MixRecorder recorder(*device, platform::AudioClip::DefaultSampleRate);
  app::GameSystemsDesc systems;
  systems.audio = std::move(device);
  systems.tools = {&recorder};
  app::HeadlessWorld world(desc.seed, std::move(systems));
  platform::AudioSystem::Clips().WaitUntilReady();
  if (!desc.inputScript.empty() && !world.Input().LoadFile(desc.inputScript, error)) return std::nullopt;
  platform::SceneManager& scenes = world.Engine().Scenes();
  if (!scenes.LoadBuildList("build.json") || !app::FirstScene::Load(scenes, desc.scene, error)) {
    // An empty error here means the build list failed, as that call has no error to fill in.
    error = "scene " + desc.scene + ": " + (error.empty() ? "the build list did not load" : error);
    return std::nullopt;
  }
  world.Frames(desc.frames);
  return OfflineMix{recorder.Mix(), recorder.Read()};
}

std::string Describe(const platform::LoudnessMeter::Reading& reading) {
  char text[200];
  std::snprintf(
      text, sizeof text,
      "peak %.1f dBFS, true peak %.1f dBTP, RMS %.1f dB, integrated %.1f LUFS, loudest 400 ms %.1f LUFS, %.1f s",
      reading.peakDb, reading.truePeakDb, reading.rmsDb, reading.integratedLufs, reading.momentaryMaxLufs,
      reading.seconds);
  return text;
}

}  // namespace loudness
