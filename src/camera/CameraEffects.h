#pragma once
// The shake and the full-screen flash that the level camera and the kit camera both play, and the fields of the
// flash record that both camera hubs carry. Routines run on the camera that starts them.
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/data/Serializer.h"
#include "platform/ui/Image.h"

namespace TeskUtilities {

class CameraEffects {
 public:
  CameraEffects() = delete;

  // Either hub's FlashData: Color, Power, ShowDuration, VisibleDuration, HideDuration.
  template <class FlashData>
  static void DescribeFlashData(platform::RecordBuilder<FlashData>& r) {
    r.Field("Color", &FlashData::Color)
        .Field("Power", &FlashData::Power, {0, 100})
        .Field("ShowDuration", &FlashData::ShowDuration, {0, 60})
        .Field("VisibleDuration", &FlashData::VisibleDuration, {0, 60})
        .Field("HideDuration", &FlashData::HideDuration, {0, 60});
  }

  // The player's "reduce flashes" switch: while it is on, no camera shows a full-screen flash at all.
  static inline bool reduceFlashes = false;

  // Stops the routine in `slot` if any, starts the new one on `host` and keeps its handle there.
  static void Restart(platform::Component& host, platform::RoutineHandle& slot, platform::Routine routine);

  // Constant amplitude, a new offset every frame, around `rest` as it stands each frame (the rest may move
  // meanwhile); `offset` holds the displacement from it until the shake ends back on the rest.
  static platform::Routine Shaking(platform::Transform& camera, const glm::vec3& rest, glm::vec3& offset, float power,
                                   float duration);

  // Restarts the flash in `slot` on `host`: the record's colour fades in to its power, holds, eases out, then the
  // overlay hides; a phase of 0 seconds or less is skipped. Nothing at all while flashes are reduced.
  template <class FlashData>
  static void Flash(platform::Component& host, platform::RoutineHandle& slot,
                    const platform::Ref<platform::Image>& flasher, const FlashData& data) {
    if (reduceFlashes) return;
    Restart(host, slot,
            PlayFlash(flasher, {data.Color, data.Power, data.ShowDuration, data.VisibleDuration, data.HideDuration}));
  }

  // From `from` to `to` with `t` clamped to 0..1.
  static float Lerp(float from, float to, float t);

 private:
  struct Phases {
    platform::Color color;
    float power = 0.0f;
    float show = 0.0f;
    float visible = 0.0f;
    float hide = 0.0f;
  };
  static platform::Routine PlayFlash(const platform::Ref<platform::Image>& flasher, Phases phases);
  static void SetAlpha(const platform::Ref<platform::Image>& flasher, const Phases& phases, float alpha);
};

}  // namespace TeskUtilities
