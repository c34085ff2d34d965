#pragma once
// The game's ready-made particle looks, by name.
#include <string_view>

namespace platform {

class ParticleSystem;

class ParticlePresets {
 public:
  // Fills the system's settings; false when no preset has that name (the system is left as it was).
  static bool Apply(std::string_view name, ParticleSystem& system);
  static constexpr std::string_view kNames = "SmokeTrail, Explosion, MuzzleFlash, Dust";

 private:
  static void SmokeTrail(ParticleSystem& system);
  static void Explosion(ParticleSystem& system);
  static void MuzzleFlash(ParticleSystem& system);
  static void Dust(ParticleSystem& system);
};

}  // namespace platform
