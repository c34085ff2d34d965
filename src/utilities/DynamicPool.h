#pragma once
// Reusable scene objects for effects that show many short-lived things: units placed in the scene's data are
// handed out and taken back, and a flexible pool grows by copying a template unit, up to an optional limit.
// A plain record: an owner embeds it as a field and calls Initialize before any other use. Main thread only.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/data/Serializer.h"

namespace TeskUtilities {

// T is the scene object type itself or a component type; every unit stands for one scene object.
template <class T>
class DynamicPool {
 public:
  using Unit = platform::Ref<T>;

  static void Describe(platform::RecordBuilder<DynamicPool>& r) {
    r.Field("pool", &DynamicPool::pool)
        .Field("poolHolder", &DynamicPool::poolHolder)
        .Field("flexibleSize", &DynamicPool::flexibleSize)
        .Field("sizeLimit", &DynamicPool::sizeLimit)
        .Field("deactivateUnitsInPool", &DynamicPool::deactivateUnitsInPool);
  }

  void Initialize();
  // None when the pool has no free unit and may not grow.
  Unit RequestUnit(platform::Transform* newParent = nullptr, bool activateUnit = true);
  // A pool that can still grow hands out as many units as it can reach; one that cannot grow hands out nothing
  // when it has fewer free units than asked.
  std::vector<Unit> RequestUnits(int unitsNeeded, platform::Transform* newParent = nullptr, bool activateUnit = true);
  // A unit that is not taken (released twice, or never handed out) is ignored. Both take their argument by value:
  // a caller may pass an entry, or the whole, of the taken list itself.
  void ReleaseUnit(Unit unit, bool reparent = true);
  void ReleaseUnits(std::vector<Unit> units, bool reparent = true);
  const platform::Ref<platform::Transform>& Holder() const { return poolHolder; }

  bool Initialized() const { return initialized; }
  // Units owned, free and taken together.
  int CurPoolMaxSize() const { return curPoolMaxSize; }
  const std::vector<Unit>& TakenUnits() const { return takenUnits; }
  const platform::Ref<platform::Object>& SampleUnit() const { return sampleUnit; }

  // Set by the scene's data. Free units in reuse order: requests take from the front, releases append.
  std::vector<Unit> pool;
  // Parent of new and released units; none puts them at the scene's root.
  platform::Ref<platform::Transform> poolHolder;
  bool flexibleSize = true;
  int sizeLimit = 0;  // the most units growth may reach; 0 for no limit
  bool deactivateUnitsInPool = true;

 private:
  static constexpr bool kSceneObjectType = std::is_same_v<T, platform::Object>;
  static constexpr bool kComponentType =
      std::is_base_of_v<platform::Component, T> && !std::is_same_v<T, platform::Component>;

  int FreeCount() const { return static_cast<int>(pool.size()); }
  Unit HandOut(platform::Transform* newParent, bool activateUnit);
  // False when there is no template to copy (the scene placed no unit).
  bool ExpandPool(int newUnits);
  Unit MakeUnit(platform::Object* copy) const;
  platform::Object* GetUnitObject(const Unit& unit) const;

  bool initialized = false;
  int curPoolMaxSize = 0;
  std::vector<Unit> takenUnits;
  platform::Ref<platform::Object> sampleUnit;
  bool isSceneObject = false;
  bool isComponent = false;
};

template <class T>
void DynamicPool<T>::Initialize() {
  if (initialized) {
    platform::Log::Info("The pool is alreayd initialized, no need to do it again.");
    return;
  }
  if constexpr (kSceneObjectType || kComponentType) {
    isSceneObject = kSceneObjectType;
    isComponent = kComponentType;
  } else {
    platform::Log::Error(
        "Dynamic Pools can only contain gameObjects and components of gameobjects, the current object is not a "
        "gameobject nor a component of a gameobject.");
    return;
  }
  initialized = true;
  if (pool.empty()) return;
  if (deactivateUnitsInPool) {
    for (const Unit& unit : pool) {
      platform::Object* object = GetUnitObject(unit);
      if (object && object->ActiveSelf()) object->SetActive(false);
    }
  }
  // Copied after hiding, so the template is hidden whenever free units are.
  platform::Object* first = GetUnitObject(pool.front());
  if (flexibleSize && first) sampleUnit = platform::Instantiate(*first, poolHolder.Get());
  curPoolMaxSize = FreeCount();
}

template <class T>
typename DynamicPool<T>::Unit DynamicPool<T>::RequestUnit(platform::Transform* newParent, bool activateUnit) {
  if (pool.empty()) {
    if (!flexibleSize) return {};
    if (sizeLimit != 0 && curPoolMaxSize >= sizeLimit) return {};
    if (!ExpandPool(1)) return {};
  }
  return HandOut(newParent, activateUnit);
}

template <class T>
std::vector<typename DynamicPool<T>::Unit> DynamicPool<T>::RequestUnits(int unitsNeeded, platform::Transform* newParent,
                                                                        bool activateUnit) {
  const int freeUnits = FreeCount();
  const int shortfall = unitsNeeded - freeUnits;
  if (shortfall >= 1) {
    if (!flexibleSize) return {};
    int growth = shortfall;
    if (sizeLimit != 0) {
      const int room = sizeLimit - curPoolMaxSize;
      if (room < 1) return {};
      // Out of room: grow to exactly the limit and hand out everything free.
      growth = std::min(shortfall, room);
    }
    if (!ExpandPool(growth)) return {};
    unitsNeeded = freeUnits + growth;
  }
  std::vector<Unit> units;
  for (int i = 0; i < unitsNeeded; ++i) units.push_back(HandOut(newParent, activateUnit));
  return units;
}

template <class T>
void DynamicPool<T>::ReleaseUnit(Unit unit, bool reparent) {
  const auto taken = std::find(takenUnits.begin(), takenUnits.end(), unit);
  if (taken == takenUnits.end()) return;
  pool.push_back(*taken);
  takenUnits.erase(taken);
  platform::Object* object = GetUnitObject(unit);
  if (!object) return;
  if (deactivateUnitsInPool && object->ActiveSelf()) object->SetActive(false);
  if (reparent) object->GetTransform().SetParent(poolHolder.Get(), false);
}

template <class T>
void DynamicPool<T>::ReleaseUnits(std::vector<Unit> units, bool reparent) {
  for (const Unit& unit : units) ReleaseUnit(unit, reparent);
}

template <class T>
typename DynamicPool<T>::Unit DynamicPool<T>::HandOut(platform::Transform* newParent, bool activateUnit) {
  Unit unit = pool.front();
  pool.erase(pool.begin());
  takenUnits.push_back(unit);
  if (platform::Object* object = GetUnitObject(unit)) {
    if (newParent) object->GetTransform().SetParent(newParent, false);
    if (activateUnit && !object->ActiveSelf()) object->SetActive(true);
  }
  return unit;
}

template <class T>
bool DynamicPool<T>::ExpandPool(int newUnits) {
  if (!sampleUnit) {
    platform::Log::Warning("A pool without units placed in its scene has no template to grow from.");
    return false;
  }
  for (int i = 0; i < newUnits; ++i) pool.push_back(MakeUnit(platform::Instantiate(*sampleUnit, poolHolder.Get())));
  curPoolMaxSize += newUnits;
  return true;
}

template <class T>
typename DynamicPool<T>::Unit DynamicPool<T>::MakeUnit(platform::Object* copy) const {
  if constexpr (kSceneObjectType) return copy;
  else if constexpr (kComponentType) return copy->template GetComponent<T>();
  else return {};
}

template <class T>
platform::Object* DynamicPool<T>::GetUnitObject(const Unit& unit) const {
  if (!unit) return nullptr;
  if constexpr (kSceneObjectType) {
    if (isSceneObject) return unit.Get();
  } else if constexpr (kComponentType) {
    if (isComponent) return &unit->GetObject();
  }
  return nullptr;
}

}  // namespace TeskUtilities
