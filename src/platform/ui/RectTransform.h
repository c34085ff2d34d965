#pragma once
// A screen element's rectangle beside its Transform: anchors in the parent rectangle, pivot, position and size.
//
// Layout writes the Transform's local x and y (the pivot, relative to the parent's pivot); a Transform moved by
// game code is taken back as a new anchoredPosition, so icons can be flown by their world position. Under a
// screen-overlay canvas world units are screen pixels.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Canvas;

class RectTransform final : public Component {
  PLATFORM_TYPE(RectTransform)
 public:
  // Where a rectangle lands on the screen through a given world-to-screen mapping.
  struct Placement {
    ScreenRect rect;         // unrotated, about the rectangle's centre
    float rotation = 0.0f;   // radians, counter-clockwise
    float unitPixels = 0.0f; // screen pixels per local unit, vertically
  };

  static void Describe(TypeBuilder<RectTransform>& t);

  void Awake() override;

  // The rectangle in local units, relative to the pivot.
  Rect LocalRect() const;
  glm::vec2 Size() const;

  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  void SetAnchors(glm::vec2 min, glm::vec2 max);

  // Pixels, origin bottom-left, axis-aligned bounds (animations of screen elements not applied).
  ScreenRect WorldRect();
  bool Contains(glm::vec2 screenPoint);
  glm::vec3 PivotWorldPosition();
  glm::vec2 PivotScreenPosition();

  // With this frame's size, which the screen layer's walk has worked out on its way down.
  Placement Place(const glm::mat4& worldToScreen, glm::vec2 size) const;
  bool Contains(const glm::mat4& worldToScreen, glm::vec2 screenPoint) const;

  // The nearest canvas at or above this object; null when the element sits under none.
  Canvas* GetCanvas() const;
  // The parent rectangle this one's layout follows. Null for a layout root: a canvas's own rectangle, or one
  // with no rectangle above it, is placed by its owner.
  RectTransform* LayoutParent() const;
  // Brings this rectangle's Transform up to date with its layout (parents first).
  void Sync();
  // Only this rectangle; callers walking down a tree have synced the parents already.
  void SyncSelf();
  // The same for a walk that knows the layout parent (null for a layout root) and that parent's size, so no
  // rectangle climbs the tree again; returns this rectangle's size.
  glm::vec2 SyncSelf(const RectTransform* parent, glm::vec2 parentSize);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

 private:
  RectTransform* ParentRect() const;
  glm::vec2 SizeIn(glm::vec2 parentSize) const;
  glm::vec2 AnchorReference(const RectTransform& parent, glm::vec2 parentSize) const;
  glm::mat4 WorldToScreen() const;

  glm::vec2 lastAnchorReference{0.0f};
  glm::vec2 lastWrittenPosition{0.0f};
  bool myPlaced = false;
};

}  // namespace platform
