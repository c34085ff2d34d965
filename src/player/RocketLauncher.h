#pragma once
// Fires rockets from drawn paths without a player character: each stroke of its drawer becomes a rocket from the
// spawn point along the drawn points. Drawing is closed while the rocket flies and reopened, the line cleared,
// once it has exploded.
#include "shared/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "player/LineDrawer.h"
#include "player/Rocket.h"

class RocketLauncher : public platform::Component {
  PLATFORM_TYPE(RocketLauncher)
 public:
  static void Describe(platform::TypeBuilder<RocketLauncher>& t);

  void OnEnable() override;
  void OnDisable() override;
  // A rocket that went away without exploding reopens drawing too.
  void Update() override;

  void OnLineStartDrawing();
  void OnLineEndDrawing();
  void OnLaunchedRocketExplode(HitType hitType);
  void Activate();
  void Deactivate();

  platform::Ref<LineDrawer> drawer;
  platform::Ref<platform::Transform> spawnPoint;
  platform::Template rocketTemplate;
  platform::Ref<Rocket> launchedRocket;
  bool curAwaitingBlast = false;

 private:
  // A player character that draws with the same drawer fires its own rocket for each stroke.
  bool DrawerBelongsToAPlayer() const;
  void Reopen();
};
