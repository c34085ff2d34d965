#include "platform/ui/CanvasDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModifier.h"

namespace platform {
namespace {

// Scales about the pivot and then shifts, in screen pixels.
glm::mat4 ScreenEffect(const glm::mat4& worldToScreen, const Object& object, const UIPresentation& presentation) {
  const glm::vec3 pivot(glm::vec2(worldToScreen * glm::vec4(object.GetTransform().Position(), 1.0f)), 0.0f);
  glm::mat4 effect = glm::translate(glm::mat4(1.0f), pivot + glm::vec3(presentation.offset, 0.0f));
  effect = glm::scale(effect, glm::vec3(presentation.scale, presentation.scale, 1.0f));
  return glm::translate(effect, -pivot);
}

}  // namespace

void CanvasDrawList::Build(Canvas& canvas) {
  myItems.clear();
  canvas.Refresh();
  Visit(canvas.GetObject(), canvas.WorldToScreenMatrix(), 1.0f, true);
}

UIPresentation CanvasDrawList::PresentationOf(const Object& object) {
  UIPresentation presentation;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (const auto* modifier = dynamic_cast<const UIModifier*>(component.get())) modifier->Modify(presentation);
  }
  return presentation;
}

void CanvasDrawList::Visit(Object& object, const glm::mat4& worldToScreen, float alpha, bool interactive) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* rect = object.GetComponent<RectTransform>()) rect->SyncSelf();
  const UIPresentation presentation = PresentationOf(object);
  if (!presentation.drawn) return;
  const bool moved = presentation.scale != 1.0f || presentation.offset != glm::vec2(0.0f);
  const glm::mat4 mapping = moved ? ScreenEffect(worldToScreen, object, presentation) * worldToScreen : worldToScreen;
  alpha *= presentation.alpha;
  interactive = interactive && presentation.interactive;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->IsActiveAndEnabled()) myItems.push_back({graphic, mapping, alpha, interactive});
  }
  for (const auto& child : object.Children()) Visit(*child, mapping, alpha, interactive);
}

}  // namespace platform
