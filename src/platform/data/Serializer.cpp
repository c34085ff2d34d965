/*
 * Reads integers, floats, rotations, curves and colours from JSON, and words numbers and
 * enumeration choices for messages. Integers, rotations and colours reach the caller's value only
 * once the whole input has passed.
 */
#include <cstdio>
#include "platform/data/Serializer.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Scales two hex digits to 0..1, so "80" gives 128 / 255, about 0.502. `end` shows how far strtol
// got: "1g" stops after one character and fails.
bool HexByte(const std::string& text, size_t at, float& out) {
  char* end = nullptr;
  const std::string pair = text.substr(at, 2);
  const long value = std::strtol(pair.c_str(), &end, 16);
  if (end != pair.c_str() + 2) return false;
  out = static_cast<float>(value) / 255.0f;
  return true;
}

// The curve itself stays free of data reading; its keys are read as a record through this.
struct CurveKey : AnimationCurve::Key {
  static void Describe(RecordBuilder<CurveKey>& r) {
    // The members belong to the base Key, so <float> is spelled out to let their pointers convert
    // to CurveKey's; deduction would not match the two classes.
    r.Field<float>("time", &CurveKey::time)
        .Field<float>("value", &CurveKey::value)
        .Field<float>("inTangent", &CurveKey::inTangent)
        .Field<float>("outTangent", &CurveKey::outTangent);
  }
};

}  // namespace

namespace detail {

bool ReadFloat(float& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (JsonFile::FloatIn(j, value)) return true;
  ctx.Expected(ptr, j.is_number() ? "a number within the float range" : "a number", j);
  return false;
}

std::string ShowNumber(double value) {
  char text[32];
  // Six significant digits: 1234567 prints as 1.23457e+06.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Needs at least one name, since the last index is size() - 1 in unsigned arithmetic.
std::string EnumChoices(std::span<const std::string_view> names) {
  std::string text = "one of";
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ", \"" : " \"") + std::string(names[i]) + "\"";
  return text + " (or 0-" + std::to_string(names.size() - 1) + ")";
}

}  // namespace detail

void Serializer<int>::Read(int& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (long long read = 0; JsonFile::IntegerIn(j, INT_MIN, INT_MAX, read)) {
    value = static_cast<int>(read);
    return;
  }
  // Chooses the message: 3000000000 and 1e10 are whole but too large and get the range, while 2.5
  // or a string gets "an integer".
  const bool whole = j.is_number_integer() || (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>());
  ctx.Expected(ptr, whole ? "an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) : "an integer",
               j);
}

void Serializer<glm::quat>::Read(glm::quat& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  glm::vec3 degrees(0.0f);
  if (detail::ReadFloats(degrees, 3, j, ctx, ptr)) value = Transform::EulerToQuat(degrees);
}

void Serializer<AnimationCurve>::Read(AnimationCurve& value, const nlohmann::json& j, LoadContext& ctx,
                                      const std::string& ptr) {
  std::vector<CurveKey> keys;
  Serializer<std::vector<CurveKey>>::Read(keys, j, ctx, ptr);
  // Each CurveKey is cut down to its Key base, which loses nothing because CurveKey adds no data.
  if (j.is_array()) value = AnimationCurve(std::vector<AnimationCurve::Key>(keys.begin(), keys.end()));
}

void Serializer<Color>::Read(Color& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    Color parsed;
    // The size test comes first, so the offsets read below lie inside the text. "#ff8000" gives r
    // 1, g about 0.502 and b 0.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    if (shaped && HexByte(text, 1, parsed.r) && HexByte(text, 3, parsed.g) && HexByte(text, 5, parsed.b) &&
        (text.size() == 7 || HexByte(text, 7, parsed.a))) {
      value = parsed;
      return;
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting from 1 makes a three-number colour opaque.
    glm::vec4 channels(1.0f);
    if (detail::ReadFloats(channels, static_cast<int>(j.size()), j, ctx, ptr)) {
      value = {channels.r, channels.g, channels.b, channels.a};
    }
    return;
  }
  ctx.Expected(ptr, "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\")", j);
}

}  // namespace platform
