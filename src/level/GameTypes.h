#pragma once
// Types shared by the game's subsystems: what one blast reached, and the listener lists with one argument.
#include "platform/core/Event.h"

// What one rocket blast reached, reported once per explosion.
enum class HitType {
  Enemy = 0,       // an enemy or a boss
  Player = 1,      // the player character
  Explodable = 2,  // an explosive prop
  Normal = 3,      // nothing tagged
};

// Freed debris, a dropped orbit ring and a dead boss move to this layer.
constexpr int kFreedDebrisLayer = 16;

using HitTypeEvent = platform::Event<HitType>;
using BoolEvent = platform::Event<bool>;
using IntEvent = platform::Event<int>;
