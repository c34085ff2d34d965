/*
 * Turns parsed JSON into a scene, or into a single detached object tree used as a prototype. Each
 * file gets one LoadContext, which BuildObject hands down as it recurses through children, so
 * problems from all over the tree gather there instead of ending the load at the first. References
 * are only queued during building. Top-level objects must therefore be registered before
 * RunDeferred, and Failed is checked after it, because resolving can add errors. A tree with an
 * error recorded against it is dropped whole.
 */
#include "platform/data/SceneReader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectCopier.h"
#include "platform/core/Scene.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"
#include "platform/data/LayerSet.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Serializer.h"
#include "platform/data/Template.h"
#include "platform/data/TypeInfo.h"

namespace platform {
namespace {

using nlohmann::json;

// Limits one log message, with the rest only counted: 25 errors give 20 lines and "(5 more
// errors)".
constexpr size_t kMaxLoggedErrors = 20;

// Counts the root as well as its descendants, so a root with two leaf children gives 3.
// BuildObject charges this number against the file's object limit.
size_t TreeSize(const Object& root) {
  size_t size = 1;
  for (const auto& child : root.Children()) size += TreeSize(*child);
  return size;
}

// A relative path is tried under the assets folder first and otherwise left as given, which
// resolves against the working directory. The error_code overload makes a failed lookup count as
// "not there" instead of throwing.
std::filesystem::path ScenePath(const std::string& path) {
  const std::filesystem::path asGiven(path);
  if (asGiven.is_absolute()) return asGiven;
  const std::filesystem::path inAssets = Assets::Root() / asGiven;
  std::error_code error;
  return std::filesystem::exists(inAssets, error) ? inAssets : asGiven;
}

std::string JoinErrors(const LoadContext& ctx) {
  std::string joined;
  for (size_t i = 0; i < ctx.Errors().size() && i < kMaxLoggedErrors; ++i) {
    if (i) joined += "\n";
    joined += ctx.Errors()[i];
  }
  if (ctx.Errors().size() > kMaxLoggedErrors)
    joined += "\n(" + std::to_string(ctx.Errors().size() - kMaxLoggedErrors) + " more errors)";
  return joined;
}

// Among the first `count` components (those a template brought), the first of that type not yet overridden.
Component* FindTemplateComponent(Object& object, size_t count, const std::string& name,
                                 std::vector<const Component*>& overridden) {
  // The count was taken before the list was read, so components added by earlier entries lie
  // beyond it and are not matched.
  for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
    Component* component = object.Components()[i].get();
    if (component->Type().name != name) continue;
    if (std::find(overridden.begin(), overridden.end(), component) != overridden.end()) continue;
    // Marks the component as used. If a template brought two components of one type, the first two
    // entries of that type set one each, and a third finds none and adds a new component.
    overridden.push_back(component);
    return component;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Scene> SceneReader::Load(const std::string& path, int buildIndex) {
  const std::filesystem::path file = ScenePath(path);
  json json;
  std::string error;
  if (!JsonFile::Read(file, json, error)) {
    Log::Error(error);
    return nullptr;
  }
  return LoadFromJson(json, file.string(), buildIndex);
}

std::unique_ptr<Scene> SceneReader::LoadFromJson(const json& json, const std::string& file, int buildIndex) {
  LoadContext ctx(file);
  // The order matters: reading a missing key from const JSON is undefined, so "contains" has to
  // pass before "objects" is looked at.
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
    ctx.Expected("", "a scene object with an \"objects\" array", json);
    Log::Error(JoinErrors(ctx));
    return nullptr;
  }
  // The file's stem is the default name: "levels/Intro.json" gives "Intro" unless a "name" string
  // replaces it.
  std::string name = std::filesystem::path(file).stem().string();
  for (const auto& [key, value] : json.items()) {
    if (key == "name" && value.is_string()) name = value.get<std::string>();
    else if (key != "objects" && key != "name") ctx.Error("/" + key, "unknown scene key \"" + key + "\"");
  }
  auto scene = std::make_unique<Scene>(name, file, buildIndex);
  const nlohmann::json& objects = json["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    std::unique_ptr<Object> object = BuildObject(objects[i], ctx, "/objects/" + std::to_string(i));
    // Goes on to the next object, so one load reports the errors of the later ones too.
    if (!object) continue;
    // The raw pointer stays valid after the move below, since only ownership passes to the scene.
    ctx.AddTop(object.get());
    scene->AddRoot(std::move(object));
  }
  // Runs after the loop so that a path may name an object written later in the file. The queued
  // calls refer to fields of these objects and to ctx, so both must still be alive here.
  ctx.RunDeferred();
  if (ctx.Failed()) {
    Log::Error(JoinErrors(ctx));
    return nullptr;
  }
  return scene;
}

std::unique_ptr<Object> SceneReader::LoadPrototype(const std::filesystem::path& file, std::string& error) {
  json json;
  if (!JsonFile::Read(file, json, error)) return nullptr;
  return LoadPrototypeFromJson(json, file.string(), error);
}

// Follows the same steps as a scene with the node itself as the only top-level object, so paths in
// the file start at its name. Errors go back to the caller and are not logged here.
std::unique_ptr<Object> SceneReader::LoadPrototypeFromJson(const json& json, const std::string& file,
                                                           std::string& error) {
  LoadContext ctx(file);
  std::unique_ptr<Object> root = BuildObject(json, ctx, "");
  if (root) ctx.AddTop(root.get());
  ctx.RunDeferred();
  if (ctx.Failed()) {
    error = JoinErrors(ctx);
    return nullptr;
  }
  return root;
}

// Starts from a template copy or an empty object, then applies the node's own keys over it, so
// what the node says wins over the template.
std::unique_ptr<Object> SceneReader::BuildObject(const json& node, LoadContext& ctx, const std::string& ptr) {
  if (!node.is_object()) {
    ctx.Expected(ptr, "an object node", node);
    return nullptr;
  }
  std::unique_ptr<Object> object;
  if (node.contains("template")) {
    const json& name = node["template"];
    Template made;
    Serializer<Template>::Read(made, name, ctx, ptr + "/template");
    // The whole template tree is counted before it is copied, so a file over the limit is stopped
    // before the copy is made.
    if (!made || !ctx.AddObjects(TreeSize(*made.Prototype()), ptr)) return nullptr;
    // The node's keys are about to change this object, and the prototype must stay as it was for
    // later copies.
    object = ObjectCopier::Copy(*made.Prototype());
  } else {
    // Counts only this object, as each child counts itself when BuildObject reaches it.
    if (!ctx.AddObjects(1, ptr)) return nullptr;
    object = std::make_unique<Object>();
  }
  ReadObjectKeys(*object, node, ctx, ptr);
  return object;
}

void SceneReader::ReadObjectKeys(Object& object, const json& node, LoadContext& ctx, const std::string& ptr) {
  // Serves both as the set of accepted keys and as the order they are read in. "template" is
  // listed only to be accepted, since BuildObject has already used it.
  static const char* const kKeys[] = {"template", "name",  "tag",        "layer",   "active",
                                      "position", "rotation", "scale", "components", "children"};
  for (const auto& [key, value] : node.items()) {
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      ctx.Error(detail::Child(ptr, key), "unknown object key \"" + key + "\"");
  }
  // Components before children: creation order is the order hooks visit components.
  for (const char* key : kKeys) {
    // Looks keys up in table order because JSON objects iterate alphabetically here, which would
    // put "children" before "components".
    if (node.contains(key)) ReadObjectKey(object, key, node[key], ctx, detail::Child(ptr, key));
  }
}

// Most branches load the current value, read over it and store it back, so a key a template copy
// does not mention keeps the template's value.
void SceneReader::ReadObjectKey(Object& object, std::string_view key, const json& value, LoadContext& ctx,
                                const std::string& at) {
  Transform& transform = object.GetTransform();
  if (key == "name") {
    std::string name = object.Name();
    Serializer<std::string>::Read(name, value, ctx, at);
    object.SetName(name);
  } else if (key == "tag") {
    std::string tag = object.Tag();
    Serializer<std::string>::Read(tag, value, ctx, at);
    object.SetTag(tag);
  } else if (key == "layer") {
    // No layer comes back for an unusable value, and the object then keeps the one it has.
    if (const std::optional<int> layer = ReadLayer(value, ctx, at)) object.SetLayer(*layer);
  } else if (key == "active") {
    bool active = true;
    Serializer<bool>::Read(active, value, ctx, at);
    object.SetActive(active);
  } else if (key == "position") {
    glm::vec3 position = transform.LocalPosition();
    Serializer<glm::vec3>::Read(position, value, ctx, at);
    transform.SetLocalPosition(position);
  } else if (key == "rotation") {
    glm::quat rotation = transform.LocalRotation();
    Serializer<glm::quat>::Read(rotation, value, ctx, at);
    transform.SetLocalRotation(rotation);
  } else if (key == "scale") {
    glm::vec3 scale = transform.LocalScale();
    Serializer<glm::vec3>::Read(scale, value, ctx, at);
    transform.SetLocalScale(scale);
  } else if (key == "components") {
    ReadComponents(object, value, ctx, at);
  } else if (key == "children") {
    if (!value.is_array()) {
      ctx.Expected(at, "an array of object nodes", value);
      return;
    }
    for (size_t i = 0; i < value.size(); ++i) {
      // A child that cannot be built is skipped so that its siblings are still checked.
      if (auto child = BuildObject(value[i], ctx, detail::Child(at, i))) object.AdoptChild(std::move(child));
    }
  }
}

// A component entry names its type; on a template copy, an entry whose type the template brought sets
// fields of that component (the first one not yet set) instead of adding another.
void SceneReader::ReadComponents(Object& object, const json& list, LoadContext& ctx, const std::string& ptr) {
  if (!list.is_array()) {
    ctx.Expected(ptr, "an array of components", list);
    return;
  }
  // Must be taken before the loop adds anything. Otherwise a second entry of a new type would
  // override the component the first one had just added.
  const size_t fromTemplate = object.Components().size();
  std::vector<const Component*> overridden;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& node = list[i];
    const std::string at = detail::Child(ptr, i);
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      ctx.Expected(at, "a component object with a \"type\" string", node);
      continue;
    }
    const std::string typeName = node["type"].get<std::string>();
    Component* component = FindTemplateComponent(object, fromTemplate, typeName, overridden);
    if (!component) {
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) {
        ctx.Error(at + "/type", "unknown component type \"" + typeName + "\"");
        continue;
      }
      component = object.AddComponent(*type);
      if (!component) {
        ctx.Error(at + "/type", "component type \"" + typeName + "\" cannot be created");
        continue;
      }
    }
    // Overridden and newly added components take the same path, so an override changes only the
    // fields it names.
    ReadFields(*component, node, ctx, at);
  }
}

void SceneReader::ReadFields(Component& component, const json& node, LoadContext& ctx, const std::string& ptr) {
  for (const auto& [key, value] : node.items()) {
    if (key == "type") continue;
    const std::string at = detail::Child(ptr, key);
    if (key == "enabled") {
      bool enabled = true;
      Serializer<bool>::Read(enabled, value, ctx, at);
      component.SetEnabled(enabled);
      continue;
    }
    // Fields are found through the component's own type description, so this reader needs no
    // knowledge of concrete component classes.
    const FieldInfo* field = component.Type().FindField(key);
    if (!field) {
      ctx.Error(at, "unknown field \"" + key + "\" of " + component.Type().name);
      continue;
    }
    field->read(component, value, ctx, at);
  }
}

}  // namespace platform
