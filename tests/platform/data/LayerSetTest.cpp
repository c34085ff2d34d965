// Layers in data by the game's names or by number: a set of layers reads as the bit mask the physics queries take.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/LayerSet.h"
#include "platform/data/LoadContext.h"

namespace platform {
namespace {

// Default is layer 0, Player 8 and Enemy 10, so the mask is 1 + 256 + 1024 = 1281. A bare number
// is the mask itself, while a number inside a list is a layer's index.
TEST(LayerSetTest, NamesAndNumbersReadAsTheSameMask) {
  const struct {
    const char* json;
    std::uint32_t bits;
  } cases[] = {
      {R"(["Default", "Player", "Enemy"])", 1u | 1u << 8 | 1u << 10},
      {"1281", 1281u},
      {R"([0, "Player", 10])", 1281u},
      {"[]", 0u},
      {"-1", 0xFFFFFFFFu},
      {R"(["Enemy", "Enemy"])", 1u << 10},
  };
  for (const auto& c : cases) {
    LoadContext ctx("t.json");
    // Starts with bits set, so the empty list shows that reading replaces the mask and does not
    // add to it.
    LayerSet set{7};
    Serializer<LayerSet>::Read(set, nlohmann::json::parse(c.json), ctx, "/mask");
    EXPECT_FALSE(ctx.Failed()) << c.json;
    EXPECT_EQ(set.bits, c.bits) << c.json;
  }
  // Layers are shown in bit order, and bit 5, which has no name, as its number.
  EXPECT_EQ(Serializer<LayerSet>::Show(LayerSet{1281u | 1u << 5}), R"(["Default", 5, "Player", "Enemy"])");
}

TEST(LayerSetTest, AnythingElseIsRefusedNamingThePlaceAndKeepsTheOldMask) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"(["Player", "Ghosts"])", "t.json: /mask/1: expected a layer name (Default (0), CameraBounds (2)"},
      {"[32]", "t.json: /mask/0: expected a layer name"},
      {"[-1]", "t.json: /mask/0: expected a layer name"},
      {"4294967296", "t.json: /mask: expected a bit mask of 32 bits"},
      {"2.5", "t.json: /mask: expected a bit mask of 32 bits"},
      {R"("Enemy")", "t.json: /mask: expected a list of layers"},
  };
  for (const auto& c : cases) {
    LoadContext ctx("t.json");
    LayerSet set{7};
    Serializer<LayerSet>::Read(set, nlohmann::json::parse(c.json), ctx, "/mask");
    ASSERT_TRUE(ctx.Failed()) << c.json;
    // Searching backwards from position 0 makes this a prefix test, so the message must open with
    // the file and the place. 4294967296 is 2^32, one more than 32 bits hold.
    EXPECT_EQ(ctx.Errors().front().rfind(c.message, 0), 0u) << ctx.Errors().front();
    EXPECT_EQ(set.bits, 7u) << c.json;
  }
}

}  // namespace
}  // namespace platform
