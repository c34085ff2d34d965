/*
 * Keeps components in a vector sorted by order that a pass can walk by index while components come
 * and go. Add only queues an entry and Remove nulls a merged one in place, so a walker must expect
 * null from At. Indices shift only in MergePending and Compact, which therefore belong between
 * passes.
 */
#include "platform/core/HookList.h"

#include <algorithm>

namespace platform {

void HookList::Add(Component* component, uint64_t order) { myPending.push_back({order, component}); }

void HookList::Remove(Component* component, uint64_t order) {
  auto pending = std::find_if(myPending.begin(), myPending.end(), [&](const Entry& e) { return e.component == component; });
  if (pending != myPending.end()) {
    myPending.erase(pending);
    return;
  }
  // Binary search works only if `order` is the value given to Add.
  auto it = std::lower_bound(myEntries.begin(), myEntries.end(), order,
                             [](const Entry& e, uint64_t o) { return e.order < o; });
  if (it != myEntries.end() && it->component == component) {
    it->component = nullptr;
    myHasGaps = true;
  }
}

void HookList::MergePending() {
  if (myPending.empty()) return;
  const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  std::sort(myPending.begin(), myPending.end(), byOrder);
  const auto middle = static_cast<std::ptrdiff_t>(myEntries.size());
  myEntries.insert(myEntries.end(), myPending.begin(), myPending.end());
  // Both halves are sorted by now: entries 1, 4 and pending 2, 3 become 1, 2, 3, 4.
  std::inplace_merge(myEntries.begin(), myEntries.begin() + middle, myEntries.end(), byOrder);
  myPending.clear();
}

void HookList::Compact() {
  if (!myHasGaps) return;
  std::erase_if(myEntries, [](const Entry& e) { return e.component == nullptr; });
  myHasGaps = false;
}

}  // namespace platform
