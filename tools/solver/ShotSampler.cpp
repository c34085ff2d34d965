/*
 * Puts a stroke sampler and an aim sampler behind one interface that deals in Shot. The
 * constructor creates only the samplers the level has a use for, and each method draws on those
 * present, strokes before aims.
 */
#include "solver/ShotSampler.h"

#include <algorithm>

namespace solver {
namespace {

// Characters first: they are what the level is won by.
LevelFacts CharactersFirst(LevelFacts facts) {
  // Lower kinds come first, and the stable sort keeps targets of one kind in the order the level
  // gave them.
  std::stable_sort(facts.targets.begin(), facts.targets.end(),
                   [](const Target& a, const Target& b) { return a.kind < b.kind; });
  return facts;
}

template <class Form>
void Append(const std::vector<Form>& forms, std::vector<Shot>& shots) {
  for (const Form& form : forms) shots.push_back({form});
}

}  // namespace

ShotSampler::ShotSampler(const LevelFacts& facts, unsigned seed) : myRandom(seed) {
  const LevelFacts ordered = CharactersFirst(facts);
  if (facts.hero) myStrokes.emplace(ordered, seed);
  if (facts.sling) myAims.emplace(ordered, seed);
}

std::vector<Shot> ShotSampler::Aimed() const {
  std::vector<Shot> shots;
  if (myStrokes) Append(myStrokes->Aimed(), shots);
  if (myAims) Append(myAims->Aimed(), shots);
  return shots;
}

std::vector<Shot> ShotSampler::Around() const {
  std::vector<Shot> shots;
  if (myStrokes) Append(myStrokes->Around(), shots);
  if (myAims) Append(myAims->Around(), shots);
  return shots;
}

// Stays with the form of the given shot; a form without a sampler here yields an empty list.
std::vector<Shot> ShotSampler::Near(const Shot& shot, int count, float spread) {
  std::vector<Shot> shots;
  if (const Stroke* stroke = std::get_if<Stroke>(&shot.form); stroke && myStrokes) {
    Append(myStrokes->Near(*stroke, count, spread), shots);
  } else if (const Aim* aim = std::get_if<Aim>(&shot.form); aim && myAims) {
    Append(myAims->Near(*aim, count, spread), shots);
  }
  return shots;
}

Shot ShotSampler::Random() {
  // The coin is tossed only when both samplers exist.
  const bool aim = myAims && (!myStrokes || std::bernoulli_distribution(0.5)(myRandom));
  if (aim) return {myAims->Random()};
  if (myStrokes) return {myStrokes->Random()};
  // With neither hero nor sling, an empty stroke stands for no shot.
  return {Stroke{}};
}

}  // namespace solver
