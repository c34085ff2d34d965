#pragma once
// The callback slots of one kind of advertisement: the SDK raises them while it shows that advertisement.
#include <string>

#include "platform/core/Event.h"

namespace platform {

struct AdReward {
  std::string label;
  int amount = 0;
};

class ShowAdRequest {
 public:
  Event<const std::string&> OnDisplayed;
  Event<const std::string&> OnClicked;
  Event<const std::string&> OnHidden;
  Event<const std::string&, int> OnFailedToDisplay;
  Event<const std::string&, const AdReward&> OnReceivedReward;
};

}  // namespace platform
