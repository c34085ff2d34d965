#include "platform/physics/PathMotionRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RigidBody.h"

namespace platform {

namespace {

constexpr float kTinyLength = 1e-6f;
// Frame deltas are floats: a sum that falls short of the duration by less than this has arrived.
constexpr double kArrivalSlack = 1e-6;
// A steered body this far from where its last step should have taken it was pushed off the path.
constexpr float kKnockedOffDistance = 0.1f;

PhysicsBody* DynamicBody(Object& object) {
  RigidBody* rigid = object.GetComponent<RigidBody>();
  PhysicsBody* body = rigid ? rigid->Body() : nullptr;
  return body && body->IsDynamic() ? body : nullptr;
}

}  // namespace

PathMotionHandle PathMotionRunner::Start(Object& object, std::vector<glm::vec3> waypoints, float speed,
                                         PathOrientation orientation, std::function<void()> onComplete) {
  auto motion = std::make_unique<Motion>();
  motion->id = curNextId++;
  motion->object = &object;
  motion->physicsDriven = object.GetComponent<RigidBody>() != nullptr;
  motion->speed = speed;
  motion->orientation = orientation;
  motion->onComplete = std::move(onComplete);
  motion->points.reserve(waypoints.size() + 1);
  motion->points.push_back(object.GetTransform().Position());
  motion->points.insert(motion->points.end(), waypoints.begin(), waypoints.end());
  motion->distances.push_back(0.0f);
  for (size_t i = 1; i < motion->points.size(); ++i) {
    motion->distances.push_back(motion->distances.back() + glm::distance(motion->points[i - 1], motion->points[i]));
  }
  // Turned at once, so the object faces along the path from its first frame.
  if (orientation.Turns()) Place(*motion);
  myMotions.push_back(std::move(motion));
  return {myMotions.back()->id};
}

void PathMotionRunner::Kill(PathMotionHandle handle) {
  for (auto& motion : myMotions) {
    if (motion->id == handle.id) motion->finished = true;
  }
}

bool PathMotionRunner::IsPlaying(PathMotionHandle handle) const {
  return std::any_of(myMotions.begin(), myMotions.end(),
                     [handle](const auto& motion) { return motion->id == handle.id && !motion->finished; });
}

void PathMotionRunner::Advance(float dt, bool physicsStep) {
  if (myMotions.empty()) return;
  // Index loop: a completion callback may start new motions, which begin moving next frame.
  const size_t count = myMotions.size();
  for (size_t i = 0; i < count; ++i) {
    Motion& motion = *myMotions[i];
    if (motion.physicsDriven != physicsStep) continue;
    if (motion.finished || !Step(motion, dt)) continue;
    motion.finished = true;
    if (motion.onComplete) {
      std::function<void()> done = std::move(motion.onComplete);
      done();
    }
  }
  std::erase_if(myMotions, [](const auto& motion) { return motion->finished; });
}

// Moves the motion on by dt; true when it arrived in this call.
bool PathMotionRunner::Step(Motion& motion, float dt) {
  if (!motion.object) {
    motion.finished = true;  // its object is gone: no callback
    return false;
  }
  if (KnockedOff(motion)) {
    motion.finished = true;
    return false;
  }
  const float length = motion.distances.back();
  motion.elapsed += dt;
  const bool arrived = motion.elapsed * motion.speed >= length - kArrivalSlack * motion.speed;
  motion.travelled = arrived ? length : static_cast<float>(motion.elapsed * motion.speed);
  if (!motion.physicsDriven || !Steer(motion, dt, arrived)) Place(motion);
  return arrived;
}

bool PathMotionRunner::KnockedOff(const Motion& motion) {
  if (!motion.steered) return false;
  return glm::distance(motion.object->GetTransform().Position(), motion.steeredTo) > kKnockedOffDistance;
}

// The velocity that takes the body to the path point in this step, with the step's gravity taken back out; on
// arrival, the last segment's direction at the motion's speed, so the body flies on as it came.
bool PathMotionRunner::Steer(Motion& motion, float dt, bool arrived) {
  PhysicsBody* body = DynamicBody(*motion.object);
  if (!body || !(dt > 0.0f)) {
    motion.steered = false;
    return false;
  }
  glm::vec3 direction(0.0f);
  const glm::vec3 target = PointAt(motion, motion.travelled, &direction);
  const glm::vec3 position = motion.object->GetTransform().Position();
  glm::vec3 velocity = (target - position) / dt;
  if (arrived && glm::length(direction) > kTinyLength) velocity = glm::normalize(direction) * motion.speed;
  body->SetVelocity(velocity - body->Gravity() * dt);
  motion.steered = true;
  motion.steeredTo = position + velocity * dt;
  Turn(motion, target, direction);
  return true;
}

void PathMotionRunner::Place(const Motion& motion) {
  glm::vec3 direction(0.0f);
  const glm::vec3 position = PointAt(motion, motion.travelled, &direction);
  motion.object->GetTransform().SetPosition(position);
  Turn(motion, position, direction);
}

void PathMotionRunner::Turn(const Motion& motion, const glm::vec3& position, const glm::vec3& direction) {
  if (!motion.orientation.Turns()) return;
  const float length = motion.distances.back();
  const glm::vec3 ahead = PointAt(motion, std::min(length, motion.travelled + motion.orientation.lookAhead * length), nullptr);
  glm::vec2 facing(ahead.x - position.x, ahead.y - position.y);
  // At the end of the path the look-ahead point is the position itself: keep facing along the last segment.
  if (glm::length(facing) < kTinyLength) facing = glm::vec2(direction.x, direction.y);
  if (glm::length(facing) < kTinyLength) return;
  motion.object->GetTransform().SetRotation(glm::angleAxis(std::atan2(facing.y, facing.x), glm::vec3(0.0f, 0.0f, 1.0f)));
}

glm::vec3 PathMotionRunner::PointAt(const Motion& motion, float distance, glm::vec3* direction) {
  const std::vector<float>& distances = motion.distances;
  const std::vector<glm::vec3>& points = motion.points;
  if (points.size() < 2) return points.front();
  // The segment holding `distance`: the first one whose end lies at or beyond it (zero-length ones skipped).
  size_t end = 1;
  while (end + 1 < points.size() && distances[end] < distance) ++end;
  const float span = distances[end] - distances[end - 1];
  const glm::vec3 segment = points[end] - points[end - 1];
  if (direction) *direction = segment;
  if (span < kTinyLength) return points[end];
  return points[end - 1] + segment * ((distance - distances[end - 1]) / span);
}

}  // namespace platform
