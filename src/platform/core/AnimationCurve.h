#pragma once
// A keyframed curve of value over time, evaluated by cubic Hermite segments; the editable curve of animation data.
#include <vector>

namespace platform {

class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  // The straight line from (0, 0) to (1, 1).
  AnimationCurve();
  // Keys may come in any order.
  explicit AnimationCurve(std::vector<Key> keys);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Holds the first and last key's values outside the keys' time range; an empty curve is 0.
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return myKeys; }

 private:
  std::vector<Key> myKeys;
};

}  // namespace platform
