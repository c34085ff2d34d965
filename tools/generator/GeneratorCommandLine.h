#pragma once
// The options of pathblast-generate.
#include <optional>
#include <string>
#include <vector>

#include "generator/LevelGenerator.h"
#include "generator/LevelRecipe.h"

namespace generator {

struct GeneratorOptions {
  bool help = false;
  // Measure the shipped levels and print the bands they give, instead of making a level.
  bool bands = false;
  LevelRecipe recipe;
  std::string out;  // the folder the scene and its proof go to
  GeneratorSettings settings;
};

class GeneratorCommandLine {
 public:
  // Nothing, with `error` set to one line, for an unknown option, a malformed value or a missing --seed or --out.
  static std::optional<GeneratorOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace generator
