/*
 * Computes cubic easing curves that run from 0 at t = 0 to 1 at t = 1.
 */
#include "platform/ui/UIEasing.h"

namespace platform {
namespace {

// Makes OutBack peak at about 1.1, near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float UIEasing::OutCubic(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

float UIEasing::InCubic(float t) { return t * t * t; }

float UIEasing::OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}

}  // namespace platform
