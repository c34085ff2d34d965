#include "solver/StrokeSampler.h"

#include <algorithm>

namespace solver {
namespace {

// Screen edges a finger cannot quite reach, as a share of the view.
constexpr float kViewMargin = 0.03f;
// A stroke must leave the hero's safe zone (1.3 units in the shipped hero) for anything to fly.
constexpr float kMinReach = 1.6f;
constexpr float kLobHeights[] = {1.0f, 2.5f, 4.5f};
constexpr float kOverHeights[] = {1.0f, 2.5f};
constexpr float kDropHeights[] = {3.0f, 6.0f};
// Random strokes end up to this high above the level's highest thing, and pass up to twice as high.
constexpr float kRandomHeadroom = 3.0f;
// Draws until a random stroke leaves the safe zone; the play area spans the view, so a few always do.
constexpr int kRandomTries = 64;

// Characters first: they are what the level is won by.
std::vector<Target> ByKind(std::vector<Target> targets) {
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.kind < b.kind; });
  return targets;
}

// Points on and around a target, seen from `start`.
std::vector<glm::vec2> AroundPoints(const Target& target, glm::vec2 start) {
  const glm::vec2 centre = target.Center();
  const float side = centre.x >= start.x ? 1.0f : -1.0f;
  const float nearX = side > 0.0f ? target.min.x : target.max.x;
  const float farX = side > 0.0f ? target.max.x : target.min.x;
  return {{centre.x, target.max.y + 0.3f},
          {centre.x, target.min.y + 0.2f},
          {nearX - side * 0.2f, centre.y},
          {farX + side * 0.4f, target.min.y + 0.4f},
          {nearX - side * 0.9f, target.min.y + 0.1f},
          {farX + side * 0.9f, target.min.y + 0.1f}};
}

}  // namespace

StrokeSampler::StrokeSampler(const LevelFacts& facts, unsigned seed) : myFacts(facts), myRandom(seed) {
  myFacts.targets = ByKind(facts.targets);
  myPlayMin = {facts.viewMin.x, facts.start.y};
  myPlayMax = {facts.viewMax.x, facts.start.y};
  for (const Target& target : myFacts.targets) {
    myPlayMin.y = std::min(myPlayMin.y, target.min.y);
    myPlayMax.y = std::max(myPlayMax.y, target.max.y);
  }
}

std::vector<Stroke> StrokeSampler::Aimed() const {
  std::vector<Stroke> strokes;
  for (const Target& target : myFacts.targets) AddShapes(target.Center(), target, strokes);
  return strokes;
}

std::vector<Stroke> StrokeSampler::Around() const {
  std::vector<Stroke> strokes;
  for (const Target& target : myFacts.targets) {
    for (glm::vec2 point : AroundPoints(target, myFacts.start)) AddShapes(InView(point), target, strokes);
  }
  return strokes;
}

std::vector<Stroke> StrokeSampler::Near(const Stroke& stroke, int count, float spread) {
  std::uniform_real_distribution<float> offset(-spread, spread);
  std::vector<Stroke> strokes;
  for (int i = 0; i < count; ++i) {
    Stroke moved = stroke;
    for (glm::vec2& point : moved.waypoints) point = InView(point + glm::vec2(offset(myRandom), offset(myRandom)));
    AddIfReaching(moved, strokes);
  }
  return strokes;
}

Stroke StrokeSampler::Random() {
  Stroke stroke;
  for (int tries = 0; tries < kRandomTries && !Reaches(stroke); ++tries) {
    stroke.waypoints.clear();
    if (std::bernoulli_distribution(0.5)(myRandom)) stroke.waypoints.push_back(InPlayArea(2.0f * kRandomHeadroom));
    stroke.waypoints.push_back(InPlayArea(kRandomHeadroom));
  }
  return stroke;
}

void StrokeSampler::AddShapes(glm::vec2 end, const Target& aim, std::vector<Stroke>& strokes) const {
  const glm::vec2 start = myFacts.start;
  AddIfReaching({{end}}, strokes);
  const Target* obstacle = TallestBetween(start.x, end.x, aim);
  const float ceiling = std::max({start.y, end.y, obstacle ? obstacle->max.y : start.y});
  for (float height : kLobHeights) {
    AddIfReaching({{InView({(start.x + end.x) * 0.5f, ceiling + height}), end}}, strokes);
  }
  if (obstacle) {
    for (float height : kOverHeights) {
      AddIfReaching({{InView({obstacle->Center().x, obstacle->max.y + height}), end}}, strokes);
    }
  }
  for (float height : kDropHeights) AddIfReaching({{InView({end.x, end.y + height}), end}}, strokes);
}

const Target* StrokeSampler::TallestBetween(float fromX, float toX, const Target& aim) const {
  const float low = std::min(fromX, toX);
  const float high = std::max(fromX, toX);
  const Target* tallest = nullptr;
  for (const Target& target : myFacts.targets) {
    if (&target == &aim || target.max.x < low || target.min.x > high) continue;
    if (!tallest || target.max.y > tallest->max.y) tallest = &target;
  }
  return tallest;
}

void StrokeSampler::AddIfReaching(Stroke stroke, std::vector<Stroke>& strokes) const {
  if (Reaches(stroke)) strokes.push_back(std::move(stroke));
}

bool StrokeSampler::Reaches(const Stroke& stroke) const {
  return std::any_of(stroke.waypoints.begin(), stroke.waypoints.end(),
                     [this](glm::vec2 point) { return glm::distance(point, myFacts.start) >= kMinReach; });
}

glm::vec2 StrokeSampler::InView(glm::vec2 point) const {
  const glm::vec2 margin = (myFacts.viewMax - myFacts.viewMin) * kViewMargin;
  return glm::clamp(point, myFacts.viewMin + margin, myFacts.viewMax - margin);
}

glm::vec2 StrokeSampler::InPlayArea(float extraHeight) {
  std::uniform_real_distribution<float> x(myPlayMin.x, myPlayMax.x);
  std::uniform_real_distribution<float> y(myPlayMin.y, myPlayMax.y + extraHeight);
  return InView({x(myRandom), y(myRandom)});
}

}  // namespace solver
