/*
 * Puts a recipe's band and name into text and picks the band that applies: its own numbers if
 * given, else its tier's.
 */
#include "generator/LevelRecipe.h"

#include <cmath>

#include "generator/Bands.h"

namespace generator {
namespace {

// Rounds because 0.29 * 100 falls just short of 29. Infinity gives no text, so a band open at the
// top reads "33-".
std::string Whole(double value, Band::Unit unit) {
  if (std::isinf(value)) return "";
  return std::to_string(static_cast<long long>(std::lround(unit == Band::Unit::Share ? value * 100.0 : value)));
}

}  // namespace

std::string Band::Numbers() const {
  if (std::isinf(high)) return Whole(low, unit) + "-";
  return Whole(low, unit) + "-" + Whole(high, unit);
}

std::string Band::Describe() const {
  if (unit == Unit::Share) return Numbers() + "% of random attempts win";
  return Numbers() + " runners a minute let through by random attempts";
}

Band LevelRecipe::Wanted() const { return band ? *band : Bands::Of(kind, tier); }

std::string LevelRecipe::Name() const {
  const std::string difficulty = band ? band->Numbers() : NameOf(tier);
  return NameOf(kind) + "-" + difficulty + "-" + NameOf(look) + "-" + std::to_string(seed);
}

}  // namespace generator
