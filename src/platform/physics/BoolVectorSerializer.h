#pragma once
// Reads three-way switches (freeze axes) from data as [x, y, z] booleans.
#include <glm/glm.hpp>

#include "platform/data/Serializer.h"

namespace platform {

template <>
struct Serializer<glm::bvec3> : PlainCopy<glm::bvec3> {
  static std::string Kind() { return "an array of 3 booleans"; }
  static void Read(glm::bvec3& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    if (!j.is_array() || j.size() != 3) {
      ctx.Expected(ptr, "an array of 3 booleans", j);
      return;
    }
    for (size_t i = 0; i < 3; ++i) {
      if (!j[i].is_boolean()) {
        ctx.Expected(detail::Child(ptr, i), "a boolean", j[i]);
        return;
      }
      value[static_cast<int>(i)] = j[i].get<bool>();
    }
  }
};

}  // namespace platform
