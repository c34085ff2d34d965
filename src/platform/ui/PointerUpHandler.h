#pragma once
// A component told when the pointer that went down on its object is released, wherever it is.
namespace platform {

struct PointerEventData;

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace platform
