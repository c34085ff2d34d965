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

}  // namespace

StrokeSampler::StrokeSampler(const LevelFacts& facts, unsigned seed) : myFacts(facts), myRandom(seed) {
  // The play area is as wide as the view, but its height starts flat at the hero and grows to take
  // in each target; without targets only the headroom gives it height.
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
    for (glm::vec2 point : target.AroundPoints(myFacts.start)) AddShapes(InView(point), target, strokes);
  }
  return strokes;
}

std::vector<Stroke> StrokeSampler::Near(const Stroke& stroke, int count, float spread) {
  // The distribution needs a spread of zero or more.
  std::uniform_real_distribution<float> offset(-spread, spread);
  std::vector<Stroke> strokes;
  for (int i = 0; i < count; ++i) {
    Stroke moved = stroke;
    for (glm::vec2& point : moved.waypoints) point = InView(point + glm::vec2(offset(myRandom), offset(myRandom)));
    // A moved stroke that no longer reaches is dropped, not drawn again, so fewer than `count` may
    // come back.
    AddIfReaching(moved, strokes);
  }
  return strokes;
}

Stroke StrokeSampler::Random() {
  Stroke stroke;
  // An empty stroke does not reach, so the first draw always happens; after the last try the
  // stroke is returned as it is.
  for (int tries = 0; tries < kRandomTries && !Reaches(stroke); ++tries) {
    stroke.waypoints.clear();
    if (std::bernoulli_distribution(0.5)(myRandom)) stroke.waypoints.push_back(InPlayArea(2.0f * kRandomHeadroom));
    stroke.waypoints.push_back(InPlayArea(kRandomHeadroom));
  }
  return stroke;
}

// A stroke keeps to the view, whatever it aims at: a finger cannot leave the screen.
void StrokeSampler::AddShapes(glm::vec2 aimedAt, const Target& aim, std::vector<Stroke>& strokes) const {
  const glm::vec2 start = myFacts.start;
  const glm::vec2 end = InView(aimedAt);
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
    // The aim is told apart by address, so it must be an element of myFacts.targets; a copy would
    // count as its own obstacle. A box that only partly overlaps the span still counts.
    if (&target == &aim || target.max.x < low || target.min.x > high) continue;
    if (!tallest || target.max.y > tallest->max.y) tallest = &target;
  }
  return tallest;
}

void StrokeSampler::AddIfReaching(Stroke stroke, std::vector<Stroke>& strokes) const {
  if (Reaches(stroke)) strokes.push_back(std::move(stroke));
}

bool StrokeSampler::Reaches(const Stroke& stroke) const {
  // One waypoint far enough out is sufficient, even if the stroke ends close to the hero.
  return std::any_of(stroke.waypoints.begin(), stroke.waypoints.end(),
                     [this](glm::vec2 point) { return glm::distance(point, myFacts.start) >= kMinReach; });
}

glm::vec2 StrokeSampler::InView(glm::vec2 point) const {
  // For a view 20 units wide the margin is 0.6 on each side.
  const glm::vec2 margin = (myFacts.viewMax - myFacts.viewMin) * kViewMargin;
  return glm::clamp(point, myFacts.viewMin + margin, myFacts.viewMax - margin);
}

glm::vec2 StrokeSampler::InPlayArea(float extraHeight) {
  std::uniform_real_distribution<float> x(myPlayMin.x, myPlayMax.x);
  std::uniform_real_distribution<float> y(myPlayMin.y, myPlayMax.y + extraHeight);
  return InView({x(myRandom), y(myRandom)});
}

}  // namespace solver
