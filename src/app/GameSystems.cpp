#include "app/GameSystems.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSource.h"
#include "platform/ui/UISound.h"

namespace app {

using namespace platform;

// Systems of the same phase run in the order they are added: the event system reads this frame's input.
GameSystems::GameSystems(Engine& engine, InputSource& input, std::unique_ptr<AudioDevice> audio,
                         RenderDevice& renderDevice, Window* window, EngineSystem* sdk)
    : myEngine(engine), myAudio(std::move(audio)), myRender(renderDevice, window) {
  myEngine.AddSystem(&input);
  myEngine.AddSystem(&myEvents);
  myEngine.AddSystem(&myAudio);
  UISound::play = [this](const std::string& clip) { myAudio.PlayOneShot(clip); };
  myEngine.AddSystem(&myPhysics);
  myEngine.AddSystem(&myAnimation);
  if (sdk) myEngine.AddSystem(sdk);
  myRender.SetDebugLinesProvider([this](std::vector<glm::vec3>& segments) { myPhysics.DebugSegments(segments); });
  myEngine.AddSystem(&myRender);
}

GameSystems::~GameSystems() { UISound::play = nullptr; }

}  // namespace app
