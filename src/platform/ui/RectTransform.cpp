/*
 * Turns anchors, pivot and sizes into Transform positions, and moved Transforms back into layout
 * values. Sync first brings the ancestors up to date, then SyncSelf compares the Transform with
 * the position it last wrote, takes a foreign move into anchoredPosition and writes the new pivot
 * position. Sizes are not stored but worked out by climbing the layout parents. The screen and
 * world queries without a matrix argument sync first; Place and the matrix form of Contains rely
 * on their caller having done so.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace platform {
namespace {

// Compared with a determinant, which scales as an area: a uniform scale of 1e-6 sits right at this
// limit.
constexpr float kSingular = 1e-12f;

// The pivot is the local origin, so size 100 x 40 with pivot (0.5, 0.5) gives x -50, y -20.
Rect AboutPivot(glm::vec2 pivot, glm::vec2 size) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

glm::vec2 Apply(const glm::mat4& m, glm::vec2 point) { return glm::vec2(m * glm::vec4(point, 0.0f, 1.0f)); }
glm::vec2 ApplyDirection(const glm::mat4& m, glm::vec2 direction) {
  // With w = 0 the matrix's translation drops out, leaving rotation and scale.
  return glm::vec2(m * glm::vec4(direction, 0.0f, 0.0f));
}

}  // namespace

PLATFORM_REGISTER(RectTransform)

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Awake() { Sync(); }

RectTransform* RectTransform::ParentRect() const {
  const Object* parent = GetObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::LayoutParent() const { return GetComponent<Canvas>() ? nullptr : ParentRect(); }

// Anchors set apart stretch with the parent: width 800, anchors 0.25 to 0.75 and sizeDelta 100
// give 400 + 100 = 500.
glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }

glm::vec2 RectTransform::Size() const {
  const RectTransform* parent = LayoutParent();
  // The recursion ends at a layout root, whose size is its sizeDelta alone.
  return parent ? SizeIn(parent->Size()) : sizeDelta;
}

Rect RectTransform::LocalRect() const { return AboutPivot(pivot, Size()); }

glm::vec2 RectTransform::AnchorReference(const RectTransform& parent, glm::vec2 parentSize) const {
  const Rect area = AboutPivot(parent.pivot, parentSize);
  // The pivot picks the point between the two anchors. For a parent 800 wide with a centred pivot,
  // anchors 0.25 and 0.75 with pivot 0 give -400 + 800 * 0.25 = -200.
  const glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return glm::vec2(area.x, area.y) + glm::vec2(area.width, area.height) * anchor;
}

void RectTransform::SyncSelf() {
  if (const RectTransform* parent = LayoutParent()) SyncSelf(parent, parent->Size());
}

glm::vec2 RectTransform::SyncSelf(const RectTransform* parent, glm::vec2 parentSize) {
  if (!parent) return sizeDelta;
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalPosition();
  // The old reference is the one the Transform was placed against, so this must run before it is
  // recomputed below. Until the first placement there is no written position to compare with, and
  // the authored anchoredPosition wins.
  if (myPlaced && glm::vec2(local) != lastWrittenPosition) anchoredPosition = glm::vec2(local) - lastAnchorReference;
  lastAnchorReference = AnchorReference(*parent, parentSize);
  lastWrittenPosition = lastAnchorReference + anchoredPosition;
  myPlaced = true;
  // Layout owns x and y; z passes through unchanged.
  if (glm::vec2(local) != lastWrittenPosition) transform.SetLocalPosition({lastWrittenPosition, local.z});
  return SizeIn(parentSize);
}

void RectTransform::Sync() {
  // The climb stops at a canvas, which refreshes itself, or where the parent object has no
  // rectangle.
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
  else if (RectTransform* parent = ParentRect()) parent->Sync();
  SyncSelf();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  // Absorbs a pending Transform move first; otherwise SyncSelf would find it afterwards and
  // overwrite the new position with it.
  Sync();
  anchoredPosition = position;
  SyncSelf();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  // The rectangle's own size plays no part in its anchor reference, so it can change before the
  // sync.
  sizeDelta = size;
  Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // A pending move has to be measured against the old anchors. anchoredPosition is then kept, so
  // the rectangle travels with its new anchors.
  Sync();
  anchorMin = min;
  anchorMax = max;
  SyncSelf();
}

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

glm::mat4 RectTransform::WorldToScreen() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->WorldToScreenMatrix() : glm::mat4(1.0f);
}

RectTransform::Placement RectTransform::Place(const glm::mat4& worldToScreen, glm::vec2 size) const {
  const glm::mat4 toScreen = worldToScreen * GetTransform().LocalToWorldMatrix();
  const Rect local = AboutPivot(pivot, size);
  // The centre is mapped rather than a corner because it stays put when the rotation is taken out
  // of the rectangle. The lengths of the mapped unit axes give the scale: 100 units at scale 2
  // become 200 pixels.
  const glm::vec2 centre = Apply(toScreen, {local.x + local.width * 0.5f, local.y + local.height * 0.5f});
  const glm::vec2 across = ApplyDirection(toScreen, {1.0f, 0.0f});
  const glm::vec2 up = ApplyDirection(toScreen, {0.0f, 1.0f});
  const float width = glm::length(across) * local.width;
  const float height = glm::length(up) * local.height;
  Placement placement;
  placement.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
  placement.rotation = std::atan2(across.y, across.x);
  placement.unitPixels = glm::length(up);
  return placement;
}

bool RectTransform::Contains(const glm::mat4& worldToScreen, glm::vec2 screenPoint) const {
  const glm::mat4 toScreen = worldToScreen * GetTransform().LocalToWorldMatrix();
  const glm::vec2 a(toScreen[0]);
  const glm::vec2 b(toScreen[1]);
  const float det = a.x * b.y - a.y * b.x;
  if (std::abs(det) < kSingular) return false;  // scaled to nothing
  const glm::vec2 d = screenPoint - glm::vec2(toScreen[3]);
  // Solves d = a * x + b * y by Cramer's rule, which also handles rotation and skew. With a = (2,
  // 0), b = (0, 2) and d = (10, 6), det is 4 and the local point is (5, 3).
  const glm::vec2 local((d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det);
  return LocalRect().Contains(local);
}

ScreenRect RectTransform::WorldRect() {
  Sync();
  const glm::mat4 toScreen = WorldToScreen() * GetTransform().LocalToWorldMatrix();
  const Rect local = LocalRect();
  // Inverted infinities let the first corner set both bounds.
  glm::vec2 low(INFINITY);
  glm::vec2 high(-INFINITY);
  for (const glm::vec2 corner : {glm::vec2(local.x, local.y), glm::vec2(local.x + local.width, local.y),
                                 glm::vec2(local.x, local.y + local.height),
                                 glm::vec2(local.x + local.width, local.y + local.height)}) {
    const glm::vec2 screen = Apply(toScreen, corner);
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::Contains(glm::vec2 screenPoint) {
  Sync();
  return Contains(WorldToScreen(), screenPoint);
}

glm::vec3 RectTransform::PivotWorldPosition() {
  Sync();
  return GetTransform().Position();
}

glm::vec2 RectTransform::PivotScreenPosition() {
  Sync();
  return glm::vec2(WorldToScreen() * glm::vec4(GetTransform().Position(), 1.0f));
}

}  // namespace platform
