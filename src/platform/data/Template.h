#pragma once
// A template file that objects are copied from ("Rocket", "Structures/BrickWall"), loaded once as a prototype.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/Serializer.h"

namespace platform {

class Object;

class Template {
 public:
  Template() = default;
  Template(std::string name, Object* prototype) : myName(std::move(name)), myPrototype(prototype) {}

  const std::string& Name() const { return myName; }
  // The never-awake original; copy it with Instantiate.
  Object* Prototype() const { return myPrototype; }
  explicit operator bool() const { return myPrototype != nullptr; }

  // Loads "assets/templates/<name>.json"; an empty template (logged) when it cannot.
  static Template Load(std::string_view name);

 private:
  std::string myName;
  Object* myPrototype = nullptr;
};

// Prototypes by file, kept for the program's life. Loading a file that is already loading returns its
// prototype, so templates may refer to each other.
class TemplateLibrary {
 public:
  static Object* Load(const std::filesystem::path& folder, std::string_view name, std::string& error);
  static void Clear();
};

template <>
struct Serializer<Template> : PlainCopy<Template> {
  static std::string Kind() { return "a template name under templates/"; }
  static void Read(Template& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

}  // namespace platform
