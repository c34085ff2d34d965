/*
 * Puts a range into words for messages, leaving out an infinite end.
 */
#include "platform/data/FieldRange.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {

std::string Number(double value) {
  char text[32];
  // %g drops trailing zeros, so 60.0 reads "60".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string FieldRange::Text() const {
  if (std::isinf(max)) return "of at least " + Number(min);
  if (std::isinf(min)) return "of at most " + Number(max);
  return "from " + Number(min) + " to " + Number(max);
}

}  // namespace platform
