#pragma once
// Composes a level from the shipped templates in one of their looks: the hero (or the sling) at one end, or in the
// middle with two fronts, and beside him a row of set pieces, each a few templates that play together: enemies in
// the open, on ledges, behind low walls and towers, among crate yards, under hanging crates, along chains of barrels
// and gas tanks, on both sides of a pit, a boss with its guards; or, in a bonus level, the runners' lanes. How many
// pieces, which ones and how many shots follow the tier, so that a composition is likely to play as asked; whether it
// does is for the solver to measure.
#include <nlohmann/json.hpp>

#include "generator/LevelRecipe.h"

namespace generator {

class Composer {
 public:
  // Camera bounds never grow wider than this (the shipped levels' widest is 19 m), so every level reads on a phone.
  static constexpr double kMaxWidth = 19.5;

  // The scene of the recipe's composition number `attempt` (from 0): a function of the two alone, the same bytes
  // on every machine. The look paints the composition and changes nothing else.
  static nlohmann::ordered_json Compose(const LevelRecipe& recipe, int attempt);
};

}  // namespace generator
