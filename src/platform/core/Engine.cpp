/*
 * Drives the game frame by frame and decides when each component's hooks run. Objects are first
 * linked to an owner, then activated: Awake, OnEnable, and a place in the start queue and the hook
 * lists. Update, FixedUpdate and LateUpdate reach only components that have started and are still
 * enabled. Destruction is queued during the frame and carried out in EndFrameWork, after the
 * routines and rendering. Hooks can call back into the engine at nearly every step, so the code
 * sets flags before calling them and walks over snapshots, swapped queues or indices.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/ObjectCopier.h"
#include "platform/data/Store.h"
#include "platform/data/TypeInfo.h"

namespace platform {

Engine::Engine() {
  ourInstance = this;
  Time::Reset();
  Log::ForgetRepeats();  // a new run says its repeated complaints again
}

Engine::~Engine() {
  // Unloading comes while the instance is still set, because hooks run by it may call
  // Engine::Instance(). Once it is cleared, Component::SetEnabled only changes its flag.
  myScenes.UnloadAll();
  myRoutines.Clear();
  ourInstance = nullptr;
}

// Systems are not owned and are called in the order added. Adding or removing one from inside a
// system's callback would invalidate the loops in Frame.
void Engine::AddSystem(EngineSystem* system) { mySystems.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) { std::erase(mySystems, system); }

void Engine::Frame(float unscaledDelta) {
  ++Time::frameCount;
  for (EngineSystem* system : mySystems) system->PollInput();

  // A long stall counts as at most maximumDeltaTime, in unscaled time too, which also limits how
  // many fixed steps one frame must catch up on. A negative delta counts as zero.
  const float clamped = std::clamp(unscaledDelta, 0.0f, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = clamped;
  Time::unscaledTime += clamped;
  Time::deltaTime = myPaused ? 0.0f : clamped * Time::timeScale;
  Time::time += Time::deltaTime;

  RunFixedSteps();

  RunPendingStarts();
  RunHook(myUpdates, &Component::Update);

  myRoutines.Run(RoutinePass::Frame);
  RunDelayedCalls();
  for (EngineSystem* system : mySystems) system->UpdateMotions();
  RunHook(myLateUpdates, &Component::LateUpdate);

  for (EngineSystem* system : mySystems) system->Animate();
  for (EngineSystem* system : mySystems) system->Render();

  myRoutines.Run(RoutinePass::EndOfFrame);
  EndFrameWork();
  for (EngineSystem* system : mySystems) system->EndFrame();
}

// Spends the frame's game time in equal steps and carries the rest over. With a step of 0.02, an
// empty accumulator and a frame of 0.05, two steps run and 0.01 remains for the next frame.
void Engine::RunFixedSteps() {
  myFixedAccumulator += Time::deltaTime;
  const float frameTime = Time::time;
  const float frameDelta = Time::deltaTime;
  // The test for a positive step keeps a step of zero from looping forever.
  while (myFixedAccumulator >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0.0f) {
    myFixedAccumulator -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    // Hooks and routines in a step read the fixed clock through the ordinary time and deltaTime;
    // the frame's own values are put back after the loop.
    Time::time = Time::fixedTime;
    Time::deltaTime = Time::fixedDeltaTime;
    RunPendingStarts();
    RunHook(myFixedUpdates, &Component::FixedUpdate);
    myRoutines.Run(RoutinePass::Fixed);
    for (EngineSystem* system : mySystems) system->PhysicsStep(Time::fixedDeltaTime);
  }
  Time::time = frameTime;
  Time::deltaTime = frameDelta;
}

void Engine::RunPendingStarts() {
  if (myStartQueue.empty()) return;
  // Swapped out so that a Start which enables other components fills the queue without disturbing
  // this loop; those wait for the next call.
  myStartBatch.swap(myStartQueue);
  for (const Ref<Component>& ref : myStartBatch) {
    Component* component = ref.Get();
    if (!component) continue;
    // Cleared before the checks, so a component disabled before its Start can be queued again when
    // it is next enabled.
    component->myStartQueued = false;
    if (!component->myEnableCalled || component->myStarted) continue;
    component->myStarted = true;
    component->Start();
  }
  myStartBatch.clear();
}

void Engine::RunHook(HookList& list, void (Component::*hook)()) {
  list.MergePending();
  for (size_t i = 0; i < list.Size(); ++i) {
    Component* component = list.At(i);
    // Tested at the moment of the call, since an earlier hook in this same pass may have disabled
    // the component. One enabled during the pass has not started yet and is skipped.
    if (component && component->myStarted && component->myEnableCalled) (component->*hook)();
  }
}

void Engine::RunDelayedCalls() {
  // Index loop: a call may schedule another, which is due no earlier than the next frame.
  const size_t count = myDelayedCalls.size();
  for (size_t i = 0; i < count && i < myDelayedCalls.size(); ++i) {
    DelayedCall& call = myDelayedCalls[i];
    // The shared life block is read before the raw component pointer, which may dangle once the
    // component is gone.
    if (!call.life->alive || call.method == nullptr) {
      call.method = nullptr;
      continue;
    }
    if (Time::time < call.due) continue;
    // The entry is cleared and the method copied out first: the method may call Invoke, which can
    // reallocate the vector and leave `call` dangling.
    const MethodInfo* method = call.method;
    call.method = nullptr;
    method->call(*call.component);
  }
  std::erase_if(myDelayedCalls, [](const DelayedCall& call) { return call.method == nullptr; });
}

void Engine::Invoke(Component& component, std::string_view method, float delay) {
  const MethodInfo* info = component.Type().FindMethod(method);
  if (!info) {
    Log::ErrorOnce("Invoke: " + component.Type().name + " has no method \"" + std::string(method) + "\"");
    return;
  }
  // Due times use game time, so pausing or a time scale of zero holds them back. Called at time 10
  // with delay 0.5, the method is due at 10.5; a negative delay counts as zero.
  myDelayedCalls.push_back({component.Life(), &component, info, Time::time + std::max(0.0f, delay)});
}

// Only marks entries, because it can be called from within RunDelayedCalls, where erasing would
// shift the indices. An empty name cancels all of the component's calls.
void Engine::CancelInvoke(const Component& component, std::string_view method) {
  for (DelayedCall& call : myDelayedCalls) {
    if (call.component == &component && (method.empty() || (call.method && call.method->name == method)))
      call.method = nullptr;
  }
}

Object* Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<Object>(std::move(name));
  Object* created = object.get();
  // The parent or the active scene takes ownership before activation, so hooks find the object
  // already in its place. The returned pointer does not own it.
  if (parent) parent->GetObject().AdoptChild(std::move(object));
  else myScenes.GetActiveScene().AddRoot(std::move(object));
  created->SetLive(created->Parent() ? created->Parent()->IsLive() : true, nullptr);
  ActivateNewTree({created});
  return created;
}

Object* Engine::Instantiate(const Object& original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation) {
  std::unique_ptr<Object> copy = ObjectCopier::Copy(original);
  Object* made = copy.get();
  if (parent) parent->GetObject().AdoptChild(std::move(copy));
  else myScenes.GetActiveScene().AddRoot(std::move(copy));
  // Placed after parenting but before activation, so Awake and OnEnable already see the given
  // pose.
  if (position) made->GetTransform().SetPosition(*position);
  if (rotation) made->GetTransform().SetRotation(*rotation);
  made->SetLive(made->Parent() ? made->Parent()->IsLive() : true, nullptr);
  ActivateNewTree({made});
  return made;
}

// A positive delay counts in game time and is checked at the end of each frame; otherwise the
// object goes at the end of this one. Until then it stays usable, and the flag keeps it from being
// queued twice.
void Engine::Destroy(Object& object, float delay) {
  if (delay > 0.0f) {
    myDelayedDestroys.push_back({&object, nullptr, Time::time + delay});
    return;
  }
  if (object.myDestroyQueued) return;
  object.myDestroyQueued = true;
  myDestroyQueue.push_back(&object);
}

void Engine::Destroy(Component& component) { myComponentDestroyQueue.push_back(&component); }

void Engine::RefreshActivation(Object& object) {
  const bool parentActive = object.Parent() ? object.Parent()->ActiveInHierarchy() : true;
  // Changes are collected for the whole tree before any hook runs, so hooks see its active flags
  // already updated. Each call takes its own leases because a hook may re-enter this method.
  ScratchPool<Object*>::Lease activated(myObjectScratch);
  ScratchPool<Object*>::Lease deactivated(myObjectScratch);
  CollectActivation(object, parentActive, *activated, *deactivated);
  if (!deactivated->empty()) {
    for (Object* gone : *deactivated) {
      for (const auto& component : gone->Components()) Disable(*component);
    }
    myRoutines.StopInactive();
  }
  if (!activated->empty()) ActivateObjects(*activated);
  // Components added to an already active object still need their Awake and OnEnable.
  else if (Object* self = &object; object.ActiveInHierarchy()) ActivateObjects(std::span<Object* const>(&self, 1));
}

// Updates the active flags parent first and records only objects whose state changed. An object
// that is switched on under an inactive parent stays inactive, since each level passes its own
// result down.
void Engine::CollectActivation(Object& object, bool parentActive, std::vector<Object*>& activated,
                               std::vector<Object*>& deactivated) {
  const bool active = object.myLive && object.myActiveSelf && parentActive && !object.IsDestroyed();
  if (active != object.myActiveInHierarchy) {
    object.myActiveInHierarchy = active;
    (active ? activated : deactivated).push_back(&object);
  }
  for (const auto& child : object.Children()) CollectActivation(*child, active, activated, deactivated);
}

// Takes several roots at once so that the Awakes of all of them run before the first OnEnable.
void Engine::ActivateNewTree(const std::vector<Object*>& roots) {
  ScratchPool<Object*>::Lease activated(myObjectScratch);
  ScratchPool<Object*>::Lease deactivated(myObjectScratch);
  for (Object* root : roots) {
    const bool parentActive = root->Parent() ? root->Parent()->ActiveInHierarchy() : true;
    CollectActivation(*root, parentActive, *activated, *deactivated);
  }
  ActivateObjects(*activated);
}

// Every Awake of the newly active objects runs before any of their OnEnable.
void Engine::ActivateObjects(std::span<Object* const> activated) {
  // A snapshot of references, since hooks may add or destroy components. Each entry is checked
  // again before its call, and components added meanwhile are not part of this round.
  ScratchPool<Ref<Component>>::Lease components(myComponentScratch);
  for (Object* object : activated) {
    for (const auto& component : object->Components()) components->emplace_back(component.get());
  }
  for (const Ref<Component>& ref : *components) {
    if (Component* component = ref.Get(); component && component->GetObject().ActiveInHierarchy())
      Awake(*component);
  }
  for (const Ref<Component>& ref : *components) {
    if (Component* component = ref.Get(); component && component->myEnabled &&
                                          component->GetObject().ActiveInHierarchy())
      Enable(*component);
  }
}

void Engine::Awake(Component& component) {
  if (component.myAwoken) return;
  // Set before the hook, so a re-entrant activation cannot run Awake a second time.
  component.myAwoken = true;
  component.Awake();
}

void Engine::SetComponentEnabled(Component& component, bool enabled) {
  // Before Awake, or on an inactive object, nothing runs now; ActivateObjects reads the enabled
  // flag when the time comes.
  if (!component.GetObject().ActiveInHierarchy() || !component.myAwoken) return;
  if (enabled) Enable(component);
  else Disable(component);
}

void Engine::Enable(Component& component) {
  if (component.myEnableCalled || component.IsDestroyed()) return;
  component.myEnableCalled = true;
  component.OnEnable();
  if (!component.myEnableCalled) return;  // OnEnable switched it off again
  // Only hooks the type table reports for this type get a list entry, ordered by creation, so
  // components without an Update cost nothing in that pass.
  const uint32_t hooks = component.Type().hooks;
  if (hooks & kHookUpdate) myUpdates.Add(&component, component.myOrder);
  if (hooks & kHookFixedUpdate) myFixedUpdates.Add(&component, component.myOrder);
  if (hooks & kHookLateUpdate) myLateUpdates.Add(&component, component.myOrder);
  if (!component.myStarted && !component.myStartQueued) {
    component.myStartQueued = true;
    myStartQueue.emplace_back(&component);
  }
}

// Leaves the hook lists before OnDisable runs. A pending start entry stays queued, and
// RunPendingStarts skips it if the component is still disabled by then.
void Engine::Disable(Component& component) {
  if (!component.myEnableCalled) return;
  component.myEnableCalled = false;
  const uint32_t hooks = component.Type().hooks;
  if (hooks & kHookUpdate) myUpdates.Remove(&component, component.myOrder);
  if (hooks & kHookFixedUpdate) myFixedUpdates.Remove(&component, component.myOrder);
  if (hooks & kHookLateUpdate) myLateUpdates.Remove(&component, component.myOrder);
  component.OnDisable();
}

// The hooks run while the owner still holds the object; only then is it released. Callers must not
// use the object afterwards.
void Engine::DestroyImmediate(Object& object) {
  DestroyTree(object);
  if (Object* parent = object.Parent()) parent->ReleaseChild(object);
  else if (Scene* scene = object.GetScene()) scene->ReleaseRoot(object);
}

// Runs the goodbyes of a tree: OnDisable while it is still whole, then OnDestroy, then marks it gone.
void Engine::DestroyTree(Object& object) {
  if (object.IsDestroyed()) return;
  if (object.ActiveInHierarchy()) {
    // Switching off the root makes RefreshActivation disable every active object below it, so all
    // OnDisable hooks precede the first OnDestroy.
    object.myActiveSelf = false;
    RefreshActivation(object);
  }
  for (const auto& component : object.Components()) {
    // A component that never had its Awake gets no OnDestroy either. Parents say goodbye before
    // their children.
    if (component->myAwoken && !component->IsDestroyed()) component->OnDestroy();
    component->myLife->alive = false;
  }
  for (const auto& child : object.Children()) DestroyTree(*child);
  object.myLife->alive = false;
  myRoutines.StopInactive();
}

void Engine::ReleaseComponentNow(Component& component) {
  if (component.IsDestroyed()) return;
  Disable(component);
  if (component.myAwoken) component.OnDestroy();
  component.myLife->alive = false;
  myRoutines.StopAll(component);
  // Detaching comes last, because the steps above still need the component and its link to the
  // object.
  component.GetObject().Detach(component);
}

void Engine::RunDestroys() {
  for (DelayedDestroy& pending : myDelayedDestroys) {
    if (!pending.object || Time::time < pending.due) continue;
    // Moves a due object into the ordinary queue, so it is destroyed by the loop below in this
    // same frame.
    Destroy(*pending.object, 0.0f);
    pending.object.Reset();
  }
  std::erase_if(myDelayedDestroys, [](const DelayedDestroy& d) { return !d.object; });

  // Destroying may queue more (OnDestroy handlers): loop until nothing is left.
  while (!myComponentDestroyQueue.empty() || !myDestroyQueue.empty()) {
    std::vector<Ref<Component>> components;
    // Swapped into a local list because OnDestroy handlers may push to the member queue during the
    // loop. What they add is taken up by the next round.
    components.swap(myComponentDestroyQueue);
    for (const Ref<Component>& ref : components) {
      if (Component* component = ref.Get()) ReleaseComponentNow(*component);
    }
    std::vector<Ref<Object>> objects;
    objects.swap(myDestroyQueue);
    for (const Ref<Object>& ref : objects) {
      if (Object* object = ref.Get()) DestroyImmediate(*object);
    }
  }
}

void Engine::EndFrameWork() {
  RunDestroys();
  myScenes.ProcessLoads();
  // Compacting waits until no hook pass is running, since RunHook walks these lists by index.
  myUpdates.Compact();
  myFixedUpdates.Compact();
  myLateUpdates.Compact();
  Store::Flush();
}

Object* CreateObject(std::string name, Transform* parent) {
  return Engine::Instance().CreateObject(std::move(name), parent);
}

Object* Instantiate(const Object& original, Transform* parent) {
  return Engine::Instance().Instantiate(original, parent, nullptr, nullptr);
}

Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent) {
  return Engine::Instance().Instantiate(original, parent, &position, &rotation);
}

void Destroy(Object* object, float delay) {
  if (object) Engine::Instance().Destroy(*object, delay);
}

void Destroy(Component* component) {
  if (component) Engine::Instance().Destroy(*component);
}

// Moves the whole tree, even when given a child, because scenes hold only roots. An object without
// a scene, or already in the persistent one, is left as it is.
void DontDestroyOnLoad(Object& object) {
  Object& root = object.Root();
  Scene* scene = root.GetScene();
  SceneManager& scenes = Engine::Instance().Scenes();
  if (!scene || scene == &scenes.PersistentScene()) return;
  scenes.PersistentScene().AddRoot(scene->ReleaseRoot(root));
}

namespace {

// Depth first, parent before children; an inactive object hides its whole subtree. Without a list
// the first match ends the search; with one, matches are collected and null is returned so the
// search goes on.
Object* FindTagged(Object& object, std::string_view tag, std::vector<Object*>* all) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (object.CompareTag(tag)) {
    if (!all) return &object;
    all->push_back(&object);
  }
  for (const auto& child : object.Children()) {
    if (Object* found = FindTagged(*child, tag, all)) return found;
  }
  return nullptr;
}

Object* SearchScenes(std::string_view tag, std::vector<Object*>* all) {
  SceneManager& scenes = Engine::Instance().Scenes();
  for (Scene* scene : {&scenes.GetActiveScene(), &scenes.PersistentScene()}) {
    for (const auto& root : scene->Roots()) {
      if (Object* found = FindTagged(*root, tag, all)) return found;
    }
  }
  return nullptr;
}

}  // namespace

Object* FindWithTag(std::string_view tag) { return SearchScenes(tag, nullptr); }

// Appends to the list without clearing it, active scene first, then the persistent one.
void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) { SearchScenes(tag, &out); }

void SendMessage(Object& object, std::string_view name) {
  if (!object.ActiveInHierarchy()) return;
  // A snapshot, since a receiver may add or destroy components. Disabled components are called
  // too, and the rest still get the message if one of them deactivates the object.
  ScratchPool<Ref<Component>>::Lease receivers(Engine::Instance().myComponentScratch);
  for (const auto& component : object.Components()) receivers->emplace_back(component.get());
  for (const Ref<Component>& ref : *receivers) {
    Component* component = ref.Get();
    if (!component) continue;
    if (const MethodInfo* method = component->Type().FindMethod(name)) method->call(*component);
  }
}

}  // namespace platform
