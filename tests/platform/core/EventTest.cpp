/*
 * Exercises adding, removing and raising events with member functions, lambdas and receivers that
 * can be destroyed. A raise works through the listeners as they stood when it began, so changes
 * made by a listener show up in the next one. The tests record what was heard and compare the
 * exact order, which makes a skipped or doubled call visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Other stores the negated value so that the record shows which of the two methods was called.
struct Listener {
  void Take(int value) { received.push_back(value); }
  void Other(int value) { received.push_back(-value); }
  std::vector<int> received;
};

class Counter : public core_tests::Quiet {};

}  // namespace

TEST(Event, RemovalByANewlyMadePairRemovesTheEarlierListener) {
  Event<int> event;
  Listener a;
  Listener b;
  event.Add(&a, &Listener::Take);
  event.Add(&a, &Listener::Other);
  event.Add(&b, &Listener::Take);
  // Must match both the object and the method: the other method on a and the same method on b stay
  // registered.
  event.Remove(&a, &Listener::Take);
  event.Invoke(3);
  EXPECT_EQ(a.received, (std::vector<int>{-3}));
  EXPECT_EQ(b.received, (std::vector<int>{3}));
}

TEST(Event, LambdasByIdAndChangesDuringARaiseApplyNextTime) {
  Event<int> event;
  std::vector<int> seen;
  int second = 0;
  const int first = event.Add([&](int v) {
    seen.push_back(v);
    // Added while the event is being raised, so the value 1 doesn't reach it; otherwise 10 would
    // be recorded as well.
    second = event.Add([&](int w) { seen.push_back(w * 10); });
  });
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  // Without this removal the next raise would add yet another listener and overwrite the id in
  // second.
  event.Remove(first);
  event.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 20}));
  event.Remove(second);
  event.Invoke(3);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Event, ReceiversThatAreGoneAreSkipped) {
  TestWorld world;
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "A"}, {"components", {{{"type", "Quiet"}}}}}}}}));
  auto* quiet = world.Find("A")->GetComponent<core_tests::Quiet>();
  Event<> event;
  event.Add(quiet, &core_tests::Quiet::Ping);
  // The lambda has no object of its own, so it is given the component's life to be skipped along
  // with it.
  event.Add([] {}, quiet->Life());
  event.Invoke();
  EXPECT_EQ(quiet->pings, 1);
  Destroy(&quiet->GetObject());
  world.Frames(1);
  event.Invoke();  // must not touch the destroyed component
  // Both listeners are skipped when raised but still counted.
  EXPECT_EQ(event.Count(), 2);
}

TEST(Event, NamedEventsAreFoundThroughTheTypeTable) {
  TestWorld world;
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "A"}, {"components", {{{"type", "Recorder"}}}}}}}}));
  auto* recorder = world.Find("A")->GetComponent<core_tests::Recorder>();
  const EventInfo* info = recorder->Type().FindEvent("OnCount");
  ASSERT_NE(info, nullptr);
  // The getter's result is cast without a check, so the argument types have to be compared first.
  ASSERT_EQ(info->signature, std::type_index(typeid(Event<int>)));
  auto* event = static_cast<Event<int>*>(info->get(*recorder));
  int got = 0;
  event->Add([&](int v) { got = v; });
  recorder->OnCount.Invoke(7);
  EXPECT_EQ(got, 7);
}

// Snapshots are kept per raise depth, not per event: a raise inside a raise walks its own, and an event its listener
// destroys finishes the raise under way.
TEST(Event, RaisesInsideRaisesAndEventsGoneMidRaiseWalkTheirOwnSnapshot) {
  std::vector<std::string> heard;
  Event<int> outer;
  Event<int> inner;
  inner.Add([&](int v) { heard.push_back("inner " + std::to_string(v)); });
  outer.Add([&](int v) {
    heard.push_back("outer " + std::to_string(v));
    if (v > 0) inner.Invoke(v * 10);
    // Raises 0 from within the raise of 2, which stops there because 0 passes neither condition.
    // The nested raise finishes with "last 0" before the outer one goes on to "last 2".
    if (v > 1) outer.Invoke(v - 2);
  });
  outer.Add([&](int v) { heard.push_back("last " + std::to_string(v)); });
  outer.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"outer 2", "inner 20", "outer 0", "last 0", "last 2"}));

  heard.clear();
  auto* doomed = new Event<>();
  doomed->Add([&] {
    heard.push_back("first");
    // The event is gone from here on, yet the second listener must still be called from the
    // raise's own snapshot.
    delete doomed;
  });
  doomed->Add([&] { heard.push_back("second"); });
  doomed->Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}
