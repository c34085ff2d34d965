#pragma once
// The frame loop and the object model's services: activation, hooks, routines, delayed calls, destruction,
// scenes and the systems stepped at fixed points of a frame.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/HookList.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/ScratchPool.h"
#include "platform/core/SceneManager.h"

namespace platform {

class EngineSystem;
struct MethodInfo;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance() { return *ourInstance; }
  static bool Exists() { return ourInstance != nullptr; }

  // One frame of the documented order; `unscaledDelta` is the real time since the last frame.
  void Frame(float unscaledDelta);
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // While paused (a window in the background) game time stands still whatever the time scale; unscaled time
  // runs on. Apart from Time::timeScale, which the game sets for reasons of its own.
  void SetPaused(bool paused) { myPaused = paused; }
  // The next frame counts its fixed steps from zero, as the first frame of a run does.
  void RestartFixedSteps() { myFixedAccumulator = 0.0f; }
  bool IsPaused() const { return myPaused; }

  SceneManager& Scenes() { return myScenes; }
  RoutineRunner& Routines() { return myRoutines; }

  // Object model services (the free functions below forward here).
  Object* CreateObject(std::string name, Transform* parent);
  Object* Instantiate(const Object& original, Transform* parent, const glm::vec3* position, const glm::quat* rotation);
  void Destroy(Object& object, float delay);
  void Destroy(Component& component);
  void DestroyImmediate(Object& object);
  void Invoke(Component& component, std::string_view method, float delay);
  void CancelInvoke(const Component& component, std::string_view method);

  // Activation plumbing used by objects, components and scenes.
  void RefreshActivation(Object& object);
  void ActivateNewTree(const std::vector<Object*>& roots);
  void SetComponentEnabled(Component& component, bool enabled);
  void DestroyTree(Object& object);
  void ReleaseComponentNow(Component& component);
  void EndFrameWork();

 private:
  struct DelayedCall {
    LifeHandle life;
    Component* component;
    const MethodInfo* method;
    float due;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    Ref<Component> component;
    float due;
  };

  void RunFixedSteps();
  void RunPendingStarts();
  void RunHook(HookList& list, void (Component::*hook)());
  void RunDelayedCalls();
  void RunDestroys();
  void Enable(Component& component);
  void Disable(Component& component);
  void Awake(Component& component);
  void CollectActivation(Object& object, bool parentActive, std::vector<Object*>& activated,
                         std::vector<Object*>& deactivated);
  void ActivateObjects(std::span<Object* const> activated);
  void RegisterNew(Object& object);

  static inline Engine* ourInstance = nullptr;
  SceneManager myScenes;
  RoutineRunner myRoutines;
  HookList myUpdates;
  HookList myFixedUpdates;
  HookList myLateUpdates;
  std::vector<Ref<Component>> myStartQueue;
  std::vector<Ref<Component>> myStartBatch;
  std::vector<DelayedCall> myDelayedCalls;
  std::vector<DelayedDestroy> myDelayedDestroys;
  std::vector<Ref<Object>> myDestroyQueue;
  std::vector<Ref<Component>> myComponentDestroyQueue;
  std::vector<EngineSystem*> mySystems;
  ScratchPool<Object*> myObjectScratch;
  ScratchPool<Ref<Component>> myComponentScratch;
  float myFixedAccumulator = 0.0f;
  uint64_t myNextOrder = 1;
  bool myPaused = false;
  friend class Object;
  friend void SendMessage(Object& object, std::string_view name);
};

// The calls game code makes, as free functions.
Object* CreateObject(std::string name, Transform* parent = nullptr);
Object* Instantiate(const Object& original, Transform* parent = nullptr);
Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  Object* copy = Instantiate(original.GetObject(), parent);
  const int index = original.GetObject().IndexOf(&original);
  return copy && index >= 0 ? dynamic_cast<T*>(copy->Components()[static_cast<size_t>(index)].get()) : nullptr;
}
void Destroy(Object* object, float delay = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(Object& object);
Object* FindWithTag(std::string_view tag);
void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out);
// Every matching component of active objects in the loaded scenes, active scene first, in tree order.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
// Calls `name` on every component of the object that answers it, at once.
void SendMessage(Object& object, std::string_view name);

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
  SceneManager& scenes = Engine::Instance().Scenes();
  for (Scene* scene : {&scenes.GetActiveScene(), &scenes.PersistentScene()}) {
    for (const auto& root : scene->Roots()) root->GetComponentsInChildren(out, includeInactive);
  }
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  std::vector<T*> found;
  FindObjectsOfType(found, includeInactive);
  return found.empty() ? nullptr : found.front();
}

}  // namespace platform
