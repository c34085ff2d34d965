#pragma once
// A component that changes how its object's subtree is presented (shown, faded, scaled, moved).
#include "platform/ui/UIPresentation.h"

namespace platform {

class UIModifier {
 public:
  virtual ~UIModifier() = default;
  virtual void Modify(UIPresentation& presentation) const = 0;
};

}  // namespace platform
