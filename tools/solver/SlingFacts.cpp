/*
 * Models a sling's throws and passes its numbers between processes as JSON.
 */
#include "solver/SlingFacts.h"

#include "solver/GlmJson.h"

namespace solver {

// The throw lies in the plane z = 0, with the sling's own gravity, floor and horizon.
Trajectory SlingFacts::Throw(glm::vec2 velocity) const {
  Trajectory trajectory;
  trajectory.start = glm::vec3(launch, 0.0f);
  trajectory.velocity = glm::vec3(velocity, 0.0f);
  trajectory.gravity = gravity;
  trajectory.lowestY = lowestY;
  trajectory.horizon = horizon;
  return trajectory;
}

// As the sling clamps it: a maximum below the minimum holds at the minimum.
glm::vec2 SlingFacts::ClampVelocity(glm::vec2 velocity) const {
  // Each axis is held on its own. Between 2 and 8, a 10 becomes 8; with a minimum of 5 and a
  // maximum of 3 the upper bound rises to 5, so every value becomes 5.
  return glm::clamp(velocity, minVelocity, glm::max(minVelocity, maxVelocity));
}

nlohmann::json SlingFacts::ToJson() const {
  return {{"launch", launch},           {"initialVelocity", initialVelocity},
          {"minVelocity", minVelocity}, {"maxVelocity", maxVelocity},
          {"gravity", gravity},         {"lowestY", lowestY},
          {"horizon", horizon}};
}

// Reads back the keys ToJson writes; at() throws if one is absent, so a new field has to be added
// to both.
SlingFacts SlingFacts::FromJson(const nlohmann::json& json) {
  SlingFacts sling;
  sling.launch = json.at("launch").get<glm::vec2>();
  sling.initialVelocity = json.at("initialVelocity").get<glm::vec2>();
  sling.minVelocity = json.at("minVelocity").get<glm::vec2>();
  sling.maxVelocity = json.at("maxVelocity").get<glm::vec2>();
  sling.gravity = json.at("gravity").get<float>();
  sling.lowestY = json.at("lowestY").get<float>();
  sling.horizon = json.at("horizon").get<float>();
  return sling;
}

}  // namespace solver
