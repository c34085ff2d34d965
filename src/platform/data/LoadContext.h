#pragma once
// What one file's load knows: its name, the errors found so far, the objects paths resolve against, and
// the references to resolve once the whole tree exists.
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
  // Records "<file>: <pointer>: <message>".
  void Error(const std::string& pointer, const std::string& message);
  void Expected(const std::string& pointer, std::string_view what, const nlohmann::json& found);
  bool Failed() const { return !myErrors.empty(); }
  const std::vector<std::string>& Errors() const { return myErrors; }

  void Defer(std::function<void()> resolve) { myDeferred.push_back(std::move(resolve)); }
  void RunDeferred();

  // Paths are names joined by '/', starting at a top-level object of the file ("Canvas/CoinBar/Icon").
  void AddTop(Object* object) { myTops.push_back(object); }
  Object* FindPath(std::string_view path) const;

  static std::string Describe(const nlohmann::json& value);

 private:
  std::string myFile;
  std::vector<std::string> myErrors;
  std::vector<std::function<void()>> myDeferred;
  std::vector<Object*> myTops;
};

}  // namespace platform
