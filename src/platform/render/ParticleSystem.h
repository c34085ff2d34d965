#pragma once
// Billboard particles emitted in bursts and over time, simulated in the world with the game clock:
// a detached or moving emitter leaves its particles where they were emitted, and time scale 0 freezes them.
#include <array>
#include <string_view>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class RenderDevice;

// Where particles start: at the object, inside a sphere, or from a disc into a cone about the object's +z.
enum class EmissionShape { Point = 0, Sphere = 1, Cone = 2 };
constexpr auto EnumNames(EmissionShape) { return std::to_array<std::string_view>({"Point", "Sphere", "Cone"}); }

class ParticleSystem : public Component {
  PLATFORM_TYPE(ParticleSystem)
 public:
  static void Describe(TypeBuilder<ParticleSystem>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts a cycle from its beginning (with its burst), also when already playing.
  void Play();
  // Plays at once where it stands, no longer a child of the object that set it off (which may be about to go),
  // and goes itself when its last particle has.
  void PlayDetached();
  // Ends emission; live particles live out their time.
  void Stop();
  // Removes every live particle at once.
  void Clear();
  void Emit(int count);
  bool IsPlaying() const { return curPlaying; }
  // Playing, or particles still alive.
  bool IsAlive() const { return curPlaying || !myParticles.empty(); }
  // Seconds until the last particle it will still emit is gone: the rest of a one-shot cycle plus a lifetime; for
  // a looping system, once it has been stopped. When a detached effect's object may go.
  float RemainingTime() const;
  // Fills the settings from `preset` (waking does this); for systems added at run time.
  void ApplyPreset();
  int ParticleCount() const { return static_cast<int>(myParticles.size()); }

  void Draw(RenderDevice& device);

  // "SmokeTrail", "Explosion", "MuzzleFlash" or "Dust" replaces the settings below when the system wakes;
  // empty keeps them.
  std::string preset;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of a cycle
  float rateOverTime = 10.0f;  // particles per second while playing
  int burstCount = 0;          // particles at the start of each cycle
  int maxParticles = 500;
  // Ranges are (min, max), picked uniformly per particle.
  glm::vec2 startLifetime{1.0f, 1.5f};
  glm::vec2 startSpeed{1.0f, 2.0f};
  glm::vec2 startSize{0.2f, 0.3f};
  // Each particle starts at a random mix of the two colours and fades to endColor over its life.
  Color startColorA = Color::White();
  Color startColorB = Color::White();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float endSizeFactor = 1.0f;  // size at the end of life over size at birth
  float gravityModifier = 0.0f;  // share of the world's gravity
  float drag = 0.0f;             // speed lost per second, as a rate
  EmissionShape shape = EmissionShape::Point;
  float shapeRadius = 0.5f;
  float coneAngle = 25.0f;  // degrees off the axis

 private:
  struct LiveParticle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 colour;
    float size;
    float age;
    float lifetime;
  };

  void Warm();
  void Simulate(float dt);
  void AdvanceEmission(float dt);
  LiveParticle Spawn(const glm::vec3& origin, const glm::quat& rotation) const;

  std::vector<LiveParticle> myParticles;  // pooled: capacity maxParticles, kept across frames
  std::vector<Particle> myDrawBuffer;
  bool curPlaying = false;
  float curCycleTime = 0.0f;
  float curEmissionDebt = 0.0f;  // fraction of a particle owed by the rate
};

}  // namespace platform
