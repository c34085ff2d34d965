/*
 * Turns a component class into a table of type-erased functions, so code holding only a Component
 * can read, copy and call members by name. BuildType allocates the table, records a factory and
 * the frame hooks, then passes a TypeBuilder to T::Describe, whose chained calls append entries in
 * order. PLATFORM_REGISTER keeps the result in a function-local static, so each type is built
 * once, on first use.
 */
#pragma once
// Builds a component type's description from its `static void Describe(TypeBuilder<T>&)`.
#include <memory>
#include <type_traits>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/Serializer.h"
#include "platform/data/TypeInfo.h"

namespace platform {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : myInfo(info) {}

  // A field set from data and copied with the component.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    // C may be a base of T, so an inherited member can be described here. The lambdas below use
    // static_cast, which checks nothing at run time: the component passed in must really be a T.
    static_assert(std::is_base_of_v<C, T>);
    myInfo.fields.push_back(
        {name,
         [member](Component& c, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
           Serializer<M>::Read(static_cast<T&>(c).*member, j, ctx, ptr);
         },
         [member](Component& target, const Component& source) {
           Serializer<M>::Copy(static_cast<T&>(target).*member, static_cast<const T&>(source).*member);
         },
         [member](Component& c, const CloneMap& map) { Serializer<M>::Remap(static_cast<T&>(c).*member, map); },
         std::nullopt, [] { return Serializer<M>::Kind(); },
         [member](const Component& c) { return detail::Show(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // A field whose numbers must lie in `range`: `.Field("radius", &SphereCollider::radius, {0.001, 1000})`.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member, FieldRange range) {
    // The plain overload fills the whole entry first. Of its functions only read is then replaced,
    // so copying, remapping and showing do not apply the range.
    Field(name, member);
    myInfo.fields.back().read = [member, range](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                                const std::string& ptr) {
      detail::ReadInRange(static_cast<T&>(c).*member, j, ctx, ptr, range);
    };
    myInfo.fields.back().range = range;
    return *this;
  }

  // What the last field's numbers measure, as --describe says it: `.Field("speed", ...).Unit("m/s")`.
  TypeBuilder& Unit(const char* unit) {
    // Changes the newest entry, so a field must already be in the list; back() on an empty vector
    // is undefined.
    myInfo.fields.back().unit = unit;
    return *this;
  }

  // A method reachable by name: SendMessage, Invoke and button bindings.
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    myInfo.methods.push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  template <class C, class... Args>
  TypeBuilder& NamedEvent(const char* name, Event<Args...> C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // The getter returns an untyped address, so the signature is what tells a caller which Event
    // type the pointer may be cast to.
    myInfo.events.push_back({name, std::type_index(typeid(Event<Args...>)),
                             [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
    return *this;
  }

  // Takes over everything a base component type describes.
  template <class B>
  TypeBuilder& Base() {
    // The copied entries go on casting to B, which holds because T derives from it. Hooks are not
    // copied, since BuildType detects inherited overrides itself. Lookup takes the first match, so
    // an entry added before this call hides a base entry of the same name.
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& base = B::StaticType();
    myInfo.fields.insert(myInfo.fields.end(), base.fields.begin(), base.fields.end());
    myInfo.methods.insert(myInfo.methods.end(), base.methods.begin(), base.methods.end());
    myInfo.events.insert(myInfo.events.end(), base.events.begin(), base.events.end());
    return *this;
  }

 private:
  TypeInfo& myInfo;
};

template <class T>
const TypeInfo& BuildType(const char* name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto* info = new TypeInfo();  // lives for the program, like the type itself
  info->name = name;
  // An abstract type gets no factory, yet its description can still be taken over through Base.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  // The type of &T::Update names the class that declares it, so it differs from Component's once T
  // or a class in between overrides it. Overriding Update and LateUpdate gives 1 | 4 = 5.
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) info->hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    info->hooks |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    info->hooks |= kHookLateUpdate;
  if constexpr (requires(TypeBuilder<T>& builder) { T::Describe(builder); }) {
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
  }
  return *info;
}

}  // namespace platform
