#pragma once
// Pointer events for screen elements and scene objects, and whether the pointer is over a screen element.
// Add it to the engine after the input source: it reads the input state that source filled this frame.
//
// A press goes to the topmost raycast-target graphic under the pointer and from there up the parents to the
// first object with a handler; when no screen element is hit, the world picker (set by the physics side)
// names the scene object under the pointer.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace platform {

class Canvas;
class Graphic;
class Object;
struct PointerEventData;

class EventSystem : public EngineSystem {
 public:
  using WorldPicker = std::function<Object*(glm::vec2 screenPoint)>;

  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Null in runs without one.
  static EventSystem* Current() { return ourCurrent; }

  void PollInput() override;

  bool IsPointerOverGameObject();
  // The same question of the current event system; false in runs without one.
  static bool PointerOverScreenElement() { return ourCurrent && ourCurrent->IsPointerOverGameObject(); }
  // The touch with this finger id; false when no such touch is down.
  bool IsPointerOverGameObject(int fingerId);
  // Raycast-target graphics that take pointer events at a screen point, topmost first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& hits);

  void SetWorldPicker(WorldPicker picker) { myWorldPicker = std::move(picker); }

 private:
  void PointerDown(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  // The topmost screen element's object under the point, else the picked scene object.
  Object* PressedObject(glm::vec2 position);
  void CanvasesTopmostFirst();

  static inline EventSystem* ourCurrent = nullptr;
  WorldPicker myWorldPicker;
  Ref<Object> curUpTarget;
  Ref<Object> curClickTarget;
  glm::vec2 curPressPosition{0.0f};
  std::vector<Canvas*> myCanvases;
  std::vector<Graphic*> myHits;
};

}  // namespace platform
