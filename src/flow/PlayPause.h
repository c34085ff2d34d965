#pragma once
// What stops game time: an advertisement over the screen, a panel over the level (the skin shop, the level map).
// Time runs again only when no reason holds it, so closing one cannot restart play under the other.
#include <cstdint>

class PlayPause {
 public:
  enum class Reason : std::uint8_t { Advertisement = 1, SkinShop = 2, LevelMap = 4 };

  static void Hold(Reason reason, bool held);
  static bool IsHeld(Reason reason) { return (ourHeld & static_cast<std::uint8_t>(reason)) != 0; }

 private:
  static inline std::uint8_t ourHeld = 0;
};
