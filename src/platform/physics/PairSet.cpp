#include "platform/physics/PairSet.h"

#include <algorithm>

namespace platform {

namespace {

// Body ids start at 1, so an erased slot keeps probing chains intact without ever matching.
constexpr std::uint64_t kErased = 0;
constexpr std::size_t kMinSlots = 64;

std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) { return std::uint64_t{a} << 32 | b; }

std::size_t Hash(std::uint64_t key) {
  key *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(key ^ (key >> 29));
}

}  // namespace

void PairSet::Clear() {
  curCount = 0;
  if (++curStamp != 0) return;
  for (Slot& slot : mySlots) slot.stamp = 0;
  curStamp = 1;
}

std::size_t PairSet::Find(std::uint64_t key) const {
  const std::size_t mask = mySlots.size() - 1;
  std::size_t index = Hash(key) & mask;
  while (mySlots[index].stamp == curStamp && mySlots[index].key != key) index = (index + 1) & mask;
  return index;
}

void PairSet::Insert(std::uint32_t a, std::uint32_t b) {
  if ((curCount + 1) * 2 > mySlots.size()) Grow();
  const std::uint64_t key = KeyOf(a, b);
  Slot& slot = mySlots[Find(key)];
  if (slot.stamp == curStamp) return;
  slot = {key, curStamp};
  ++curCount;
}

bool PairSet::Contains(std::uint32_t a, std::uint32_t b) const {
  return !mySlots.empty() && mySlots[Find(KeyOf(a, b))].stamp == curStamp;
}

void PairSet::EraseBody(std::uint32_t id) {
  for (Slot& slot : mySlots) {
    bool involves = static_cast<std::uint32_t>(slot.key >> 32) == id || static_cast<std::uint32_t>(slot.key) == id;
    if (slot.stamp == curStamp && involves) slot.key = kErased;
  }
}

void PairSet::Grow() {
  std::vector<Slot> old(std::max(kMinSlots, mySlots.size() * 2));
  std::swap(old, mySlots);
  const std::uint32_t liveStamp = curStamp;
  curStamp = 1;
  curCount = 0;
  for (const Slot& slot : old) {
    if (slot.stamp == liveStamp && slot.key != kErased) {
      Insert(static_cast<std::uint32_t>(slot.key >> 32), static_cast<std::uint32_t>(slot.key));
    }
  }
}

}  // namespace platform
