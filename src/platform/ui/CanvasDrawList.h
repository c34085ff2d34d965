#pragma once
// A canvas's graphics in drawing order with how each appears this frame; drawing walks it forwards,
// pointer hits backwards (topmost first).
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Canvas;
class Graphic;
class Object;
struct UIPresentation;

class CanvasDrawList {
 public:
  struct Item {
    Graphic* graphic = nullptr;
    glm::mat4 worldToScreen{1.0f};  // the canvas mapping with the animations above the graphic
    float alpha = 1.0f;
    bool interactive = true;
  };

  // Lays the tree out and collects what is drawn: active, enabled and not hidden by a screen animation.
  void Build(Canvas& canvas);
  const std::vector<Item>& Items() const { return myItems; }

 private:
  void Visit(Object& object, const glm::mat4& worldToScreen, float alpha, bool interactive);
  static UIPresentation PresentationOf(const Object& object);

  std::vector<Item> myItems;
};

}  // namespace platform
