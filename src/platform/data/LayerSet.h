#pragma once
// A set of physics layers, as the layers a blast or a ray reaches: in data a list of layer names or numbers
// (["Default", "Player", "Enemy"]), or the number whose bit n stands for layer n (1281).
#include <cstdint>
#include <string>

#include "platform/data/Serializer.h"

namespace platform {

struct LayerSet {
  std::uint32_t bits = 0;

  // Where the physics queries take a mask.
  constexpr operator int() const { return static_cast<int>(bits); }
  bool operator==(const LayerSet&) const = default;
};

// A layer as data names it: its name or its number 0..31. Nothing, with the error reported, for anything else.
std::optional<int> ReadLayer(const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);

template <>
struct Serializer<LayerSet> : PlainCopy<LayerSet> {
  static std::string Kind();
  static void Read(LayerSet& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
  // The names (or numbers) of the layers in the set, as data writes them.
  static std::string Show(const LayerSet& value);
};

}  // namespace platform
