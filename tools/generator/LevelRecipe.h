#pragma once
// What a generated level is asked to be: the seed of its composition, its kind, the band its difficulty figure must
// fall in and its look. The same recipe always gives the same level.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace generator {

// A level won by killing with strokes, with the sling's throws, a bonus level of runners, or a boss with guards.
enum class LevelKind { Strokes, Sling, Bonus, Boss };
constexpr auto EnumNames(LevelKind) { return std::to_array<std::string_view>({"strokes", "sling", "bonus", "boss"}); }

// How hard the level plays, from the first group of the shipped levels (easy) to the last (expert).
enum class Tier { Easy, Medium, Hard, Expert };
constexpr auto EnumNames(Tier) { return std::to_array<std::string_view>({"easy", "medium", "hard", "expert"}); }

// The templates' looks: the first ten levels' (day), then one for each later group of five.
enum class Look { Day, Autumn, Dusk, Night, Winter };
constexpr auto EnumNames(Look) {
  return std::to_array<std::string_view>({"day", "autumn", "dusk", "night", "winter"});
}

template <class E>
std::string NameOf(E value) {
  return std::string(EnumNames(value)[static_cast<size_t>(value)]);
}

// The value named `name`; nothing for a name the enumeration does not have.
template <class E>
std::optional<E> FromName(std::string_view name) {
  const auto names = EnumNames(E{});
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Every name of the enumeration, joined: "easy, medium, hard or expert".
template <class E>
std::string NamesOf() {
  const auto names = EnumNames(E{});
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
  }
  return text;
}

// A band of the difficulty figure: a share of random attempts that win (0 to 1), or in a bonus level the runners a
// minute random attempts let through. An edge between two tiers' bands belongs to the easier tier.
struct Band {
  enum class Unit { Share, PerMinute };

  double low = 0.0;
  double high = 1.0;
  bool lowIncluded = true;
  bool highIncluded = true;
  Unit unit = Unit::Share;

  bool Holds(double figure) const {
    return (figure > low || (lowIncluded && figure == low)) && (figure < high || (highIncluded && figure == high));
  }
  // How far the figure lies outside the band; 0 inside it.
  double Distance(double figure) const { return figure < low ? low - figure : figure > high ? figure - high : 0.0; }
  // Its ends as whole numbers, percents of a share: "27-49".
  std::string Numbers() const;
  // "27-49% of random attempts win", "33-47 runners a minute let through by random attempts"
  std::string Describe() const;
};

struct LevelRecipe {
  unsigned seed = 0;
  LevelKind kind = LevelKind::Strokes;
  Tier tier = Tier::Medium;
  Look look = Look::Day;
  // A band given in numbers instead of the tier's.
  std::optional<Band> band;

  // The band the level's figure must fall in.
  Band Wanted() const;
  // The scene's name, which is also its file's: "strokes-medium-dusk-17", "sling-20-35-day-3".
  std::string Name() const;
};

}  // namespace generator
