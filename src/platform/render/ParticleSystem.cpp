/*
 * Emits, moves and submits billboard particles held in one pool. Play restarts the cycle and emits
 * its burst; after that Update first ages and moves the live particles and then emits what the
 * rate and the cycle call for. Both paths go through Emit, which enforces the maximum and has
 * Spawn roll each particle's values. Draw turns the pool into a flat buffer for the device without
 * changing the particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ColorVector.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;
// Keeps the division by lifetime in Draw away from zero.
constexpr float kShortestLifetime = 0.001f;

float Pick(glm::vec2 range) { return Random::Range(range.x, range.y); }

// A uniform z with a uniform angle spreads directions evenly over the sphere. The ring radius
// keeps the length at 1: z 0.6 gives 0.8.
glm::vec3 RandomDirection() {
  const float z = Random::Range(-1.0f, 1.0f);
  const float around = Random::Range(0.0f, glm::two_pi<float>());
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(around), ring * std::sin(around), z};
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("preset", &ParticleSystem::preset)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration, {0.01, 3600})
      .Field("rateOverTime", &ParticleSystem::rateOverTime, {0, 10000})
      .Field("burstCount", &ParticleSystem::burstCount, {0, 100000})
      .Field("maxParticles", &ParticleSystem::maxParticles, {0, 100000})
      .Field("startLifetime", &ParticleSystem::startLifetime, {0.01, 3600})
      .Field("startSpeed", &ParticleSystem::startSpeed, {0, 1e4})
      .Field("startSize", &ParticleSystem::startSize, {0, 1e4})
      .Field("startColorA", &ParticleSystem::startColorA)
      .Field("startColorB", &ParticleSystem::startColorB)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor, {0, 1000})
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag, {0, 1e4})
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius, {0, 1e4})
      .Field("coneAngle", &ParticleSystem::coneAngle, {0, 180})
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}
PLATFORM_REGISTER(ParticleSystem)

void ParticleSystem::Awake() {
  // The preset comes first because it may change maxParticles, which Warm reads.
  ApplyPreset();
  Warm();
}

void ParticleSystem::OnEnable() {
  RenderSystem::ParticleSystems().Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { RenderSystem::ParticleSystems().Remove(this); }

void ParticleSystem::ApplyPreset() {
  if (preset.empty() || ParticlePresets::Apply(preset, *this)) return;
  Log::ErrorOnce("ParticleSystem on '" + GetObject().Name() + "': field 'preset' names no preset '" + preset + "' (" +
             std::string(ParticlePresets::kNames) + "); keeping the default settings");
}

// The pool reaches its full size once, so emitting never allocates during play.
void ParticleSystem::Warm() {
  const std::size_t capacity = static_cast<std::size_t>(std::max(maxParticles, 0));
  // Grows but does not shrink: lowering maxParticles later keeps the memory.
  if (myParticles.capacity() < capacity) myParticles.reserve(capacity);
  if (myDrawBuffer.capacity() < capacity) myDrawBuffer.reserve(capacity);
}

// Particles from an earlier cycle stay alive and take up room under maxParticles, so the new burst
// may come out smaller.
void ParticleSystem::Play() {
  curPlaying = true;
  curCycleTime = 0.0f;
  curEmissionDebt = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::PlayDetached() {
  GetTransform().SetParent(nullptr, true);
  GetObject().SetActive(true);
  Play();
  // Play must come first, since RemainingTime reads the cycle state it resets. A fresh Explosion
  // gets 1.0 + 0.9 = 1.9 seconds.
  Destroy(&GetObject(), RemainingTime());
}

void ParticleSystem::Stop() { curPlaying = false; }

void ParticleSystem::Clear() { myParticles.clear(); }

void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  if (dt <= 0.0f) return;
  // Moving comes before emitting, so new particles are first drawn at age 0 where they were
  // spawned.
  Simulate(dt);
  if (curPlaying) AdvanceEmission(dt);
}

void ParticleSystem::Simulate(float dt) {
  const glm::vec3 fall(0.0f, -kGravity * gravityModifier * dt, 0.0f);
  // Exponential decay makes the drag independent of the frame rate: at drag 3, one step of 0.1 s
  // keeps about 74% of the speed, and so do two of 0.05 s. A negative drag counts as 0.
  const float keep = std::exp(-std::max(drag, 0.0f) * dt);
  for (std::size_t i = 0; i < myParticles.size();) {
    LiveParticle& particle = myParticles[i];
    particle.age += dt;
    if (particle.age >= particle.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but changes their order.
      // The index stays put so that the moved particle is updated too.
      particle = myParticles.back();
      myParticles.pop_back();
      continue;
    }
    particle.velocity = (particle.velocity + fall) * keep;
    particle.position += particle.velocity * dt;
    ++i;
  }
}

void ParticleSystem::AdvanceEmission(float dt) {
  curCycleTime += dt;
  curEmissionDebt += std::max(rateOverTime, 0.0f) * dt;
  // Whole particles are emitted and the fraction carries over: at rate 40 and 0.016 s steps the
  // debt goes 0.64, then 1.28, which emits one and leaves 0.28.
  const int due = static_cast<int>(curEmissionDebt);
  curEmissionDebt -= static_cast<float>(due);
  Emit(due);
  if (curCycleTime < duration) return;
  if (!looping) {
    curPlaying = false;
    return;
  }
  // Keeping the overshoot holds the rhythm: with duration 1, a time of 1.02 becomes 0.02. A
  // duration of 0 is handled apart because fmod by 0 gives NaN.
  curCycleTime = duration > 0.0f ? std::fmod(curCycleTime, duration) : 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
  // maxParticles may have been raised since waking, so the pool is checked again before it is
  // filled.
  Warm();
  const Transform& transform = GetTransform();
  const glm::vec3 origin = transform.Position();
  const glm::quat rotation = transform.Rotation();
  // Particles beyond the room are dropped, not postponed: with 100 of 120 alive, a burst of 60
  // adds 20. The room turns negative if the maximum was lowered below the live count, and the loop
  // then adds none.
  const int room = std::max(maxParticles, 0) - ParticleCount();
  for (int i = 0; i < std::min(count, room); ++i) myParticles.push_back(Spawn(origin, rotation));
}

ParticleSystem::LiveParticle ParticleSystem::Spawn(const glm::vec3& origin, const glm::quat& rotation) const {
  glm::vec3 direction = RandomDirection();
  glm::vec3 offset(0.0f);
  if (shape == EmissionShape::Sphere) {
    // The cube root fills the volume evenly, as half the radius holds an eighth of it: a roll of
    // 0.125 lands at half the radius. Sharing the direction makes particles fly straight away from
    // the centre.
    offset = direction * shapeRadius * std::cbrt(Random::Value());
  } else if (shape == EmissionShape::Cone) {
    // Uniform over the cone's solid angle, from a uniform point of its base disc.
    const float cosine = Random::Range(std::cos(glm::radians(coneAngle)), 1.0f);
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float around = Random::Range(0.0f, glm::two_pi<float>());
    direction = rotation * glm::vec3(sine * std::cos(around), sine * std::sin(around), cosine);
    // The square root does the same for a disc's area: a roll of 0.25 lands at half the radius.
    const float radius = shapeRadius * std::sqrt(Random::Value());
    const float discAngle = Random::Range(0.0f, glm::two_pi<float>());
    offset = rotation * glm::vec3(radius * std::cos(discAngle), radius * std::sin(discAngle), 0.0f);
  }
  // One roll mixes all four channels, so the colour lies on the line between the two ends.
  const glm::vec4 colour =
      glm::mix(ColorVector::Rgba(startColorA), ColorVector::Rgba(startColorB), Random::Value());
  return {origin + offset, direction * Pick(startSpeed), colour, Pick(startSize), 0.0f,
          std::max(Pick(startLifetime), kShortestLifetime)};
}

float ParticleSystem::RemainingTime() const {
  const float emitting = curPlaying && !looping ? std::max(duration - curCycleTime, 0.0f) : 0.0f;
  // The upper end of the lifetime range covers the longest-lived particle that could still be
  // emitted.
  return emitting + startLifetime.y;
}

void ParticleSystem::Draw(RenderDevice& device) {
  if (myParticles.empty()) return;
  const glm::vec4 end = ColorVector::Rgba(endColor);
  myDrawBuffer.clear();
  for (const LiveParticle& particle : myParticles) {
    // Runs from 0 at birth to below 1, since Simulate removes a particle that reaches its
    // lifetime. Halfway through, size 0.3 with an end factor of 3 is drawn at 0.6.
    const float life = particle.age / particle.lifetime;
    myDrawBuffer.push_back(
        {particle.position, particle.size * glm::mix(1.0f, endSizeFactor, life), glm::mix(particle.colour, end, life)});
  }
  device.DrawParticles(myDrawBuffer);
}

}  // namespace platform
