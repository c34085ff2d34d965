/*
 * Polls the pointer and keyboard each frame: a visible hand is moved first, then a tap of the
 * switch key is looked for. The tap flips handVisible, which both gates the following and picks
 * Show or Hide on the element fetched in Start. The camera is looked up at each placement, so a
 * lost one is replaced on the way.
 */
#include "flow/VideoHandController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {
constexpr const char* kSwitchKey = "left alt";
}

PLATFORM_REGISTER(VideoHandController)

void VideoHandController::Describe(platform::TypeBuilder<VideoHandController>& t) {
  t.Field("canvas", &VideoHandController::canvas)
      .Field("hand", &VideoHandController::hand)
      .Field("handVisible", &VideoHandController::handVisible);
}

void VideoHandController::Start() {
  if (hand) handUIE = hand->GetComponent<platform::UIElement>();
  if (!handUIE) {
    platform::Log::Error("VideoHandController on '" + GetObject().Name() + "' has no hand with a UIElement");
  }
  CanvasCamera();
}

void VideoHandController::Update() {
  if (handVisible && hand) FollowPointer();
  if (AltTapped()) SwitchHand();
}

// A camera canvas left without its camera (a level's camera goes with its scene) takes the one now viewing it.
platform::Camera* VideoHandController::CanvasCamera() {
  if (!cam && canvas && canvas->renderMode == platform::Canvas::RenderMode::ScreenCamera) {
    cam = canvas->worldCamera ? canvas->worldCamera.Get() : platform::Camera::Main();
  }
  return cam.Get();
}

void VideoHandController::FollowPointer() {
  const glm::vec2 pointer = platform::Input::PointerPosition();
  platform::Transform& transform = hand->GetTransform();
  if (platform::Camera* camera = CanvasCamera()) {
    // The third coordinate is the depth, which puts the hand on the canvas's own plane.
    transform.SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, canvas->planeDistance}));
  } else {
    transform.SetPosition({pointer.x, pointer.y, transform.Position().z});
  }
}

// Pressed and let go in one frame counts too: a quick tap can fall between two polls.
bool VideoHandController::AltTapped() {
  const std::vector<std::string>& down = platform::Input::State().keysDown;
  const bool altDown = std::find(down.begin(), down.end(), kSwitchKey) != down.end();
  // Order matters: another key going down in the same frame must still cancel the tap. Alt, then
  // Enter, then Alt released gives true, false and no switch.
  if (altDown) curAltAlone = true;
  if (std::any_of(down.begin(), down.end(), [](const std::string& key) { return key != kSwitchKey; })) {
    curAltAlone = false;
  }
  const bool held = platform::Input::GetKey(kSwitchKey);
  const bool released = (lastAltHeld || altDown) && !held;
  lastAltHeld = held;
  return released && curAltAlone;
}

void VideoHandController::SwitchHand() {
  if (!handUIE || !hand) return;
  handVisible = !handVisible;
  if (handVisible) {
    // Update skipped the following while the hand was hidden, so it is placed before it shows, not
    // at its old spot.
    FollowPointer();
    handUIE->Show(true);
  } else {
    handUIE->Hide(true);
  }
}
