/*
 * Tests a record that finds an event by object, component and event name and relays its raises to
 * a callback. Initialize resolves the names and takes the callback, and nothing is relayed until
 * StartListening; StopListening pauses the relay and it can be resumed. A name that cannot be
 * resolved is logged and leaves the record inert. The last test covers a flag that reads true once
 * after being set.
 */
#include "utilities/ListenToEvent.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"
#include "utilities/TriggerBool.h"

namespace TeskUtilities {
namespace {

class ListenToEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Go", "components": [{"type": "Button"}]},
      {"name": "Bare"}]})")));
    button = &world.Get<platform::Button>("Go");
  }
  // Fills in the names only. Initialize is left to the test, since resolving them is where the
  // errors arise.
  ListenToEvent Named(const std::string& object, const std::string& component, const std::string& event) {
    ListenToEvent listen;
    listen.GO = world.Find(object);
    listen.ComponentName = component;
    listen.EventName = event;
    return listen;
  }

  testing_support::TestWorld world;
  platform::Button* button = nullptr;
  int relayed = 0;
};

TEST_F(ListenToEventTest, EveryRaiseOfTheNamedEventIsRelayedOnceWhileListening) {
  ListenToEvent listen = Named("Go", "Button", "OnClick");
  listen.Initialize([this] { ++relayed; });
  button->OnClick.Invoke();
  EXPECT_EQ(relayed, 0) << "not listening yet";
  listen.StartListening();
  // The second call must not subscribe again, or one click would count twice.
  listen.StartListening();
  button->OnClick.Invoke();
  EXPECT_EQ(relayed, 1) << "listening twice still relays once";
  listen.StopListening();
  button->OnClick.Invoke();
  EXPECT_EQ(relayed, 1);
  listen.StartListening();
  button->OnClick.Invoke();
  EXPECT_EQ(relayed, 2);
}

TEST_F(ListenToEventTest, ANamedEventThatCannotBeFoundIsLoggedAndTheRecordStaysInert) {
  struct Case {
    std::string object, component, event, line;
  };
  // Each row fails for a different reason. Go has no Joystick either, yet the arguments are what
  // is reported, so the event's signature is checked before the object is searched for the
  // component.
  const Case cases[] = {
      {"Bare", "Button", "OnClick", "\"Bare\" has no Button"},
      {"Go", "Buton", "OnClick", "no component type is called \"Buton\""},
      {"Go", "Button", "OnPress", "the type has no such event"},
      {"Go", "Joystick", "OnValueChange", "the event takes arguments"},
      {"", "Button", "OnClick", "no object is set"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged by an earlier case could satisfy the check.
    world.Log().Clear();
    ListenToEvent listen = Named(c.object, c.component, c.event);
    listen.Initialize([this] { ++relayed; });
    // Starting after a failed Initialize must do nothing, as the click below confirms.
    listen.StartListening();
    EXPECT_TRUE(world.Log().ContainsError(c.line)) << c.line;
    EXPECT_FALSE(listen.IsListening()) << c.line;
    button->OnClick.Invoke();
  }
  EXPECT_EQ(relayed, 0);
}

TEST_F(ListenToEventTest, NeitherSideOutlivingTheOtherBreaksTheRelay) {
  {
    // The record goes out of scope while still listening, so its destruction has to end the
    // subscription; otherwise the button would keep calling the callback.
    ListenToEvent listen = Named("Go", "Button", "OnClick");
    listen.Initialize([this] { ++relayed; });
    listen.StartListening();
  }
  button->OnClick.Invoke();
  EXPECT_EQ(relayed, 0) << "a record gone stops relaying";

  ListenToEvent listen = Named("Go", "Button", "OnClick");
  listen.Initialize([this] { ++relayed; });
  listen.StartListening();
  // From here on the fixture's button pointer must not be used.
  platform::Destroy(world.Find("Go"));
  world.Frames(1);
  listen.StopListening();  // the button is gone: nothing to leave, nothing touched
  EXPECT_FALSE(listen.IsListening());
}

TEST(TriggerBoolTest, ReadsTrueOnceAfterItIsSet) {
  TriggerBool flag;
  EXPECT_FALSE(flag.Trigger());
  flag.Trigger(true);
  // Setting twice still yields a single true: the flag holds a state, not a count.
  flag.Trigger(true);
  EXPECT_TRUE(flag.Trigger());
  EXPECT_FALSE(flag.Trigger());
  flag.Trigger(true);
  // Setting false withdraws a true that has not been read yet.
  flag.Trigger(false);
  EXPECT_FALSE(flag.Trigger());
}

}  // namespace
}  // namespace TeskUtilities
