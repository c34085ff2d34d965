#pragma once
// The touch area in which a stroke must begin: a press on it starts the player's stroke when launching is allowed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/PointerDownHandler.h"

class Player;

class PlayerShootingZone : public platform::Component, public platform::PointerDownHandler {
  PLATFORM_TYPE(PlayerShootingZone)
 public:
  static void Describe(platform::TypeBuilder<PlayerShootingZone>& t);

  void OnPointerDown(const platform::PointerEventData& event) override;

  // Editor-set.
  platform::Ref<Player> player;
};
