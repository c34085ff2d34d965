// The composer is a function of its recipe and the composition's number alone, and the look paints a composition
// without changing it.
#include "generator/Composer.h"

#include <gtest/gtest.h>

#include <string>

namespace generator {
namespace {

// The scene with each look's template names and the scene's name written as the day's.
std::string AsDay(const nlohmann::ordered_json& scene, Look look) {
  std::string text = scene.dump();
  std::string suffix = NameOf(look);
  suffix[0] = static_cast<char>(std::toupper(suffix[0]));
  for (size_t at; (at = text.find(suffix + "\"")) != std::string::npos;) text.erase(at, suffix.size());
  for (size_t at; (at = text.find("-" + NameOf(look) + "-")) != std::string::npos;) text.replace(at, NameOf(look).size() + 2, "-day-");
  return text;
}

TEST(ComposerTest, TheSameRecipeAndNumberComposeTheSameLevelInAnyLook) {
  for (const LevelKind kind : {LevelKind::Strokes, LevelKind::Sling, LevelKind::Bonus, LevelKind::Boss}) {
    SCOPED_TRACE(NameOf(kind));
    const LevelRecipe day{7, kind, Tier::Hard, Look::Day};
    EXPECT_EQ(Composer::Compose(day, 3), Composer::Compose(day, 3));
    EXPECT_NE(Composer::Compose(day, 3), Composer::Compose(day, 4));
    EXPECT_NE(Composer::Compose(day, 3), Composer::Compose(LevelRecipe{8, kind, Tier::Hard, Look::Day}, 3));
    const LevelRecipe night{7, kind, Tier::Hard, Look::Night};
    const nlohmann::ordered_json painted = Composer::Compose(night, 3);
    EXPECT_NE(painted.dump().find("Level/GroundNight"), std::string::npos);
    EXPECT_EQ(AsDay(painted, Look::Night), Composer::Compose(day, 3).dump());
  }
}

}  // namespace
}  // namespace generator
