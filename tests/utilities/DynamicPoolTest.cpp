/*
 * Loads scenes whose data describe a pool and checks which units it hands out, takes back and
 * creates. The Shelf's component owns the pools, their units are placed under Holder, and Tray
 * serves as another parent. Units pass between the free list `pool` and the taken list: a request
 * takes from the front of the free list and a release adds to its back. Initialize must run before
 * the first request, which Icons does for most of the tests.
 */
#include "utilities/DynamicPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.h"
#include "support/TestWorld.h"

namespace utilities_tests {

using platform::Object;
using platform::Ref;
using TeskUtilities::DynamicPool;

// Has no behaviour; it gives a pool a component type to hold and shows whether a copied unit kept
// its component.
class CoinIcon : public platform::Component {
  PLATFORM_TYPE(CoinIcon)
};

// An owner exposing one pool of each unit kind to the scene's data.
class CoinShelf : public platform::Component {
  PLATFORM_TYPE(CoinShelf)
 public:
  static void Describe(platform::TypeBuilder<CoinShelf>& t) {
    // These names are the keys under which the scenes below describe the two pools.
    t.Field("icons", &CoinShelf::icons).Field("coins", &CoinShelf::coins);
  }
  DynamicPool<Object> icons;
  DynamicPool<CoinIcon> coins;
};

PLATFORM_REGISTER(CoinIcon)
PLATFORM_REGISTER(CoinShelf)

namespace {

using nlohmann::json;

// The position is not zero, so a test can see whether copying or moving a unit kept it.
json Unit(const std::string& name) {
  return {{"name", name}, {"position", {1, 2, 3}}, {"components", {{{"type", "CoinIcon"}}}}};
}

class DynamicPoolTest : public ::testing::Test {
 protected:
  // Units A, B, C under Holder, listed in the data in that order; `settings` adds to or overrides the pool's fields.
  DynamicPool<Object>& Icons(const json& settings = json::object(), std::vector<std::string> units = {"A", "B", "C"}) {
    json pool = {{"pool", json::array()}, {"poolHolder", "Holder"}};
    json children = json::array();
    for (const std::string& unit : units) {
      pool["pool"].push_back("Holder/" + unit);
      children.push_back(Unit(unit));
    }
    // Applied last so that the settings win over the defaults. Whole keys are replaced, so a
    // "pool" setting would drop the list built above.
    pool.update(settings);
    const json scene = {{"objects",
                         {{{"name", "Holder"}, {"children", children}},
                          {{"name", "Tray"}},
                          {{"name", "Shelf"}, {"components", {{{"type", "CoinShelf"}, {"icons", pool}}}}}}}};
    // Each load gets a new file name, since loading the file that is already active counts as a
    // failure.
    EXPECT_TRUE(world.Load(scene, "shelf-" + std::to_string(++loads) + ".json"));
    // The reference points into the Shelf's component and must not be used once that object is
    // gone.
    DynamicPool<Object>& icons = world.Find("Shelf")->GetComponent<CoinShelf>()->icons;
    icons.Initialize();
    return icons;
  }
  Object* Find(const std::string& path) { return world.Find(path); }
  std::vector<Object*> Objects(const std::vector<Ref<Object>>& units) {
    std::vector<Object*> objects;
    for (const Ref<Object>& unit : units) objects.push_back(unit.Get());
    return objects;
  }
  // Looks under Holder at the time of the call; a unit that has moved elsewhere gives a null entry
  // and so fails the comparison.
  std::vector<Object*> Named(std::initializer_list<const char*> names) {
    std::vector<Object*> objects;
    for (const char* name : names) objects.push_back(Find(std::string("Holder/") + name));
    return objects;
  }

  testing_support::TestWorld world;
  int loads = 0;
};

TEST_F(DynamicPoolTest, InitializeHidesFreeUnitsAndKeepsATemplateOnlyWhenFlexible) {
  struct Case {
    bool flexible;
    bool deactivate;
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.flexible) + std::to_string(c.deactivate));
    DynamicPool<Object>& icons = Icons({{"flexibleSize", c.flexible}, {"deactivateUnitsInPool", c.deactivate}});
    EXPECT_TRUE(icons.Initialized());
    EXPECT_EQ(icons.CurPoolMaxSize(), 3);
    EXPECT_EQ(Objects(icons.pool), Named({"A", "B", "C"}));
    for (Object* unit : Named({"A", "B", "C"})) EXPECT_EQ(unit->ActiveSelf(), !c.deactivate);
    ASSERT_EQ(bool(icons.SampleUnit()), c.flexible);
    if (c.flexible) {
      EXPECT_EQ(icons.SampleUnit()->GetTransform().Parent(), &Find("Holder")->GetTransform());
      EXPECT_EQ(icons.SampleUnit()->ActiveSelf(), !c.deactivate);
    }
  }
}

TEST_F(DynamicPoolTest, SecondInitializeOnlyLogs) {
  DynamicPool<Object>& icons = Icons();
  icons.Initialize();
  EXPECT_TRUE(world.Log().Contains("The pool is alreayd initialized, no need to do it again."));
  // Three units and one template; a second template would make five.
  EXPECT_EQ(Find("Holder")->GetTransform().ChildCount(), 4) << "one template only";
  EXPECT_EQ(icons.CurPoolMaxSize(), 3);
}

TEST_F(DynamicPoolTest, UnitsThatAreNeitherObjectsNorComponentsLeaveThePoolUninitialised) {
  // Needs no scene, because the unit type alone decides.
  DynamicPool<platform::Transform> placements;
  placements.Initialize();
  EXPECT_FALSE(placements.Initialized());
  EXPECT_TRUE(world.Log().ContainsError(
      "Dynamic Pools can only contain gameObjects and components of gameobjects, the current object is not a "
      "gameobject nor a component of a gameobject."));
}

TEST_F(DynamicPoolTest, FixedPoolHandsOutAllOrNothing) {
  DynamicPool<Object>& icons = Icons({{"flexibleSize", false}});
  // Four are asked of three, so none is given and the free list stays whole.
  EXPECT_TRUE(icons.RequestUnits(4).empty());
  EXPECT_TRUE(icons.TakenUnits().empty());
  EXPECT_EQ(icons.pool.size(), 3u);
  const std::vector<Ref<Object>> taken = icons.RequestUnits(3);
  EXPECT_EQ(Objects(taken), Named({"A", "B", "C"}));
  for (Object* unit : Named({"A", "B", "C"})) EXPECT_TRUE(unit->ActiveSelf());
  EXPECT_FALSE(icons.RequestUnit());
  EXPECT_EQ(icons.CurPoolMaxSize(), 3);
}

TEST_F(DynamicPoolTest, LimitedPoolGrowsToItsLimitAndThenHandsOutNothingShort) {
  DynamicPool<Object>& icons = Icons({{"sizeLimit", 5}});
  // Three are free and the limit is five, so the pool makes two more and hands out all five, fewer
  // than the seven asked for.
  const std::vector<Ref<Object>> all = icons.RequestUnits(7);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(icons.CurPoolMaxSize(), 5);
  EXPECT_TRUE(icons.pool.empty());
  EXPECT_FALSE(icons.RequestUnit());
  for (const Ref<Object>& unit : all) {
    EXPECT_TRUE(unit->ActiveSelf());
    EXPECT_EQ(unit->GetTransform().Parent(), &Find("Holder")->GetTransform());
  }
  icons.ReleaseUnit(all[3]);
  icons.ReleaseUnit(all[1]);
  // Unlike the request for seven, this one finds no room to grow, so it gets nothing rather than
  // the two free units.
  EXPECT_TRUE(icons.RequestUnits(3).empty()) << "at its limit with two free";
  EXPECT_EQ(icons.pool.size(), 2u);
  // This unit was released before all[1], so it comes out first.
  EXPECT_EQ(icons.RequestUnit(), all[3]);
  EXPECT_EQ(icons.CurPoolMaxSize(), 5);
}

TEST_F(DynamicPoolTest, UnlimitedPoolGrowsByExactlyTheShortfall) {
  DynamicPool<Object>& icons = Icons();
  icons.RequestUnits(2);
  // C is free and three are wanted, so two are made: 3 + 2 = 5.
  const std::vector<Ref<Object>> more = icons.RequestUnits(3);
  ASSERT_EQ(more.size(), 3u);
  EXPECT_EQ(more[0].Get(), Find("Holder/C"));
  EXPECT_EQ(icons.CurPoolMaxSize(), 5);
  const Ref<Object> extra = icons.RequestUnit();
  ASSERT_TRUE(extra);
  EXPECT_EQ(icons.CurPoolMaxSize(), 6);
  EXPECT_EQ(icons.TakenUnits().size(), 6u);
  EXPECT_TRUE(icons.pool.empty());
  EXPECT_TRUE(extra->ActiveSelf());
  // The data gave the placed units this position, so the new unit can have it only by copying.
  EXPECT_EQ(extra->GetTransform().LocalPosition(), glm::vec3(1, 2, 3)) << "a copy of the first unit";
}

TEST_F(DynamicPoolTest, FreedUnitsAreReusedInTheOrderTheyBecameFree) {
  DynamicPool<Object>& icons = Icons({{"flexibleSize", false}});
  const std::vector<Ref<Object>> taken = icons.RequestUnits(2);
  icons.ReleaseUnit(taken[0]);
  icons.ReleaseUnit(taken[1]);
  // C was still free when A and B came back, so it stands in front of them.
  EXPECT_EQ(Objects(icons.RequestUnits(3)), Named({"C", "A", "B"}));
}

TEST_F(DynamicPoolTest, HandOutAndReleaseMoveUnitsKeepingTheirLocalPlacement) {
  DynamicPool<Object>& icons = Icons();
  platform::Transform& tray = Find("Tray")->GetTransform();
  // With Tray away from the origin, a unit that kept its world position would get the local
  // position (-9, 2, 3) instead of (1, 2, 3).
  tray.SetLocalPosition({10, 0, 0});
  Object* unit = icons.RequestUnit(&tray).Get();
  ASSERT_EQ(unit, Find("Tray/A"));
  EXPECT_EQ(unit->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(unit->ActiveSelf());
  icons.ReleaseUnit(unit);
  EXPECT_EQ(unit->GetTransform().Parent(), &Find("Holder")->GetTransform());
  EXPECT_EQ(unit->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(unit->ActiveSelf());
  // A went to the back of the free list when it was released, so B is next.
  EXPECT_EQ(icons.RequestUnit(nullptr, false).Get(), Find("Holder/B"));
  EXPECT_FALSE(Find("Holder/B")->ActiveSelf()) << "not activated when asked not to";
}

TEST_F(DynamicPoolTest, ReleaseWithoutReparentOrHidingLeavesTheUnitInPlaceButFree) {
  DynamicPool<Object>& icons = Icons({{"deactivateUnitsInPool", false}, {"flexibleSize", false}});
  const std::vector<Ref<Object>> taken = icons.RequestUnits(3, &Find("Tray")->GetTransform());
  icons.ReleaseUnit(taken[1], false);
  EXPECT_EQ(taken[1].Get(), Find("Tray/B"));
  EXPECT_TRUE(taken[1]->ActiveSelf());
  // The other two are still taken, so the unit left under Tray is the sole free one and must be
  // found.
  EXPECT_EQ(icons.RequestUnit(), taken[1]);
}

TEST_F(DynamicPoolTest, ReleasingTwiceOrWhatWasNeverTakenIsIgnored) {
  DynamicPool<Object>& icons = Icons({{"flexibleSize", false}});
  const std::vector<Ref<Object>> taken = icons.RequestUnits(3);
  // A is listed twice and Tray was never a unit, so one release counts and the other two entries
  // change nothing.
  icons.ReleaseUnits({taken[0], taken[0], Find("Tray")});
  EXPECT_EQ(Objects(icons.pool), Named({"A"}));
  EXPECT_EQ(Objects(icons.TakenUnits()), Named({"B", "C"}));
  // The argument comes straight from the taken list. Removing B there moves C into its place, so a
  // pool that read the argument after the removal could hide C instead.
  icons.ReleaseUnit(icons.TakenUnits().front());
  EXPECT_FALSE(Find("Holder/B")->ActiveSelf());
  EXPECT_TRUE(Find("Holder/C")->ActiveSelf()) << "released what was asked, not what moved into its place";
  // Passes the very list that the releases shrink; no unit may be skipped on the way.
  icons.ReleaseUnits(icons.TakenUnits());
  EXPECT_TRUE(icons.TakenUnits().empty());
  EXPECT_EQ(Objects(icons.pool), Named({"A", "B", "C"}));
}

TEST_F(DynamicPoolTest, ComponentUnitsGrowWithTheirComponent) {
  // A component unit is named by the path of its object, in the same way as an object unit.
  const json coinPool = {{"pool", {"Holder/A"}}, {"poolHolder", "Holder"}};
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "Holder"}, {"children", {Unit("A")}}},
                            {{"name", "Shelf"}, {"components", {{{"type", "CoinShelf"}, {"coins", coinPool}}}}}}}}));
  DynamicPool<CoinIcon>& coins = world.Find("Shelf")->GetComponent<CoinShelf>()->coins;
  coins.Initialize();
  // One coin is placed and two are grown; a copy without its CoinIcon would leave an empty
  // reference.
  const std::vector<Ref<CoinIcon>> taken = coins.RequestUnits(3);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].Get(), Find("Holder/A")->GetComponent<CoinIcon>());
  for (const Ref<CoinIcon>& coin : taken) {
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->GetObject().ActiveSelf());
  }
  // The two grown coins must sit on separate objects, not be one copy handed out twice.
  EXPECT_NE(&taken[1]->GetObject(), &taken[2]->GetObject());
  coins.ReleaseUnits(taken);
  EXPECT_FALSE(taken[2]->GetObject().ActiveSelf());
  EXPECT_EQ(coins.pool.size(), 3u);
}

TEST_F(DynamicPoolTest, FlexiblePoolWithoutPlacedUnitsCannotGrow) {
  // With no unit to copy there is no template, so the pool counts as initialised but stays at size
  // zero and each request comes back empty.
  DynamicPool<Object>& icons = Icons(json::object(), {});
  EXPECT_TRUE(icons.Initialized());
  EXPECT_FALSE(icons.RequestUnit());
  EXPECT_TRUE(icons.RequestUnits(2).empty());
  EXPECT_EQ(icons.CurPoolMaxSize(), 0);
  EXPECT_TRUE(world.Log().Contains("no template to grow from"));
}

}  // namespace
}  // namespace utilities_tests
