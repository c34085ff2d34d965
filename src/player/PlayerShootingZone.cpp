/*
 * Passes a pointer press on its object to the player, which ignores it while launching is not
 * allowed.
 */
#include "player/PlayerShootingZone.h"

#include "player/Player.h"

PLATFORM_REGISTER(PlayerShootingZone)

void PlayerShootingZone::Describe(platform::TypeBuilder<PlayerShootingZone>& t) {
  t.Field("player", &PlayerShootingZone::player);
}

void PlayerShootingZone::OnPointerDown(const platform::PointerEventData& /*event*/) {
  if (player) player->ShootingZoneClicked();
}
