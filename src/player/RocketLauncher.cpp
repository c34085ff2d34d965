/*
 * Listens to its drawer while enabled and turns the path of each finished stroke into a rocket.
 * Two routes lead back to an open drawer: the rocket's OnExploded, and Update, which notices a
 * rocket that is gone while its blast is still awaited. Both end in Reopen, which lowers
 * curAwaitingBlast.
 */
#include "player/RocketLauncher.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "player/Player.h"

PLATFORM_REGISTER(RocketLauncher)

void RocketLauncher::Describe(platform::TypeBuilder<RocketLauncher>& t) {
  t.Field("drawer", &RocketLauncher::drawer)
      .Field("spawnPoint", &RocketLauncher::spawnPoint)
      .Field("rocketTemplate", &RocketLauncher::rocketTemplate)
      .Method("Activate", &RocketLauncher::Activate)
      .Method("Deactivate", &RocketLauncher::Deactivate);
}

void RocketLauncher::OnEnable() {
  if (!drawer) return;
  drawer->OnStartDrawing.Add(this, &RocketLauncher::OnLineStartDrawing);
  drawer->OnEndDrawing.Add(this, &RocketLauncher::OnLineEndDrawing);
}

// Removes the same pairs that OnEnable added, so enabling again does not leave two listeners that
// would fire two rockets per stroke.
void RocketLauncher::OnDisable() {
  if (!drawer) return;
  drawer->OnStartDrawing.Remove(this, &RocketLauncher::OnLineStartDrawing);
  drawer->OnEndDrawing.Remove(this, &RocketLauncher::OnLineEndDrawing);
}

void RocketLauncher::Update() {
  // The flag tells a vanished rocket from one never launched; after an ordinary explosion it is
  // already down.
  if (curAwaitingBlast && !launchedRocket) Reopen();
}

void RocketLauncher::OnLineStartDrawing() {}

// Runs inside the drawer's StopDrawing. An end without a drawn point launches nothing.
void RocketLauncher::OnLineEndDrawing() {
  // A copy, so closing the drawer below cannot change the points the rocket is given.
  const std::vector<glm::vec3> path = drawer->GetPath();
  if (path.empty() || DrawerBelongsToAPlayer()) return;
  const platform::Transform& origin = spawnPoint ? *spawnPoint : GetTransform();
  launchedRocket = Rocket::Create(rocketTemplate, origin, "RocketLauncher on '" + GetObject().Name() + "'");
  // Leaves before the drawer is closed: without a rocket, no blast would come to reopen it.
  if (!launchedRocket) return;
  drawer->ChangeActiveState(false);
  launchedRocket->OnExploded.Add(this, &RocketLauncher::OnLaunchedRocketExplode);
  curAwaitingBlast = true;
  launchedRocket->LaunchInPath(path);
}

void RocketLauncher::OnLaunchedRocketExplode(HitType) {
  if (launchedRocket) launchedRocket->OnExploded.Remove(this, &RocketLauncher::OnLaunchedRocketExplode);
  Reopen();
}

void RocketLauncher::Activate() {
  if (drawer) drawer->ChangeActiveState(true);
}

void RocketLauncher::Deactivate() {
  if (!drawer) return;
  drawer->ChangeActiveState(false);
  drawer->Clear();
}

// A stroke under way keeps its line and the drawer as it is.
void RocketLauncher::Reopen() {
  // Lowered ahead of the early returns, so Update does not call this again every frame.
  curAwaitingBlast = false;
  if (!drawer) return;
  platform::Log::Info(drawer->IsDrawing() ? "true" : "false");
  if (drawer->IsDrawing()) return;
  drawer->Clear();
  drawer->ChangeActiveState(true);
}

bool RocketLauncher::DrawerBelongsToAPlayer() const {
  std::vector<Player*> players;
  // Searched at each stroke's end, so a player that appears during play counts too.
  platform::FindObjectsOfType(players);
  for (const Player* player : players) {
    if (player->drawer.Get() != drawer.Get()) continue;
    platform::Log::WarningOnce("RocketLauncher on '" + GetObject().Name() + "': the player '" +
                               player->GetObject().Name() + "' fires from the same drawer; the launcher stays idle");
    return true;
  }
  return false;
}
