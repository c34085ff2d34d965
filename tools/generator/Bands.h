#pragma once
// The bands of the difficulty figure that the tiers ask for, set from the shipped levels' own figures: "easy" plays
// like the first group of five levels, "expert" like the last. The rule (Derive) groups the shipped levels by tier
// (the first group of five easy, the second and third medium, the fourth and fifth hard, the sixth expert), takes
// each tier's median figure as its centre and puts each edge halfway between two neighbouring centres. Levels won
// by killing (strokes, sling and boss levels alike: the share of random attempts that win, falling from easy to
// expert) and bonus levels (the runners a minute random attempts let through, rising) each have bands of their own.
// `pathblast-generate --bands` measures the shipped levels again and prints their figures and the bands the rule
// gives; the figures in Bands.cpp are then set anew from what it printed.
#include <array>
#include <string>
#include <vector>

#include "generator/LevelRecipe.h"

namespace generator {

class Bands {
 public:
  // A shipped level's measured figure, by its level number (from 1).
  struct Figure {
    int level = 0;
    double figure = 0.0;
  };
  using Table = std::array<Band, 4>;  // by tier

  // The tier a shipped level's place in the game gives it.
  static Tier TierOf(int level);
  // The bands the rule gives for one family of levels. A tier without a level of the family (no bonus level stands
  // among the last five) has its inner edge as far from its neighbour's centre as that neighbour's other edge.
  // Empty `problem` unless the centres do not move one way from easy to expert, when the bands would overlap.
  static Table Derive(const std::vector<Figure>& figures, Band::Unit unit, std::string& problem);
  // The shipped levels' figures the bands in force are set from, for a kind of level's family.
  static const std::vector<Figure>& Shipped(LevelKind kind);
  static Band::Unit UnitOf(LevelKind kind) { return kind == LevelKind::Bonus ? Band::Unit::PerMinute : Band::Unit::Share; }
  // The bands in force, for a kind of level: what the rule gives for the shipped figures.
  static Band Of(LevelKind kind, Tier tier);
};

}  // namespace generator
