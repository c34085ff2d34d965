#pragma once
// A canvas's graphics in drawing order with how each appears this frame; drawing walks it forwards,
// pointer hits backwards (topmost first).
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Canvas;
class Component;
class Graphic;
class Object;
class RectTransform;
class UIModifier;
struct UIPresentation;

class CanvasDrawList {
 public:
  struct Item {
    Graphic* graphic = nullptr;
    glm::mat4 worldToScreen{1.0f};  // the canvas mapping with the animations above the graphic
    glm::vec2 size{0.0f};           // of the graphic's rectangle, as laid out this frame
    float alpha = 1.0f;
    bool interactive = true;
  };

  // Lays the tree out and collects what is drawn: active, enabled and not hidden by a screen animation.
  void Build(Canvas& canvas);
  const std::vector<Item>& Items() const { return myItems; }

 private:
  // An object of the tree with the parts the walk asks about, found by casting once per change of structure.
  // Its modifiers and graphics are ranges of the list's flat arrays, so gathering again (any object made or
  // destroyed anywhere changes the structure) reuses their memory.
  struct Node {
    Object* object = nullptr;
    RectTransform* rect = nullptr;
    const RectTransform* layoutParent = nullptr;  // what rect's layout follows; null for a layout root
    size_t modifiersBegin = 0;
    size_t modifiersEnd = 0;
    size_t graphicsBegin = 0;
    size_t graphicsEnd = 0;
    size_t end = 0;  // one past the last node under this one
  };

  void Gather(Object& object);
  // The node after the subtree at `index`; parentSize is that of the layout parent, when it has one.
  size_t Visit(size_t index, const glm::mat4& worldToScreen, float alpha, bool interactive, glm::vec2 parentSize);
  UIPresentation PresentationOf(const Node& node) const;

  std::vector<Node> myNodes;
  std::vector<std::pair<const Component*, const UIModifier*>> myModifiers;
  std::vector<Graphic*> myGraphics;
  const Canvas* myGatheredFor = nullptr;
  uint64_t myGatheredAt = 0;
  std::vector<Item> myItems;
};

}  // namespace platform
