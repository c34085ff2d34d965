/*
 * Picks at compile time how a field's value is read from JSON, copied and re-aimed. Containers
 * hand each element to its own Serializer, so nested types work without extra code. A record lists
 * its members once through RecordBuilder, which turns them into named functions that the record's
 * Serializer runs by key. Read returns nothing: it reports problems to the LoadContext, and
 * callers that need to know compare error counts. When a tree is copied, Copy leaves references on
 * the original objects and Remap then moves them to the copies.
 */
#pragma once
// How each kind of field value is read from JSON, copied and re-aimed when a tree is copied.
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/data/CloneMap.h"
#include "platform/data/FieldRange.h"
#include "platform/data/JsonFile.h"
#include "platform/data/LoadContext.h"

namespace platform {

// Declared early because the DescribedRecord concept names it before its definition below.
template <class R>
class RecordBuilder;

// Left undefined on purpose of the design: a field type without a specialisation fails to compile.
// The second parameter gives specialisations a place for an enable_if condition, as the
// enumeration one uses.
template <class M, class = void>
struct Serializer;

// Plain records describe their fields with `static void Describe(RecordBuilder<R>&)`. A record's "include"
// key names a data file read into it before its other keys, so those override the file.
template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& builder) { R::Describe(builder); };

namespace detail {

// Builds a JSON Pointer step, where '~' and '/' have to be escaped: the key "a/b~c" under "/x"
// gives "/x/a~1b~0c". Unescaped, the slash would read as one level deeper.
inline std::string Child(const std::string& pointer, std::string_view key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return pointer + "/" + escaped;
}
inline std::string Child(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

bool ReadFloat(float& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);

// Writes elements as it goes, so a failure can leave the value half changed: [1, "x", 3] has
// already set the first element when the second is refused. Callers that must keep the old value
// pass a copy.
template <class V>
bool ReadFloats(V& value, int count, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (!j.is_array() || static_cast<int>(j.size()) != count) {
    ctx.Expected(ptr, "an array of " + std::to_string(count) + " numbers", j);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!ReadFloat(value[i], j[static_cast<size_t>(i)], ctx, Child(ptr, static_cast<size_t>(i)))) return false;
  }
  return true;
}

// Only declared here, because its definition needs the InFieldRange overloads further down.
template <class M>
void ReadInRange(M& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr, const FieldRange& range);

// "one of "A", "B" (or 0-1)": what an enumeration field takes.
std::string EnumChoices(std::span<const std::string_view> names);

}  // namespace detail

// An enumeration read from data declares its names, in value order from 0, beside its declaration (a hidden
// friend for one nested in a class):
//   constexpr auto EnumNames(Space) { return std::to_array<std::string_view>({"World", "Local"}); }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { std::span<const std::string_view>(EnumNames(value)) };
};

namespace detail {

template <NamedEnum E>
std::span<const std::string_view> NamesOf() {
  // EnumNames returns its array by value. Static storage keeps it alive, so the span returned
  // below stays valid.
  static constexpr auto names = EnumNames(E{});
  return names;
}

}  // namespace detail

namespace detail {

// Matches glm vectors of float of any length. A quaternion is a different type and does not match,
// so Show does not write one as a plain vector.
template <class M>
struct IsFloatVector : std::false_type {};
template <glm::length_t N>
struct IsFloatVector<glm::vec<N, float, glm::defaultp>> : std::true_type {};

// A number as a reader of the data writes it: 0.1 rather than 0.10000000149011612.
std::string ShowNumber(double value);

// A simple value as it is written in data ("2.5", "[0, 1, 0]", "\"Idle\""); empty for references, lists and records.
template <class M>
std::string Show(const M& value) {
  // Has to come before the arithmetic test, which bool also passes; otherwise true would be shown
  // as a number.
  if constexpr (std::is_same_v<M, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<M>) {
    return ShowNumber(static_cast<double>(value));
  } else if constexpr (std::is_same_v<M, std::string>) {
    // Dumping through JSON adds the quotes and escapes any quotes or control characters inside the
    // text.
    return nlohmann::json(value).dump();
  } else if constexpr (NamedEnum<M>) {
    // Indexes the names without a check, so the value must be one of the named ones.
    return "\"" + std::string(NamesOf<M>()[static_cast<size_t>(value)]) + "\"";
  } else if constexpr (IsFloatVector<M>::value) {
    std::string text = "[";
    for (glm::length_t i = 0; i < M::length(); ++i) text += (i ? ", " : "") + ShowNumber(value[i]);
    return text + "]";
  } else if constexpr (std::is_same_v<M, Color>) {
    // Written with four numbers even when the data gave only three.
    return Show(glm::vec4(value.r, value.g, value.b, value.a));
  } else if constexpr (requires { Serializer<M>::Show(value); }) {
    // Lets a type bring its own text by giving its Serializer a Show; without one, the result is
    // empty.
    return Serializer<M>::Show(value);
  } else {
    return {};
  }
}

}  // namespace detail

// Base for values that hold no references: assignment copies them fully, and there is nothing to
// re-aim. A type that contains a Ref must not use it, or its copy would go on pointing into the
// original tree.
template <class M>
struct PlainCopy {
  static void Copy(M& target, const M& source) { target = source; }
  static void Remap(M&, const CloneMap&) {}
};

// Each serializer also says what its values look like in data (Kind), for the type's description.
template <>
struct Serializer<bool> : PlainCopy<bool> {
  static std::string Kind() { return "true or false"; }
  static void Read(bool& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    // On a wrong type the old value stays and only the error is recorded.
    if (j.is_boolean()) value = j.get<bool>();
    else ctx.Expected(ptr, "true or false", j);
  }
};

template <>
struct Serializer<int> : PlainCopy<int> {
  static std::string Kind() { return "an integer"; }
  static void Read(int& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

template <>
struct Serializer<float> : PlainCopy<float> {
  static std::string Kind() { return "a number"; }
  static void Read(float& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    detail::ReadFloat(value, j, ctx, ptr);
  }
};

template <>
struct Serializer<std::string> : PlainCopy<std::string> {
  static std::string Kind() { return "a string"; }
  static void Read(std::string& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    if (j.is_string()) value = j.get<std::string>();
    else ctx.Expected(ptr, "a string", j);
  }
};

// By name; the value's number is still taken, within the names' range.
template <class E>
struct Serializer<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  // The specialisation accepts enumerations without names as well, so that forgetting EnumNames
  // gives this message instead of an incomplete-type error.
  static_assert(NamedEnum<E>, "an enumeration read from data declares its EnumNames");
  static std::string Kind() { return detail::EnumChoices(detail::NamesOf<E>()); }
  static void Read(E& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    const std::span<const std::string_view> names = detail::NamesOf<E>();
    if (j.is_string()) {
      const auto found = std::find(names.begin(), names.end(), j.get_ref<const std::string&>());
      if (found != names.end()) {
        // The place in the list is the value: with the names "World" and "Local", "Local" is found
        // at 1 and becomes value 1. This is why names must follow value order from 0 without gaps.
        value = static_cast<E>(found - names.begin());
        return;
      }
    } else if (long long index = 0; JsonFile::IntegerIn(j, 0, static_cast<long long>(names.size()) - 1, index)) {
      // With two names, 0 and 1 are taken and 2 falls through to the error below, as does a string
      // that matches no name.
      value = static_cast<E>(index);
      return;
    }
    ctx.Expected(ptr, detail::EnumChoices(names), j);
  }
};

template <glm::length_t N>
struct Serializer<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
  static std::string Kind() { return "an array of " + std::to_string(N) + " numbers"; }
  static void Read(glm::vec<N, float, glm::defaultp>& value, const nlohmann::json& j, LoadContext& ctx,
                   const std::string& ptr) {
    // ReadFloats may write some elements before it meets a bad one, so it works on a copy that is
    // stored only when all of them were read.
    glm::vec<N, float, glm::defaultp> read = value;
    if (detail::ReadFloats(read, N, j, ctx, ptr)) value = read;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct Serializer<glm::quat> : PlainCopy<glm::quat> {
  static std::string Kind() { return "Euler angles in degrees [x, y, z]"; }
  static void Read(glm::quat& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

// Colours: [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Serializer<Color> : PlainCopy<Color> {
  static std::string Kind() { return "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\""; }
  static void Read(Color& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

// Curves: an array of keys {"time", "value", "inTangent", "outTangent"}, the tangents 0 unless given.
template <>
struct Serializer<AnimationCurve> : PlainCopy<AnimationCurve> {
  static std::string Kind() { return "a curve: keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}"; }
  static void Read(AnimationCurve& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

// Null clears the value; anything else is read over the current value, or over a default one when unset.
template <class M>
struct Serializer<std::optional<M>> {
  static std::string Kind() { return Serializer<M>::Kind() + ", or null"; }
  static void Read(std::optional<M>& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    if (j.is_null()) {
      value.reset();
      return;
    }
    // Filled before reading so that a record has defaults for the keys the data leaves out. The
    // optional therefore stays set even if the read then fails.
    if (!value) value.emplace();
    Serializer<M>::Read(*value, j, ctx, ptr);
  }
  static void Copy(std::optional<M>& target, const std::optional<M>& source) {
    if (!source) {
      target.reset();
      return;
    }
    if (!target) target.emplace();
    // Goes through the element's own Copy and not assignment, since a shared record inside must be
    // duplicated and not shared.
    Serializer<M>::Copy(*target, *source);
  }
  static void Remap(std::optional<M>& value, const CloneMap& map) {
    if (value) Serializer<M>::Remap(*value, map);
  }
};

template <class M>
struct Serializer<std::vector<M>> {
  static std::string Kind() { return "a list of: " + Serializer<M>::Kind(); }
  static void Read(std::vector<M>& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    if (!j.is_array()) {
      ctx.Expected(ptr, "an array", j);
      return;
    }
    // A list in data replaces the old one whole. Clearing first makes resize create fresh
    // elements, so nothing of an old item shows through where the new one leaves a key out.
    value.clear();
    // Sized once before any element is read: a Ref inside an element queues a call holding that
    // element's address, and a later reallocation would leave it dangling.
    value.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) Serializer<M>::Read(value[i], j[i], ctx, detail::Child(ptr, i));
  }
  static void Copy(std::vector<M>& target, const std::vector<M>& source) {
    target.resize(source.size());
    // Elements already in the target are copied over in place, each by its own rule.
    for (size_t i = 0; i < source.size(); ++i) Serializer<M>::Copy(target[i], source[i]);
  }
  static void Remap(std::vector<M>& value, const CloneMap& map) {
    for (M& item : value) Serializer<M>::Remap(item, map);
  }
};

// Shared records are copied deep: a copied component owns its own.
template <class M>
struct Serializer<std::shared_ptr<M>> {
  static std::string Kind() { return Serializer<M>::Kind(); }
  static void Read(std::shared_ptr<M>& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    // Created only when unset, so a second read, such as a record's own keys after its include,
    // adds to the same object.
    if (!value) value = std::make_shared<M>();
    Serializer<M>::Read(*value, j, ctx, ptr);
  }
  static void Copy(std::shared_ptr<M>& target, const std::shared_ptr<M>& source) {
    if (!source) {
      target.reset();
      return;
    }
    // Makes a new object even if the target already has one, because that one may be the source's
    // own. Two pointers that shared a record come out with a record each.
    target = std::make_shared<M>();
    Serializer<M>::Copy(*target, *source);
  }
  static void Remap(std::shared_ptr<M>& value, const CloneMap& map) {
    if (value) Serializer<M>::Remap(*value, map);
  }
};

// References name an object of the same file by path; a component reference takes that object's component.
template <class T>
struct Serializer<Ref<T>> {
  static std::string Kind() { return "the path of an object with a " + Wanted() + ", or null"; }
  static void Read(Ref<T>& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    if (j.is_null()) {
      value.Reset();
      return;
    }
    if (!j.is_string()) {
      ctx.Expected(ptr, "an object path (string) or null", j);
      return;
    }
    // Put off until the tree is complete, since the path may name an object not built yet. The
    // field and ctx are captured by reference, so neither may move or die before RunDeferred; the
    // path and pointer are captured by value because they would not last that long.
    ctx.Defer([&value, path = j.get<std::string>(), &ctx, ptr] {
      Object* object = ctx.FindPath(path);
      if (!object) {
        ctx.Error(ptr, "the path \"" + path + "\" names no object");
        return;
      }
      T* target = Target(*object);
      // The missing component is reported and the reference ends up null.
      if (!target) ctx.Error(ptr, "the object \"" + path + "\" has no " + Wanted());
      value = target;
    });
  }
  static void Copy(Ref<T>& target, const Ref<T>& source) { target = source; }
  static void Remap(Ref<T>& value, const CloneMap& map) {
    T* old = value.RawTarget();
    // An empty reference has nothing to re-aim, and the old target is followed just below.
    if (!old || !value) return;
    Object& oldObject = OwnerOf(*old);
    Object* copy = map.Find(&oldObject);
    // The target lies outside the copied tree, so the copy goes on referring to the same object as
    // the original did.
    if (!copy) return;
    if constexpr (std::is_same_v<T, Object>) {
      value = copy;
    } else if constexpr (std::is_same_v<T, Transform>) {
      value = &copy->GetTransform();
    } else {
      // Finds the matching component by position: the original's third component maps to the
      // copy's third. This relies on a copy holding its components in the same order as its
      // source. A component its owner does not list gives null.
      const int index = oldObject.IndexOf(old);
      value = index >= 0 ? dynamic_cast<T*>(copy->Components()[static_cast<size_t>(index)].get()) : nullptr;
    }
  }

 private:
  // Object and Transform are reached directly; other types are looked up among the object's
  // components, so a missing one gives null.
  static T* Target(Object& object) {
    if constexpr (std::is_same_v<T, Object>) return &object;
    else if constexpr (std::is_same_v<T, Transform>) return &object.GetTransform();
    else return object.GetComponent<T>();
  }
  static Object& OwnerOf(T& target) {
    if constexpr (std::is_same_v<T, Object>) return target;
    else return target.GetObject();
  }
  static std::string Wanted() {
    if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Transform>) return "transform";
    else return "component " + T::StaticType().name;
  }
};

// Whether every number of a field's value lies in its range. A record with numbers of its own declares an
// overload beside it, found by argument-dependent lookup.
template <class M>
  requires std::is_arithmetic_v<M>
bool InFieldRange(M value, const FieldRange& range) {
  return range.Holds(static_cast<double>(value));
}
template <glm::length_t N>
bool InFieldRange(const glm::vec<N, float, glm::defaultp>& value, const FieldRange& range) {
  // One element out of range is enough to refuse the whole vector.
  for (glm::length_t i = 0; i < N; ++i) {
    if (!range.Holds(value[i])) return false;
  }
  return true;
}
template <class M>
bool InFieldRange(const std::vector<M>& values, const FieldRange& range) {
  // An empty list passes. The inner call picks the overload for the element, so lists of vectors
  // or optionals work too.
  return std::all_of(values.begin(), values.end(), [&range](const M& value) { return InFieldRange(value, range); });
}
template <class M>
bool InFieldRange(const std::optional<M>& value, const FieldRange& range) {
  // Unset passes, as there is no number to test.
  return !value || InFieldRange(*value, range);
}

template <class M>
void detail::ReadInRange(M& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr,
                         const FieldRange& range) {
  // Counts errors first to see whether Read reported any. If it did, the range is not tested,
  // which avoids a second message about a value that was never taken.
  const size_t errors = ctx.Errors().size();
  Serializer<M>::Read(value, j, ctx, ptr);
  if (ctx.Errors().size() == errors && !InFieldRange(value, range)) ctx.Expected(ptr, "values " + range.Text(), j);
}

// One member of R with its type hidden behind functions, so fields of different types fit in one
// list.
template <class R>
struct RecordField {
  std::string name;
  std::function<void(R&, const nlohmann::json&, LoadContext&, const std::string&)> read;
  std::function<void(R&, const R&)> copy;
  std::function<void(R&, const CloneMap&)> remap;
  // Kept as information about the field; the check itself is built into `read`.
  std::optional<FieldRange> range;
};

template <class R>
class RecordBuilder {
 public:
  template <class M>
  RecordBuilder& Field(const char* name, M R::*member) {
    // The functions hold only the pointer to the member and are given the record on each call, so
    // one list serves every R.
    myFields.push_back({name,
                        [member](R& r, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
                          Serializer<M>::Read(r.*member, j, ctx, ptr);
                        },
                        [member](R& target, const R& source) { Serializer<M>::Copy(target.*member, source.*member); },
                        [member](R& r, const CloneMap& map) { Serializer<M>::Remap(r.*member, map); },
                        std::nullopt});
    return *this;
  }
  // A field whose numbers must lie in `range`.
  template <class M>
  RecordBuilder& Field(const char* name, M R::*member, FieldRange range) {
    // Registers the field as an unlimited one, then replaces only its read. Copy and remap do not
    // check the range.
    Field(name, member);
    myFields.back().read = [member, range](R& r, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
      detail::ReadInRange(r.*member, j, ctx, ptr, range);
    };
    myFields.back().range = range;
    return *this;
  }
  // Not const, so that the record's Serializer can move the finished list out.
  std::vector<RecordField<R>>& Fields() { return myFields; }

 private:
  std::vector<RecordField<R>> myFields;
};

template <DescribedRecord R>
struct Serializer<R> {
  static constexpr const char* kIncludeKey = "include";
  static std::string Kind() {
    std::string names;
    for (const RecordField<R>& field : Fields()) names += (names.empty() ? "" : ", ") + field.name;
    return "a record {" + names + "}";
  }
  static const std::vector<RecordField<R>>& Fields() {
    // Built once, on first use, and never changed afterwards, so the pointers Find returns stay
    // valid.
    static const std::vector<RecordField<R>> fields = [] {
      RecordBuilder<R> builder;
      R::Describe(builder);
      return std::move(builder.Fields());
    }();
    return fields;
  }
  static void Read(R& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    if (!j.is_object()) {
      ctx.Expected(ptr, "an object", j);
      return;
    }
    // Read before the loop so that the record's own keys win: a file with {"a": 1, "b": 2}
    // included beside "b": 3 gives a = 1 and b = 3.
    if (const auto include = j.find(kIncludeKey); include != j.end()) {
      const std::string at = detail::Child(ptr, kIncludeKey);
      // The included object is read by this same function, so it may include further files. The
      // callback refers to the local `at` and must not be kept after Include returns.
      ctx.Include(*include, at, [&value, &ctx, &at](const nlohmann::json& file) { Read(value, file, ctx, at); });
    }
    for (const auto& [key, item] : j.items()) {
      // Already handled above; without this it would be reported as an unknown field.
      if (key == kIncludeKey) continue;
      const RecordField<R>* field = Find(key);
      if (field) field->read(value, item, ctx, detail::Child(ptr, key));
      else ctx.Error(detail::Child(ptr, key), "unknown field \"" + key + "\"");
    }
  }
  static void Copy(R& target, const R& source) {
    // Copies only the members that Describe lists. Any other member of the target keeps what it
    // had.
    for (const RecordField<R>& field : Fields()) field.copy(target, source);
  }
  static void Remap(R& value, const CloneMap& map) {
    for (const RecordField<R>& field : Fields()) field.remap(value, map);
  }

 private:
  // Searches in the order the fields were described, so if a name were given twice the first would
  // be used.
  static const RecordField<R>* Find(std::string_view key) {
    for (const RecordField<R>& field : Fields()) {
      if (field.name == key) return &field;
    }
    return nullptr;
  }
};

}  // namespace platform
