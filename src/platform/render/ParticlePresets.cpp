/*
 * Turns a preset name into a set of values written straight into a particle system's public
 * settings. Apply scans a small table for an exact, case-sensitive match and calls the function
 * beside it. The functions touch settings alone: they neither start the system nor clear its live
 * particles.
 */
#include "platform/render/ParticlePresets.h"

#include <array>
#include <utility>

#include "platform/render/ParticleSystem.h"

namespace platform {

bool ParticlePresets::Apply(std::string_view name, ParticleSystem& system) {
  // A new preset needs a row here and its name in kNames, which the error message for an unknown
  // preset prints.
  static constexpr std::array<std::pair<std::string_view, void (*)(ParticleSystem&)>, 4> kPresets{{
      {"SmokeTrail", &ParticlePresets::SmokeTrail},
      {"Explosion", &ParticlePresets::Explosion},
      {"MuzzleFlash", &ParticlePresets::MuzzleFlash},
      {"Dust", &ParticlePresets::Dust},
  }};
  for (const auto& [presetName, fill] : kPresets) {
    if (presetName != name) continue;
    fill(system);
    return true;
  }
  return false;
}

// Grey puffs that swell and drift up behind a flying rocket.
void ParticlePresets::SmokeTrail(ParticleSystem& s) {
  s.looping = true;
  s.duration = 1.0f;
  // At 40 a second and at most 1.4 seconds of life, about 56 puffs are alive at once, well under
  // the cap of 200.
  s.rateOverTime = 40.0f;
  s.burstCount = 0;
  s.maxParticles = 200;
  s.startLifetime = {0.8f, 1.4f};
  s.startSpeed = {0.2f, 0.5f};
  s.startSize = {0.25f, 0.4f};
  s.startColorA = {0.9f, 0.9f, 0.9f, 0.8f};
  s.startColorB = {0.65f, 0.65f, 0.65f, 0.7f};
  s.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
  s.endSizeFactor = 3.0f;
  // A negative share turns gravity upwards, here about 0.49 units per second squared.
  s.gravityModifier = -0.05f;
  s.drag = 1.0f;
  s.shape = EmissionShape::Sphere;
  s.shapeRadius = 0.05f;
}

// One hot burst that slows down, cools and fades.
void ParticlePresets::Explosion(ParticleSystem& s) {
  s.looping = false;
  s.duration = 1.0f;
  s.rateOverTime = 0.0f;
  s.burstCount = 60;
  // Room for two full bursts, so a replay while the first is still alive is not cut short.
  s.maxParticles = 120;
  s.startLifetime = {0.4f, 0.9f};
  s.startSpeed = {4.0f, 9.0f};
  s.startSize = {0.4f, 0.9f};
  s.startColorA = {1.0f, 0.85f, 0.3f, 1.0f};
  s.startColorB = {1.0f, 0.45f, 0.1f, 1.0f};
  s.endColor = {0.25f, 0.2f, 0.2f, 0.0f};
  s.endSizeFactor = 1.8f;
  s.gravityModifier = 0.3f;
  s.drag = 3.0f;
  s.shape = EmissionShape::Sphere;
  s.shapeRadius = 0.3f;
}

// A short bright spray out of the launcher's mouth, along its +z.
void ParticlePresets::MuzzleFlash(ParticleSystem& s) {
  s.looping = false;
  // With no rate, the duration adds no particles; it sets how long the system counts as playing.
  s.duration = 0.15f;
  s.rateOverTime = 0.0f;
  s.burstCount = 12;
  s.maxParticles = 24;
  s.startLifetime = {0.08f, 0.15f};
  s.startSpeed = {3.0f, 6.0f};
  s.startSize = {0.2f, 0.35f};
  s.startColorA = {1.0f, 0.95f, 0.6f, 1.0f};
  s.startColorB = {1.0f, 0.7f, 0.2f, 1.0f};
  s.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
  s.endSizeFactor = 0.5f;
  s.gravityModifier = 0.0f;
  s.drag = 0.0f;
  s.shape = EmissionShape::Cone;
  s.shapeRadius = 0.05f;
  s.coneAngle = 20.0f;
}

// A slow brown cloud where debris lands.
void ParticlePresets::Dust(ParticleSystem& s) {
  s.looping = false;
  s.duration = 0.5f;
  s.rateOverTime = 0.0f;
  s.burstCount = 25;
  // Two bursts of 25 fit at once; a third on top would get 10.
  s.maxParticles = 60;
  s.startLifetime = {0.8f, 1.6f};
  s.startSpeed = {0.5f, 1.5f};
  s.startSize = {0.3f, 0.6f};
  s.startColorA = {0.7f, 0.62f, 0.5f, 0.7f};
  s.startColorB = {0.55f, 0.5f, 0.42f, 0.6f};
  s.endColor = {0.6f, 0.55f, 0.5f, 0.0f};
  s.endSizeFactor = 2.0f;
  s.gravityModifier = 0.05f;
  s.drag = 2.0f;
  s.shape = EmissionShape::Sphere;
  s.shapeRadius = 0.4f;
}

}  // namespace platform
