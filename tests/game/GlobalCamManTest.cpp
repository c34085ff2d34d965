/*
 * Tests the global camera hub, which passes shake and flash requests on to whichever cameras are
 * subscribed. Probe components in small JSON scenes subscribe on creation and write what they
 * receive to a shared journal, while flash data is also kept on each probe. The tests send
 * requests before a camera exists, after a repeated initialization, after a level change and to
 * two cameras at once, then compare the journal or the kept data.
 */
#include "camera/GlobalCamMan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.h"
#include "support/TestWorld.h"

namespace game_tests {

// A static inside the function, shared by all probes and outliving each test's world; the fixture
// therefore clears it in SetUp.
std::vector<std::string>& CamJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// Stands in for a level camera: subscribes when created, never unsubscribes, and notes what reaches it.
class CamHubProbe : public platform::Component {
  PLATFORM_TYPE(CamHubProbe)
 public:
  // Makes flashData a named field, so that a scene's JSON can fill it.
  static void Describe(platform::TypeBuilder<CamHubProbe>& t) { t.Field("flashData", &CamHubProbe::flashData); }
  void Awake() override {
    // The event lists must exist before anything is added to them. Calling this from each probe
    // does no harm, because a repeated call keeps the lists and their subscribers.
    GlobalCamMan::Initialize();
    GlobalCamMan::OnCamShake->Add(this, &CamHubProbe::Shake);
    GlobalCamMan::OnCamFlash->Add(this, &CamHubProbe::Flash);
  }
  void Shake(float power, float duration) {
    // std::to_string writes six decimals, so 0.05 appears as 0.050000 in the expected lines.
    CamJournal().push_back(GetObject().Name() + " shake " + std::to_string(power) + " " + std::to_string(duration));
  }
  void Flash(GlobalCamMan::FlashData data) {
    flashes.push_back(data);
    CamJournal().push_back(GetObject().Name() + " flash");
  }

  GlobalCamMan::FlashData flashData;
  std::vector<GlobalCamMan::FlashData> flashes;
};
PLATFORM_REGISTER(CamHubProbe)

namespace {

using nlohmann::json;

// Builds a scene with one object per name, each carrying a probe; the names later tell the journal
// entries apart.
json Cameras(std::initializer_list<const char*> names) {
  json objects = json::array();
  for (const char* name : names) objects.push_back({{"name", name}, {"components", {{{"type", "CamHubProbe"}}}}});
  return {{"objects", objects}};
}

class GlobalCamManTest : public ::testing::Test {
 protected:
  void SetUp() override { CamJournal().clear(); }
  testing_support::TestWorld world;
};

TEST_F(GlobalCamManTest, RequestsBeforeAnyCameraAreDroppedNotReplayed) {
  GlobalCamMan::Shake(1.0f, 1.0f);
  GlobalCamMan::Flash({});
  EXPECT_TRUE(world.Log().Lines().empty());
  ASSERT_TRUE(world.Load(Cameras({"Cam"})));
  world.Frames(1);
  EXPECT_TRUE(CamJournal().empty());
  GlobalCamMan::Shake(0.05f, 0.1f);
  EXPECT_EQ(CamJournal(), (std::vector<std::string>{"Cam shake 0.050000 0.100000"}));
}

TEST_F(GlobalCamManTest, InitializingAgainKeepsListsAndSubscribers) {
  ASSERT_TRUE(world.Load(Cameras({"Cam"})));
  // The address is kept to show that the second Initialize leaves the list in place instead of
  // making a new one.
  const GlobalCamMan::CamShakeEvent* shakes = GlobalCamMan::OnCamShake.get();
  GlobalCamMan::Initialize();
  EXPECT_EQ(GlobalCamMan::OnCamShake.get(), shakes);
  GlobalCamMan::Shake(0.5f, 0.25f);
  EXPECT_EQ(CamJournal(), (std::vector<std::string>{"Cam shake 0.500000 0.250000"}));
}

// The old probe does not unsubscribe, so the hub must stop reaching it once its scene has been
// replaced.
TEST_F(GlobalCamManTest, AfterALevelLoadOnlyTheNewCameraIsReached) {
  ASSERT_TRUE(world.Load(Cameras({"OldCam"}), "level1.json"));
  ASSERT_TRUE(world.Load(Cameras({"NewCam"}), "level2.json"));
  GlobalCamMan::Shake(0.2f, 0.3f);
  GlobalCamMan::Flash({});
  EXPECT_EQ(CamJournal(), (std::vector<std::string>{"NewCam shake 0.200000 0.300000", "NewCam flash"}));
}

TEST_F(GlobalCamManTest, FlashFromDataReachesEveryCameraUnchanged) {
  // ShowDuration is 0 on purpose: a zero must arrive as zero and not be replaced by a default.
  const json flash = {{"Color", {1, 0, 0, 0}}, {"Power", 0.8}, {"ShowDuration", 0},
                      {"VisibleDuration", 0.25}, {"HideDuration", 0.4}};
  json scene = Cameras({"CamA", "CamB"});
  // CamA alone gets the data, so matching values at CamB must have come with the request and not
  // from its own field.
  scene["objects"][0]["components"][0]["flashData"] = flash;
  ASSERT_TRUE(world.Load(scene));
  const auto* requester = world.Find("CamA")->GetComponent<CamHubProbe>();
  GlobalCamMan::Flash(requester->flashData);
  for (const char* name : {"CamA", "CamB"}) {
    const auto& flashes = world.Find(name)->GetComponent<CamHubProbe>()->flashes;
    ASSERT_EQ(flashes.size(), 1u) << name;
    const GlobalCamMan::FlashData& got = flashes[0];
    EXPECT_EQ(got.Color, (platform::Color{1, 0, 0, 0})) << name;
    EXPECT_FLOAT_EQ(got.Power, 0.8f) << name;
    EXPECT_EQ(got.ShowDuration, 0.0f) << "durations pass unchanged to " << name;
    EXPECT_FLOAT_EQ(got.VisibleDuration, 0.25f) << name;
    EXPECT_FLOAT_EQ(got.HideDuration, 0.4f) << name;
  }
  EXPECT_FALSE(world.Log().ContainsError(""));
}

}  // namespace
}  // namespace game_tests
