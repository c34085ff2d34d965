/*
 * Turns the targets and sling limits of a level into launch velocities to try. Aimed and Around
 * pass points to AddArcs, which scans flight times and keeps arcs the sling can throw. Near and
 * Random draw from the sampler's own seeded generator instead, so their results depend on the
 * order of calls.
 */
#include "solver/AimSampler.h"

#include <algorithm>

namespace solver {
namespace {

// Arcs tried through each point.
constexpr int kArcs = 6;
// Flight times scanned for arcs through a point, up to the throwable's own longest flight.
constexpr int kFlightSteps = 96;
constexpr float kLongestFlight = 8.0f;
constexpr float kTiny = 1e-4f;

}  // namespace

AimSampler::AimSampler(const LevelFacts& facts, unsigned seed)
    : mySling(*facts.sling), myTargets(facts.targets), myRandom(seed) {}

std::vector<Aim> AimSampler::Aimed() const {
  std::vector<Aim> aims;
  for (const Target& target : myTargets) AddArcs(target.Center(), aims);
  return aims;
}

std::vector<Aim> AimSampler::Around() const {
  std::vector<Aim> aims;
  for (const Target& target : myTargets) {
    for (glm::vec2 point : target.AroundPoints(mySling.launch)) AddArcs(point, aims);
  }
  return aims;
}

std::vector<Aim> AimSampler::Near(const Aim& aim, int count, float spread) {
  std::uniform_real_distribution<float> offset(-spread, spread);
  std::vector<Aim> aims;
  for (int i = 0; i < count; ++i) {
    aims.push_back({mySling.ClampVelocity(aim.velocity + glm::vec2(offset(myRandom), offset(myRandom)))});
  }
  return aims;
}

Aim AimSampler::Random() {
  // A distribution needs its low end no higher than its high end; a maximum below the minimum is
  // raised to it.
  const glm::vec2 high = glm::max(mySling.minVelocity, mySling.maxVelocity);
  std::uniform_real_distribution<float> x(mySling.minVelocity.x, high.x);
  std::uniform_real_distribution<float> y(mySling.minVelocity.y, high.y);
  return {{x(myRandom), y(myRandom)}};
}

// At flight time t the arc through `point` has the velocity (dx / t, dy / t + gravity t / 2).
void AimSampler::AddArcs(glm::vec2 point, std::vector<Aim>& aims) const {
  const glm::vec2 offset = point - mySling.launch;
  std::vector<Aim> reaching;
  for (int step = 1; step <= kFlightSteps; ++step) {
    const float time = kLongestFlight * static_cast<float>(step) / static_cast<float>(kFlightSteps);
    const glm::vec2 velocity(offset.x / time, offset.y / time + 0.5f * mySling.gravity * time);
    // A velocity that clamping would change is beyond what a drag can set, so that flight time is
    // skipped.
    if (mySling.ClampVelocity(velocity) != velocity) continue;
    if (time > mySling.Throw(velocity).TimeToFloor() + kTiny) continue;
    reaching.push_back({velocity});
  }
  if (reaching.empty()) return;
  const int arcs = std::min(kArcs, static_cast<int>(reaching.size()));
  for (int arc = 0; arc < arcs; ++arc) {
    // Picks run evenly from the shortest flight to the longest: with 20 arcs and 6 wanted they are
    // 0, 3, 7, 11, 15 and 19. A single arc is handled apart because the divisor would be 0.
    const size_t pick =
        arcs == 1 ? 0 : static_cast<size_t>(arc) * (reaching.size() - 1) / static_cast<size_t>(arcs - 1);
    aims.push_back(reaching[pick]);
  }
}

}  // namespace solver
