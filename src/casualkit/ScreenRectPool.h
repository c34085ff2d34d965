#pragma once
// The pool of icon units of one consumable's animation.
#include "platform/ui/RectTransform.h"
#include "utilities/DynamicPool.h"

namespace TeskCasualGameKit {

using ScreenRectPool = TeskUtilities::DynamicPool<platform::RectTransform>;
using ScreenRectUnit = ScreenRectPool::Unit;

}  // namespace TeskCasualGameKit
