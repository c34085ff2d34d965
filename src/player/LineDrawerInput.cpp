/*
 * Turns a pointer press into one stroke of the drawer: a press off the screen controls sets
 * curStroke, which carries the stroke through later frames until the release, even if the pointer
 * slides over a control.
 */
#include "player/LineDrawerInput.h"

#include "camera/Cam.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

PLATFORM_REGISTER(LineDrawerInput)

void LineDrawerInput::Describe(platform::TypeBuilder<LineDrawerInput>& t) {
  t.Field("drawer", &LineDrawerInput::drawer).Field("planeZ", &LineDrawerInput::planeZ);
}

void LineDrawerInput::Update() {
  const platform::Camera* camera = platform::Camera::Main();
  if (!drawer || !camera) return;
  if (!curStroke && platform::Input::GetPointerDown() && !platform::EventSystem::PointerOverScreenElement()) {
    curStroke = true;
    if (drawer->isActive) drawer->Clear();  // not the line of a rocket still flying
  }
  if (!curStroke) return;
  drawer->Draw(Cam::ScreenToPlane(*camera, platform::Input::PointerPosition(), planeZ));
  // Tested after Draw, so the frame of the release still adds its point.
  if (platform::Input::GetPointerHeld() && !platform::Input::GetPointerUp()) return;
  curStroke = false;
  drawer->StopDrawing();
}
