/*
 * Sizes a canvas in its own units, places its transform on the screen or in front of a camera, and
 * draws its graphics as a screen pass. ScaleFactor gives the pixels per canvas unit, and both the
 * size and the screen matrices follow from it. Refresh writes these results into the RectTransform
 * and the Transform, so it has to run again after the screen, the camera or the scaling settings
 * change.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
  // Created on first use, so the list is ready whatever the order of static initialisation.
  static std::vector<Canvas*> canvases;
  return canvases;
}

glm::vec2 ScreenSize() { return {float(Screen::width), float(Screen::height)}; }

}  // namespace

PLATFORM_REGISTER(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance, {0, 1e5})
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution, {1, 1e5})
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, {0, 1});
}

void Canvas::Awake() {
  // Refresh writes the canvas size into this component, so it must exist first.
  if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
  Refresh();
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  RenderSystem::AddScreenPass(this);
}

void Canvas::OnDisable() {
  // Both registrations hold a raw pointer to this canvas, so each must be undone here.
  std::erase(EnabledCanvases(), this);
  RenderSystem::RemoveScreenPass(this);
}

// A view of the live list: enabling or disabling a canvas while walking it can invalidate the
// span.
std::span<Canvas* const> Canvas::Enabled() { return EnabledCanvases(); }

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blended in log space, so a screen twice as wide and half as tall scales by 1 at a blend of one half.
  const glm::vec2 ratio = glm::max(ScreenSize(), glm::vec2(1.0f)) / referenceResolution;
  // With a 1000 x 1000 reference, a 2000 x 1000 screen and a blend of 0.5, the logs 1 and 0 mix to
  // 0.5 and the scale is 1.41. Size is then about 1414 x 707. The one-pixel minimum above keeps
  // the logarithms finite.
  const float blended = glm::mix(std::log2(ratio.x), std::log2(ratio.y), glm::clamp(matchWidthOrHeight, 0.0f, 1.0f));
  return std::exp2(blended);
}

glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

glm::mat4 Canvas::LocalToScreenMatrix() const {
  const glm::mat4 centre = glm::translate(glm::mat4(1.0f), glm::vec3(ScreenSize() * 0.5f, 0.0f));
  return glm::scale(centre, glm::vec3(ScaleFactor(), ScaleFactor(), 1.0f));
}

// Going through the canvas's local space cancels its placement in the world, so the mapping to
// pixels is the same in both render modes.
glm::mat4 Canvas::WorldToScreenMatrix() const { return LocalToScreenMatrix() * GetTransform().WorldToLocalMatrix(); }

void Canvas::Refresh() {
  if (auto* rect = GetComponent<RectTransform>()) {
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    rect->sizeDelta = Size();
  }
  // In camera mode without a camera to use, the canvas falls back to the on-screen placement.
  const Camera* camera = renderMode == RenderMode::ScreenCamera ? ViewingCamera() : nullptr;
  if (camera) PlaceInFrontOf(*camera);
  else PlaceOnScreen();
}

const Camera* Canvas::ViewingCamera() const { return worldCamera ? worldCamera.Get() : Camera::Main(); }

void Canvas::PlaceOnScreen() {
  Transform& transform = GetTransform();
  const glm::vec3 position(ScreenSize() * 0.5f, 0.0f);
  const glm::vec3 scale(ScaleFactor(), ScaleFactor(), 1.0f);
  // Each value is written only if it differs, so a repeated Refresh on an unchanged screen leaves
  // the transform alone.
  if (transform.Position() != position) transform.SetPosition(position);
  if (transform.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
}

void Canvas::PlaceInFrontOf(const Camera& camera) {
  // Filling the view at the plane distance makes the camera's picture of the layer match the overlay mapping.
  const Transform& eye = camera.GetTransform();
  // The height the camera sees at that distance: 60 degrees at a distance of 10 gives 11.55 world
  // units. Divided by a canvas height of 1920, one canvas unit becomes about 0.006.
  const float viewHeight = 2.0f * planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float unit = viewHeight / Size().y;
  Transform& transform = GetTransform();
  const glm::vec3 position = eye.Position() + eye.Forward() * planeDistance;
  if (transform.Position() != position) transform.SetPosition(position);
  if (transform.Rotation() != eye.Rotation()) transform.SetRotation(eye.Rotation());
  if (transform.LocalScale() != glm::vec3(unit)) transform.SetLocalScale(glm::vec3(unit));
}

const CanvasDrawList& Canvas::CurrentDrawList() {
  // Rebuilt on every call, so a reference kept from an earlier call shows the new contents.
  myDrawList.Build(*this);
  return myDrawList;
}

void Canvas::DrawScreen(RenderDevice& device) {
  for (const CanvasDrawList::Item& item : CurrentDrawList().Items()) item.graphic->Draw(device, item);
}

}  // namespace platform
