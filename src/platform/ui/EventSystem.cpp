/*
 * Turns the polled pointer state into down, up and click calls on handler components. A press
 * picks an object, climbs to the nearest ancestor with each kind of handler, and remembers the up
 * and click targets until the release. Picking walks the canvases' draw lists backwards and falls
 * back on the world picker only when no graphic is hit. The hit and canvas lists are members
 * reused between queries.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PhysicsPicker.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Starts at the object itself and climbs. A disabled handler does not count, so the search goes on
// past it to the parents; null in gives null out.
template <class Handler>
Object* HandlerObject(Object* object) {
  for (; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return object;
    }
  }
  return nullptr;
}

// Handlers are collected before the first call, so one that adds components to the object cannot
// disturb the iteration. The event is taken by value because the target is filled in per delivery.
template <class Handler>
void Deliver(Object* object, void (Handler::*call)(const PointerEventData&), PointerEventData event) {
  if (!object) return;
  event.target = object;
  std::vector<Handler*> handlers;
  for (const auto& component : object->Components()) {
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
  }
  for (Handler* handler : handlers) (handler->*call)(event);
}

}  // namespace

// Scene objects are picked through physics unless a test or a mode sets its own picker.
EventSystem::EventSystem() : myWorldPicker(&PhysicsPicker::Pick) { ourCurrent = this; }

// A newer event system may have become current since; it stays so.
EventSystem::~EventSystem() {
  if (ourCurrent == this) ourCurrent = nullptr;
}

void EventSystem::PollInput() {
  const glm::vec2 position = Input::PointerPosition();
  // Down goes before up, so a tap that begins and ends within one poll still makes a full click.
  if (Input::GetPointerDown()) PointerDown(position);
  if (Input::GetPointerUp()) PointerUp(position);
}

void EventSystem::CanvasesTopmostFirst() {
  // Equal sorting orders draw in enabling order, so the later one is on top.
  const std::span<Canvas* const> enabled = Canvas::Enabled();
  // Reversing first lets the stable sort keep later-enabled canvases ahead on ties. A, B, C with
  // orders 0, 5, 0 become C, B, A and then B, C, A.
  myCanvases.assign(enabled.rbegin(), enabled.rend());
  std::stable_sort(myCanvases.begin(), myCanvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  CanvasesTopmostFirst();
  for (Canvas* canvas : myCanvases) {
    const auto& items = canvas->CurrentDrawList().Items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (item->interactive && item->graphic->raycastTarget &&
          item->graphic->GetRectTransform().Contains(item->worldToScreen, screenPoint))
        hits.push_back(item->graphic);
    }
  }
}

bool EventSystem::IsPointerOverGameObject() {
  RaycastAll(Input::PointerPosition(), myHits);
  return !myHits.empty();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch& touch = Input::GetTouch(i);
    if (touch.fingerId != fingerId) continue;
    RaycastAll(touch.position, myHits);
    return !myHits.empty();
  }
  return false;
}

Object* EventSystem::PressedObject(glm::vec2 position) {
  RaycastAll(position, myHits);
  // A graphic without any handler still blocks the scene objects behind it, as the world picker is
  // then not asked.
  if (!myHits.empty()) return &myHits.front()->GetObject();
  return myWorldPicker ? myWorldPicker(position) : nullptr;
}

void EventSystem::PointerDown(glm::vec2 position) {
  curPressPosition = position;
  Object* pressed = PressedObject(position);
  const PointerEventData event{position, curPressPosition, nullptr};
  // Both targets are stored before the down handlers run, so what those handlers change on screen
  // does not alter who gets the release.
  curUpTarget = HandlerObject<PointerUpHandler>(pressed);
  curClickTarget = HandlerObject<PointerClickHandler>(pressed);
  Deliver(HandlerObject<PointerDownHandler>(pressed), &PointerDownHandler::OnPointerDown, event);
}

void EventSystem::PointerUp(glm::vec2 position) {
  const PointerEventData event{position, curPressPosition, nullptr};
  Object* upTarget = curUpTarget.Get();
  Object* clickTarget = curClickTarget.Get();
  // Cleared before delivery, so a release with no new press behind it reaches nobody.
  curUpTarget.Reset();
  curClickTarget.Reset();
  Deliver(upTarget, &PointerUpHandler::OnPointerUp, event);
  // The point is picked again after the up handlers have run. Handler objects are compared, not
  // graphics: pressing a button's label and releasing on its icon still clicks the button.
  if (clickTarget && HandlerObject<PointerClickHandler>(PressedObject(position)) == clickTarget)
    Deliver(clickTarget, &PointerClickHandler::OnPointerClick, event);
}

}  // namespace platform
