/*
 * Flattens a canvas's object tree into a depth-first node array, then walks that array on every
 * build to lay out rectangles and emit draw items. Gathering does the casts and runs again only
 * when the canvas or the structure version changes; active state, modifiers and sizes are read
 * afresh in each walk. Mapping, alpha and interactivity accumulate from parent to child, so an
 * item already carries the effects of its ancestors.
 */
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
  // The pivot is the object's position on screen, taken through a mapping that already holds its
  // ancestors' effects. With pivot x 100, scale 2 and offset 10, a point at 110 lands at 2 * (110
  // - 100) + 100 + 10 = 130.
  const glm::vec3 pivot(glm::vec2(worldToScreen * glm::vec4(object.GetTransform().Position(), 1.0f)), 0.0f);
  glm::mat4 effect = glm::translate(glm::mat4(1.0f), pivot + glm::vec3(presentation.offset, 0.0f));
  effect = glm::scale(effect, glm::vec3(presentation.scale, presentation.scale, 1.0f));
  return glm::translate(effect, -pivot);
}

}  // namespace

void CanvasDrawList::Build(Canvas& canvas) {
  myItems.clear();
  canvas.Refresh();
  if (myGatheredFor != &canvas || myGatheredAt != Object::StructureVersion()) {
    myNodes.clear();
    myModifiers.clear();
    myGraphics.clear();
    Gather(canvas.GetObject());
    myGatheredFor = &canvas;
    myGatheredAt = Object::StructureVersion();
  }
  Visit(0, canvas.WorldToScreenMatrix(), 1.0f, true, glm::vec2(0.0f));
}

void CanvasDrawList::Gather(Object& object) {
  const size_t index = myNodes.size();
  // This reference is good only until the recursion below, which can grow myNodes and move its
  // elements. That is why the end is written through the index afterwards.
  Node& node = myNodes.emplace_back();
  node.object = &object;
  node.rect = object.GetComponent<RectTransform>();
  node.layoutParent = node.rect ? node.rect->LayoutParent() : nullptr;
  node.modifiersBegin = myModifiers.size();
  node.graphicsBegin = myGraphics.size();
  for (const auto& component : object.Components()) {
    if (const auto* modifier = dynamic_cast<const UIModifier*>(component.get()))
      myModifiers.emplace_back(component.get(), modifier);
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) myGraphics.push_back(graphic);
  }
  node.modifiersEnd = myModifiers.size();
  node.graphicsEnd = myGraphics.size();
  for (const auto& child : object.Children()) Gather(*child);
  myNodes[index].end = myNodes.size();
}

UIPresentation CanvasDrawList::PresentationOf(const Node& node) const {
  UIPresentation presentation;
  for (size_t i = node.modifiersBegin; i < node.modifiersEnd; ++i) {
    const auto& [component, modifier] = myModifiers[i];
    if (component->IsActiveAndEnabled()) modifier->Modify(presentation);
  }
  return presentation;
}

// Parents are sized before their children, which receive that size for their own layout. An
// inactive or undrawn node returns its end, which skips the whole subtree without laying out its
// descendants.
size_t CanvasDrawList::Visit(size_t index, const glm::mat4& worldToScreen, float alpha, bool interactive,
                             glm::vec2 parentSize) {
  const Node& node = myNodes[index];
  if (!node.object->ActiveInHierarchy()) return node.end;
  const glm::vec2 size = node.rect ? node.rect->SyncSelf(node.layoutParent, parentSize) : glm::vec2(0.0f);
  const UIPresentation presentation = PresentationOf(node);
  if (!presentation.drawn) return node.end;
  const bool moved = presentation.scale != 1.0f || presentation.offset != glm::vec2(0.0f);
  const glm::mat4 mapping =
      moved ? ScreenEffect(worldToScreen, *node.object, presentation) * worldToScreen : worldToScreen;
  alpha *= presentation.alpha;
  interactive = interactive && presentation.interactive;
  for (size_t i = node.graphicsBegin; i < node.graphicsEnd; ++i) {
    Graphic* graphic = myGraphics[i];
    if (graphic->IsActiveAndEnabled()) myItems.push_back({graphic, mapping, size, alpha, interactive});
  }
  // Each call returns the index after its subtree, so this steps from sibling to sibling.
  for (size_t child = index + 1; child < node.end;) child = Visit(child, mapping, alpha, interactive, size);
  return node.end;
}

}  // namespace platform
