#pragma once
// Types shared by the game's subsystems: what one blast reached, kill streaks, the physics layers and the listener
// lists with one argument.
#include "platform/core/Event.h"

// What one rocket blast reached, reported once per explosion.
enum class HitType {
  Enemy = 0,       // an enemy or a boss
  Player = 1,      // the player character
  Explodable = 2,  // an explosive prop
  Normal = 3,      // nothing tagged
};

// A blast that kills several enemies at once is a streak, from a double kill (2) to a mega kill (6); the level
// reports it, the banner cheers it and the win screen pays it, each by its kind.
struct KillStreak {
  static constexpr int kShortest = 2;
  static constexpr int kLongest = 6;
  static constexpr int kKinds = kLongest - kShortest + 1;
  // 0 for a double kill up to kKinds - 1 for a mega kill; -1 for a count of kills that is no streak.
  static constexpr int Kind(int kills) { return kills >= kShortest && kills <= kLongest ? kills - kShortest : -1; }
};

// The physics layers (their names for data are in GameLayers.cpp). Structures and the ground stand on the default
// layer; the camera's bounds are a trigger that nothing aims at; rockets and stones fly on the projectile layer.
constexpr int kDefaultLayer = 0;
constexpr int kCameraBoundsLayer = 2;
constexpr int kPlayerLayer = 8;
constexpr int kProjectileLayer = 9;
constexpr int kEnemyLayer = 10;
// Freed debris, a dropped orbit ring and a dead boss move to this layer.
constexpr int kFreedDebrisLayer = 16;

using HitTypeEvent = platform::Event<HitType>;
using BoolEvent = platform::Event<bool>;
using IntEvent = platform::Event<int>;
