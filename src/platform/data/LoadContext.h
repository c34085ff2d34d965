#pragma once
// What one file's load knows: its name, the errors found so far, the data files it includes, the objects
// paths resolve against, and the references to resolve once the whole tree exists.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

class LoadContext {
 public:
  explicit LoadContext(std::string file) : myFile(std::move(file)) {}

  const std::string& File() const { return myFile; }
  // Records "<file>: <pointer>: <message>", the message led by `in "<included file>": ` for a place inside one.
  void Error(const std::string& pointer, const std::string& message);
  void Expected(const std::string& pointer, std::string_view what, const nlohmann::json& found);
  bool Failed() const { return !myErrors.empty(); }
  const std::vector<std::string>& Errors() const { return myErrors; }

  // Reads the data file an "include" key at `pointer` names (a name inside the assets folder, without
  // ".json"), handing its top-level object to `read`. A file including itself, directly or not, is refused.
  void Include(const nlohmann::json& name, const std::string& pointer,
               const std::function<void(const nlohmann::json&)>& read);

  // Counts `count` more objects of the file, template copies' objects included; false (with one error naming
  // `pointer`) once they pass the most a file may build.
  bool AddObjects(size_t count, const std::string& pointer);
  static constexpr size_t kMaxObjects = 10000;

  void Defer(std::function<void()> resolve) { myDeferred.push_back(std::move(resolve)); }
  void RunDeferred();

  // Paths are names joined by '/', starting at a top-level object of the file ("Canvas/CoinBar/Icon").
  void AddTop(Object* object) { myTops.push_back(object); }
  Object* FindPath(std::string_view path) const;

  static std::string Describe(const nlohmann::json& value);

 private:
  std::string myFile;
  std::vector<std::string> myErrors;
  size_t myObjects = 0;
  struct IncludedFile {
    std::string pointer;
    std::string name;
  };
  // Kept after reading: references inside an included file report their errors later.
  std::vector<IncludedFile> myIncludedFiles;
  std::vector<std::filesystem::path> myIncludeChain;
  std::vector<std::function<void()>> myDeferred;
  std::vector<Object*> myTops;
};

}  // namespace platform
