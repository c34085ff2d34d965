#pragma once
// The body-id pairs touching in each step of contacts, and whether each touched in the step before: one probe
// of one table a pair, and a steady step neither frees nor allocates.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PairSet {
 public:
  // A new step begins; the pairs of the last one become those of the step before.
  void NextStep();
  // The pair touches in this step; returns whether it touched in the step before. A gone body's pairs need no
  // erasing: its id never comes back, and its slots are free again two steps on.
  bool Touch(std::uint32_t a, std::uint32_t b);

 private:
  struct Slot {
    std::uint64_t key = 0;   // first id in the high half; 0: never used (body ids start at 1)
    std::uint32_t step = 0;  // the last step the pair touched in; older than the step before: a free slot
    bool before = false;     // it touched in the step before that one
  };

  bool IsLive(const Slot& slot) const { return slot.step + 1 >= curStep; }
  std::size_t Find(std::uint64_t key) const;
  // Keeps the live pairs only, in a table a quarter full at most.
  void Rehash();

  std::vector<Slot> mySlots;
  std::vector<Slot> mySpare;  // the next table, kept so rehashing a table of the same size allocates nothing
  // Starts at 2, so a slot's step 0 (never touched) is neither this step nor the one before.
  static constexpr std::uint32_t kFirstStep = 2;
  std::uint32_t curStep = kFirstStep;
  std::size_t curUsed = 0;  // slots ever written since the last rehash, free ones too
};

}  // namespace platform
