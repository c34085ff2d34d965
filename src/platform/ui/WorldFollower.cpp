/*
 * Projects a world point through the main camera, converts the pixels to canvas-local units and
 * moves the object there. The Transform is written directly; a RectTransform under a layout parent
 * takes that move back as its anchoredPosition at the next sync.
 */
#include "platform/ui/WorldFollower.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER(WorldFollower)

void WorldFollower::Describe(TypeBuilder<WorldFollower>& t) {
  t.Field("target", &WorldFollower::target).Field("offset", &WorldFollower::offset);
}

void WorldFollower::Start() {
  if (!target) Log::Error("WorldFollower on '" + GetObject().Name() + "' has no target: it stays where it is");
}

// Through the canvas's own mapping (screen = centre + scale × canvas-local point), so it holds wherever the canvas
// object stands in the tree.
void WorldFollower::LateUpdate() {
  const Camera* camera = Camera::Main();
  const RectTransform* rect = GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  // Without a positive scale the division below has no usable result, so the element stays put.
  if (!target || !camera || !canvas || canvas->ScaleFactor() <= 0.0f) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(target->Position() + offset);
  const glm::vec2 centre(float(Screen::width) * 0.5f, float(Screen::height) * 0.5f);
  // On a 1920 x 1080 screen at scale 2, pixel (1160, 740) is (200, 200) from the centre and
  // becomes (100, 100).
  const glm::vec2 local = (glm::vec2(screen) - centre) / canvas->ScaleFactor();
  GetTransform().SetPosition(canvas->GetTransform().TransformPoint(glm::vec3(local, 0.0f)));
}

}  // namespace platform
