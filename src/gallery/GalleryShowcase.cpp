/*
 * Runs the gallery from one Update: timers change the clip and the panel, the pointer extends the
 * line, the bars follow the clock and a flash fades. Flash only sets the starting alpha, and
 * Update carries it down to zero. Scene references are optional, so a part left unset is skipped
 * while the others go on.
 */
#include "gallery/GalleryShowcase.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenOverlay.h"

using namespace platform;

namespace {
constexpr float kMinPointSpacing = 0.1f;
constexpr float kFlashFade = 1.5f;  // of the overlay's alpha per second
}  // namespace

void GalleryShowcase::Describe(TypeBuilder<GalleryShowcase>& t) {
  t.Field("character", &GalleryShowcase::character)
      .Field("triggers", &GalleryShowcase::triggers)
      .Field("clipInterval", &GalleryShowcase::clipInterval, {0.01, 3600})
      .Field("line", &GalleryShowcase::line)
      .Field("panel", &GalleryShowcase::panel)
      .Field("panelInterval", &GalleryShowcase::panelInterval, {0.01, 3600})
      .Field("linearBar", &GalleryShowcase::linearBar)
      .Field("radialBar", &GalleryShowcase::radialBar)
      .Field("caption", &GalleryShowcase::caption)
      .Method("Flash", &GalleryShowcase::Flash)
      .Method("ToggleFog", &GalleryShowcase::ToggleFog)
      .Method("NextClip", &GalleryShowcase::NextClip);
}

void GalleryShowcase::Update() {
  if (Time::time - lastClipTime >= clipInterval) NextClip();
  CyclePanel();
  DrawWithPointer();
  // A full sweep takes four seconds, then starts again: at 5 s the linear bar stands at 0.25 and
  // the radial one at 0.75.
  const float fill = std::fmod(Time::time * 0.25f, 1.0f);
  if (linearBar) linearBar->fillAmount = fill;
  if (radialBar) radialBar->fillAmount = 1.0f - fill;
  if (curFlash > 0.0f) {
    // Unscaled time keeps the fade going when game time is slowed or stopped. From 0.8 it takes
    // about 0.53 s, and the clamp makes the last alpha written exactly 0.
    curFlash = std::max(0.0f, curFlash - kFlashFade * Time::unscaledDeltaTime);
    if (ScreenOverlay* overlay = ScreenOverlay::Current()) overlay->color.a = curFlash;
  }
}

void GalleryShowcase::NextClip() {
  // Restarted before the check, so a press of the button also gives the new clip a full interval.
  lastClipTime = Time::time;
  if (!character || triggers.empty()) return;
  // The counter keeps growing and wraps on use: with three triggers the fourth call takes index 0
  // again.
  const std::string& trigger = triggers[curTrigger++ % triggers.size()];
  character->SetTrigger(trigger);
  if (caption) caption->SetText("Clip: " + trigger);
}

void GalleryShowcase::CyclePanel() {
  if (!panel || Time::time - lastPanelTime < panelInterval) return;
  lastPanelTime = Time::time;
  if (panel->IsVisible()) panel->Hide();
  else panel->Show();
}

void GalleryShowcase::DrawWithPointer() {
  if (!line) return;
  // A new press clears the old line, which stays in view after release.
  if (Input::GetPointerDown()) line->SetPositionCount(0);
  if (!Input::GetPointerHeld()) return;
  const glm::vec3 point = PointerOnPlane();
  const int count = line->PositionCount();
  // A resting pointer adds no points; an empty line takes its first one at once.
  if (count > 0 && glm::distance(line->GetPosition(count - 1), point) <= kMinPointSpacing) return;
  line->SetPositionCount(count + 1);
  line->SetPosition(count, point);
}

glm::vec3 GalleryShowcase::PointerOnPlane() {
  const Camera* camera = Camera::Main();
  if (!camera) return glm::vec3(0.0f);
  const glm::vec3 cameraPosition = camera->GetTransform().Position();
  // The depth is the camera's distance to z = 0: a camera at z = -10 gives 10. This relies on the
  // camera looking straight along z.
  return camera->ScreenToWorldPoint(glm::vec3(Input::PointerPosition(), -cameraPosition.z));
}

void GalleryShowcase::Flash() {
  curFlash = 0.8f;
  if (ScreenOverlay* overlay = ScreenOverlay::Current()) overlay->color = {1.0f, 0.95f, 0.8f, curFlash};
}

void GalleryShowcase::ToggleFog() {
  if (RenderSettings* settings = RenderSettings::Current()) settings->SetFog(!settings->fog);
}

PLATFORM_REGISTER(GalleryShowcase)
