/*
 * A step-stamped hash table with open addressing. Advancing the step counter ages all pairs at
 * once, so nothing is erased: a slot neither touched in this step nor in the one before simply
 * counts as free. NextStep has to run once before each step's touches, since Touch compares a
 * slot's stamp with the counter.
 */
#include "platform/physics/PairSet.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

constexpr std::size_t kMinSlots = 64;
constexpr std::size_t kNone = ~std::size_t{0};

// Order matters: (1, 2) gives 0x100000002 and (2, 1) gives 0x200000001, so callers must pass a
// pair's ids the same way round each time.
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) { return std::uint64_t{a} << 32 | b; }

std::size_t Hash(std::uint64_t key) {
  key *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(key ^ (key >> 29));
}

}  // namespace

void PairSet::NextStep() {
  if (++curStep != 0) return;
  // After four billion steps the counter starts again with every pair forgotten.
  std::fill(mySlots.begin(), mySlots.end(), Slot{});
  curUsed = 0;
  curStep = kFirstStep;
}

// The pair's slot, or else the first free slot on its probe chain, or else the empty slot ending the chain.
std::size_t PairSet::Find(std::uint64_t key) const {
  const std::size_t mask = mySlots.size() - 1;
  std::size_t free = kNone;
  for (std::size_t index = Hash(key) & mask;; index = (index + 1) & mask) {
    const Slot& slot = mySlots[index];
    if (slot.key == key) return index;
    if (slot.key == 0) return free != kNone ? free : index;
    // A free slot is only remembered, because the key may still sit further along; stopping here
    // could store it twice. The loop ends because Touch keeps at least half the slots empty.
    if (free == kNone && !IsLive(slot)) free = index;
  }
}

bool PairSet::Touch(std::uint32_t a, std::uint32_t b) {
  if (mySlots.empty() || (curUsed + 1) * 2 > mySlots.size()) Rehash();
  const std::uint64_t key = KeyOf(a, b);
  Slot& slot = mySlots[Find(key)];
  // A repeated touch in one step returns the stored answer, as the stamp that proved it is already
  // overwritten.
  if (slot.key == key && slot.step == curStep) return slot.before;
  if (slot.key == 0) ++curUsed;
  const bool before = slot.key == key && slot.step + 1 == curStep;
  slot = {key, curStep, before};
  return before;
}

void PairSet::Rehash() {
  const auto live = static_cast<std::size_t>(std::count_if(mySlots.begin(), mySlots.end(), [this](const Slot& slot) {
    return slot.key != 0 && IsLive(slot);
  }));
  // With 20 live pairs, bit_ceil(80) asks for 128 slots; the table never shrinks.
  const std::size_t size = std::max({kMinSlots, mySlots.size(), std::bit_ceil(live * 4)});
  mySpare.assign(size, Slot{});
  std::swap(mySlots, mySpare);
  curUsed = 0;
  for (const Slot& slot : mySpare) {
    if (slot.key == 0 || !IsLive(slot)) continue;
    mySlots[Find(slot.key)] = slot;
    ++curUsed;
  }
}

}  // namespace platform
