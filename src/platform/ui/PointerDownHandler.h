#pragma once
// A component told when the pointer goes down on its object (a screen element under the pointer, or a scene object the world picker finds).
namespace platform {

struct PointerEventData;

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace platform
