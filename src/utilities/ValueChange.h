#pragma once
// The listener list of the touch widgets: each report is one three-component value (x, y, and z always 0).
#include <glm/glm.hpp>

#include "platform/core/Event.h"

namespace TeskUtilities {

using ValueChange = platform::Event<glm::vec3>;

}  // namespace TeskUtilities
