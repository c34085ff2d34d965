#include "generator/Dice.h"

#include <cmath>

namespace generator {
namespace {

constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ull;

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

Dice::Dice(std::initializer_list<uint64_t> seeds) {
  for (uint64_t seed : seeds) myState = Mix(myState + kGolden + seed);
}

uint64_t Dice::Of(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

uint64_t Dice::Next() { return Mix(myState += kGolden); }

double Dice::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double Dice::Between(double low, double high, double step) {
  const double value = low + (high - low) * Unit();
  if (step <= 0.0) return value;
  // Whole steps, so a scene's numbers read as a designer writes them (2.4, not 2.4183): divided rather than
  // multiplied by the step, the result is the double nearest the decimal (24 / 10, where 24 * 0.1 is 2.4000000000000004).
  const double perUnit = std::round(1.0 / step);
  return std::round(value * perUnit) / perUnit;
}

int Dice::Whole(int low, int high) {
  if (high <= low) return low;
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;
  return low + static_cast<int>(Next() % span);
}

bool Dice::Chance(double probability) { return Unit() < probability; }

size_t Dice::Weighted(const std::vector<double>& weights) {
  double total = 0.0;
  for (double weight : weights) total += weight;
  double pick = Unit() * total;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (pick < weights[i]) return i;
    pick -= weights[i];
  }
  return weights.empty() ? 0 : weights.size() - 1;
}

}  // namespace generator
