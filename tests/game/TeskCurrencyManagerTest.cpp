/*
 * Drives the currency manager and its bar through a loaded scene, one frame at a time. A test
 * calls Open, which builds the scene JSON, loads it and keeps pointers to the manager, the bar and
 * the number's text; it then calls the manager or the bar, steps time with Run and reads the
 * result. The stored value and the shown number are checked apart, because a payment or an
 * addition reaches the store at once while the bar may follow later or not at all. Stored values
 * outlive a scene, so the store has to be emptied before a load that expects the starting 100.
 */
#include "casualkit/TeskCurrencyManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/ui/UIElementGroup.h"
#include "support/TestWorld.h"

namespace {

using TeskCasualGameKit::PointToPointMotion;
using TeskCasualGameKit::TeskCurrencyBar;
using TeskCasualGameKit::TeskCurrencyManager;
using Animation = TeskCurrencyManager::CurrencyAnimation;
using nlohmann::json;

// One currency of 100 to start with, a bar, a popup and `icons` feed icons; a second currency in the settings has
// no references.
json Scene(int icons) {
  json canvas = json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform"},
       {"type": "TeskCurrencyBar", "numberTXT": "Canvas/Bar/Number", "icon": "Canvas/Bar/Icon"}], "children": [
      {"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text", "color": [1, 1, 1, 1]}]},
      {"name": "Icon", "components": [{"type": "RectTransform", "anchoredPosition": [300, 800]}]}]},
    {"name": "Popup", "components": [{"type": "UIElementGroup"}, {"type": "UIElement", "startVisible": false}]},
    {"name": "Spawn", "components": [{"type": "RectTransform", "anchoredPosition": [-300, -800]}]}]})");
  json pool = json::array();
  for (int i = 0; i < icons; ++i) {
    const std::string name = "Gem" + std::to_string(i);
    // Each icon's motion names its own element by path, and the same path goes into the pool, so
    // the name has to match in all three places.
    canvas["children"].push_back(
        {{"name", name},
         {"components",
          {{{"type", "RectTransform"}}, {{"type", "UIElement"}, {"startVisible", false}, {"showDuration", 0}},
           {{"type", "PointToPointMotion"}, {"myUIE", "Canvas/" + name}}}}});
    pool.push_back("Canvas/" + name);
  }
  json manager = {{"type", "TeskCurrencyManager"},
                  {"curencySettings",
                   {{"Currencies",
                     {{{"Name", "Gems"}, {"StartingValue", 100}, {"UnitValue", 10}, {"UnitsMaxCount", 10},
                       {"UnitTravelDuration", 0.5}, {"DurationBetweenUnits", 0.2}},
                      {{"Name", "Keys"}}}}}},
                  {"currencyReferences",
                   {{{"Bar", "Canvas/Bar"}, {"OutOfCurrencyUIEGOverride", "Canvas/Popup"}, {"AnimationIconsPool", pool}}}}};
  return {{"objects", {canvas, {{"name", "Manager"}, {"components", {manager}}}}}};
}

class TeskCurrencyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Store::DeleteAll(); }
  // The pointers belong to the scene loaded last, so a second call replaces them. A failed ASSERT
  // leaves this function but not the test that called it.
  void Open(int icons = 10) {
    // The growing number gives each load in a test its own file name.
    ASSERT_TRUE(world.Load(Scene(icons), "currency-" + std::to_string(++loads) + ".json"));
    manager = TeskCurrencyManager::Instance;
    ASSERT_EQ(manager, &world.Get<TeskCurrencyManager>("Manager"));
    bar = &world.Get<TeskCurrencyBar>("Canvas/Bar");
    number = &world.Get<platform::Text>("Canvas/Bar/Number");
  }
  std::string Shown() const { return number->text; }
  bool Gliding(int icon) { return world.Get<platform::UIElement>("Canvas/Gem" + std::to_string(icon)).IsVisible(); }
  // Runs `seconds` of frames, calling `each` after every one.
  void Run(float seconds, const std::function<void(float)>& each = {}) {
    const float start = platform::Time::time;
    // Time is a sum of float frame steps. Without the small slack, a sum that falls just short of
    // the end would run one frame more. The loop ends by the clock, so time has to be moving.
    while (platform::Time::time < start + seconds - 1e-4f) {
      world.Frames(1);
      if (each) each(platform::Time::time - start);
    }
  }

  testing_support::TestWorld world;
  TeskCurrencyManager* manager = nullptr;
  TeskCurrencyBar* bar = nullptr;
  platform::Text* number = nullptr;
  int loads = 0;
};

TEST_F(TeskCurrencyManagerTest, AFirstStartShowsTheStartingValueAndPaymentsChangeTheStoreFirst) {
  Open();
  EXPECT_EQ(Shown(), "100");
  EXPECT_EQ(manager->GetCurrencyValue(0), 100);
  EXPECT_TRUE(manager->CanPayCoins(0, 100));
  // Paying the whole balance is allowed: 100 of 100 leaves 0, and the bar shows it with no frame
  // run in between.
  EXPECT_TRUE(manager->ConsumeCurrency(0, 100));
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(platform::Store::GetInt("CURRENCY_0", -1), 0);
  EXPECT_EQ(Shown(), "0");
  EXPECT_FALSE(world.Get<platform::UIElementGroup>("Canvas/Popup").IsVisible());
  EXPECT_FALSE(manager->ConsumeCurrency(0, 1));
  EXPECT_EQ(manager->GetCurrencyValue(0), 0);
  EXPECT_TRUE(world.Get<platform::UIElementGroup>("Canvas/Popup").IsVisible()) << "the currency's popup";

  manager->AddCurrencyValue(0, 50, Animation::None);
  EXPECT_EQ(manager->GetCurrencyValue(0), 50);
  Run(1.5f);
  EXPECT_EQ(Shown(), "0") << "with no animation the bar keeps the old number";
  manager->UpdateCurrencyVisuals(0);
  EXPECT_EQ(Shown(), "50");
}

TEST_F(TeskCurrencyManagerTest, AFeedSendsOneIconPerUnitBegunApartAndTheBarCountsAsTheyArrive) {
  struct Case {
    int value;
    int icons;
  };
  // With a unit value of 10, 35 needs 3.5 units and is rounded up to 4 icons, 500 would need 50
  // and is cut to the most, 10, and 0 still sends one.
  for (const Case& c : {Case{35, 4}, Case{500, 10}, Case{0, 1}}) {
    SCOPED_TRACE(c.value);
    Open();
    const platform::Transform* spawn = &world.Find("Canvas/Spawn")->GetTransform();
    manager->AddCurrencyValue(0, c.value, Animation::FeedCurrencyUnits, 0.0f, spawn);
    EXPECT_EQ(manager->GetCurrencyValue(0), 100 + c.value) << "stored at once";
    // -1 marks an icon that has not been seen yet, so each entry keeps the first time its icon was
    // visible.
    std::vector<float> shownAt(10, -1.0f);
    std::string atPointSix;
    Run(0.6f + 0.2f * c.icons + 0.6f, [&](float now) {
      for (int i = 0; i < 10; ++i) {
        if (shownAt[static_cast<size_t>(i)] < 0.0f && Gliding(i)) shownAt[static_cast<size_t>(i)] = now;
      }
      // The window is 0.02 s wide and a frame about 0.017 s, so at least one frame falls into it.
      if (std::abs(now - 0.6f) < 0.01f) atPointSix = Shown();
    });
    for (int i = 0; i < 10; ++i) {
      // Icon 3 is due at 0.6 s. The tolerance of 0.04 s leaves room for a start that slips by up
      // to two frames.
      if (i < c.icons) EXPECT_NEAR(shownAt[static_cast<size_t>(i)], 0.2f * static_cast<float>(i), 0.04f) << "icon " << i;
      else EXPECT_LT(shownAt[static_cast<size_t>(i)], 0.0f) << "icon " << i << " stays home";
    }
    EXPECT_EQ(atPointSix, "100") << "the count waits for the first icon's travel";
    Run(0.5f);
    EXPECT_EQ(Shown(), std::to_string(100 + c.value));
    // Without this the next round would start from the saved 135 instead of the 100 its checks are
    // based on.
    platform::Store::DeleteAll();
  }
}

TEST_F(TeskCurrencyManagerTest, ACountDownFlashesRedAndGrowsThenEndsExactlyAtItsTarget) {
  Open();
  // Taken before the payment, since the count changes the colour while it runs.
  const platform::Color normal = number->color;
  ASSERT_TRUE(manager->ConsumeCurrency(0, 60, Animation::NumberIncrease));
  world.Frames(1);  // the animation's wait of no time lasts a frame, and so does the count's
  world.Frames(1);
  EXPECT_EQ(Shown(), "100") << "the first step shows where it starts";
  // Half a usual frame leaves the count between whole numbers: at 60 a second it has fallen by
  // 0.5, and 99.5 is shown as 99.
  world.Frames(1, 1.0f / 120.0f);
  EXPECT_EQ(Shown(), "99") << "the fraction is dropped towards zero";
  Run(0.45f);
  EXPECT_FLOAT_EQ(number->GetTransform().LocalScale().x, 1.2f);
  EXPECT_EQ(number->color, bar->animatingDecreaseTextColor);
  Run(0.7f);
  EXPECT_EQ(Shown(), "40");
  // Colour and scale are compared exactly, so the end of the count has to put the original values
  // back and not merely come close to them.
  EXPECT_EQ(number->color, normal);
  EXPECT_EQ(number->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TeskCurrencyManagerTest, IndexesOutsideTheCurrenciesAreLoggedAndChangeNothing) {
  Open();
  // Each entry pairs the method name expected in the log with a call. ConsumeCurrency is listed
  // under CanPayCoins, because a bad index is reported under that name. The amount of 0 would not
  // exceed any balance of 0 or more, so the refusal has to come from the index.
  const std::vector<std::pair<std::string, std::function<void(int)>>> operations = {
      {"GetCurrencyValue", [this](int i) { EXPECT_EQ(manager->GetCurrencyValue(i), -1); }},
      {"SetCurrencyValue", [this](int i) { manager->SetCurrencyValue(i, 5); }},
      {"AddCurrencyValue", [this](int i) { manager->AddCurrencyValue(i, 5); }},
      {"AddCurrencyValue", [this](int i) { manager->AddCurrencyValue(i, 5, Animation::FeedCurrencyUnits); }},
      {"CanPayCoins", [this](int i) { EXPECT_FALSE(manager->CanPayCoins(i, 0, true)); }},
      {"CanPayCoins", [this](int i) { EXPECT_FALSE(manager->ConsumeCurrency(i, 0)); }},
      {"UpdateCurrencyVisuals", [this](int i) { manager->UpdateCurrencyVisuals(i); }},
      {"ShowOutOfCurrencyPopup", [this](int i) { manager->ShowOutOfCurrencyPopup(i); }},
  };
  // 1 is in the settings but has no references.
  for (const int index : {-1, 1, 2, INT_MAX}) {
    for (const auto& [name, operation] : operations) {
      // Cleared before each call, so an error left by the one before cannot satisfy the check.
      world.Log().Clear();
      operation(index);
      EXPECT_TRUE(world.Log().ContainsError("TeskCurrencyManager." + name + ": no currency " + std::to_string(index)))
          << name << " " << index;
    }
  }
  // Gives an animation started by mistake the time to reach the bar.
  Run(1.0f);
  // Getting the odd default back shows that nothing was written for currency 1, although the
  // settings know it.
  EXPECT_EQ(platform::Store::GetInt("CURRENCY_1", -7), -7);
  EXPECT_EQ(manager->GetCurrencyValue(0), 100);
  EXPECT_EQ(Shown(), "100");
  EXPECT_FALSE(world.Get<platform::UIElementGroup>("Canvas/Popup").IsVisible());
}

TEST_F(TeskCurrencyManagerTest, FeedsOfAnyUnitValueSendBetweenOneAndTheMostIcons) {
  struct Case {
    float unitValue;
    int most;
    int value;
    int icons;
  };
  // A unit value of 0 gives the most icons instead of dividing, and a most of 0 still gives one.
  // INT_MAX / 0.001 is about 2.1e12, too large for an int, so the limit has to apply before the
  // conversion; INT_MIN / 1e9 is about -2.1 and is raised to 1.
  const Case cases[] = {{10, 10, 35, 4}, {10, 10, 500, 10}, {10, 10, 0, 1},     {0, 10, 35, 10},
                        {10, 0, 35, 1},  {10, 10, -20, 1},  {0.001f, 10, INT_MAX, 10}, {1e9f, 10, INT_MIN, 1}};
  for (const Case& c : cases) {
    TeskCurrencyManager::Currency currency;
    currency.UnitValue = c.unitValue;
    currency.UnitsMaxCount = c.most;
    EXPECT_EQ(TeskCurrencyManager::FeedUnits(currency, c.value), c.icons) << c.unitValue << " " << c.most << " " << c.value;
  }
}

TEST_F(TeskCurrencyManagerTest, APoolShorterThanTheFeedSendsWhatItHas) {
  Open(3);
  manager->AddCurrencyValue(0, 500, Animation::FeedCurrencyUnits, 0.0f, &world.Find("Canvas/Spawn")->GetTransform());
  // Icons start 0.2 s apart and travel for 0.5 s, so all three are out together from about 0.4 s
  // to 0.5 s; the largest count over the run catches that moment.
  int mostGliding = 0;
  Run(3.5f, [&](float) {
    int gliding = 0;
    for (int i = 0; i < 3; ++i) gliding += Gliding(i) ? 1 : 0;
    mostGliding = std::max(mostGliding, gliding);
  });
  EXPECT_EQ(mostGliding, 3);
  EXPECT_TRUE(world.Log().Contains("has 3 feed icons for a feed of 10"));
  // The whole 500 is counted, not just the share of the three icons that flew.
  EXPECT_EQ(Shown(), "600");
}

TEST_F(TeskCurrencyManagerTest, ANumberSetAtOnceEndsARunningCount) {
  Open();
  bar->SetNumber(200, true, 0.0f, 1.0f);
  Run(0.5f);
  // Makes sure the count is still under way; otherwise there would be nothing to interrupt.
  ASSERT_NE(Shown(), "200");
  bar->SetNumber(7);
  EXPECT_EQ(Shown(), "7");
  // Long enough for the old count to have reached 200 and overwritten the 7.
  Run(1.0f);
  EXPECT_EQ(Shown(), "7") << "the stopped count writes nothing more";
  EXPECT_EQ(number->GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(number->color, bar->normalTextColor);
}

TEST_F(TeskCurrencyManagerTest, ACountFromTextThatIsNoNumberStartsFromTheBarsLastNumber) {
  Open();
  // Writes to the text behind the bar's back, so the bar's own last number, 100, is what the count
  // can fall back on.
  number->SetText("lots");
  bar->SetNumber(140, true, 0.0f, 1.0f);
  world.Frames(2);
  EXPECT_EQ(Shown(), "100");
  EXPECT_TRUE(world.Log().Contains("\"lots\" is no whole number; counting from 100"));
  Run(1.1f);
  EXPECT_EQ(Shown(), "140");
}

TEST_F(TeskCurrencyManagerTest, TheInstanceGoesWithItsManager) {
  Open();
  platform::Destroy(world.Find("Manager"));
  // The check waits for a frame so that the destruction has taken effect.
  world.Frames(1);
  EXPECT_EQ(TeskCurrencyManager::Instance, nullptr);
}

}  // namespace
