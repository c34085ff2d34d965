#pragma once
// A flag that reads true once: setting it arms it, reading it disarms it.
#include "platform/data/Serializer.h"

namespace TeskUtilities {

class TriggerBool {
 public:
  static void Describe(platform::RecordBuilder<TriggerBool>& r) { r.Field("trigger", &TriggerBool::trigger); }

  void Trigger(bool value) { trigger = value; }
  // True once after it was set, then false until it is set again.
  bool Trigger() {
    const bool armed = trigger;
    trigger = false;
    return armed;
  }

  bool trigger = false;
};

}  // namespace TeskUtilities
