#pragma once
// A component told when the pointer goes down and comes back up on its object.
namespace platform {

struct PointerEventData;

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace platform
