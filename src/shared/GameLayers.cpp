// The game's physics layers by name, for its data: a blast reaches ["Default", "Player", "Enemy"].
#include "shared/GameTypes.h"
#include "platform/data/LayerNames.h"

namespace {

// Named before main, so every scene, template and tool reads the names.
const bool kNamed = [] {
  platform::LayerNames::Set({{kDefaultLayer, "Default"},
                             {kCameraBoundsLayer, "CameraBounds"},
                             {kPlayerLayer, "Player"},
                             {kProjectileLayer, "Projectile"},
                             {kEnemyLayer, "Enemy"},
                             {kFreedDebrisLayer, "FreedDebris"}});
  return true;
}();

}  // namespace
