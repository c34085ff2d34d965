#pragma once
// A set of body-id pairs that is emptied once per step without freeing or touching its memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PairSet {
 public:
  void Clear();
  void Insert(std::uint32_t a, std::uint32_t b);
  bool Contains(std::uint32_t a, std::uint32_t b) const;
  void EraseBody(std::uint32_t id);

 private:
  struct Slot {
    std::uint64_t key = 0;    // first id in the high half
    std::uint32_t stamp = 0;  // the slot is in use while it equals curStamp
  };

  std::size_t Find(std::uint64_t key) const;
  void Grow();

  std::vector<Slot> mySlots;
  std::uint32_t curStamp = 1;
  std::size_t curCount = 0;
};

}  // namespace platform
