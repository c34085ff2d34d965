/*
 * Runs small worlds frame by frame and checks the order of component callbacks, object lifetime,
 * lookups, messages, timers and transform arithmetic. Scenes come as JSON literals; Recorder
 * components write lines such as "A.Awake" to one shared journal, and Take empties it, so an
 * expectation sees just what happened since the previous Take. Some effects come inside the call
 * (waking, enabling), others only when a frame runs (Start, Update, destruction), which is why the
 * tests alternate calls, Frames and Take. The transform tests need no journal: each builds its own
 * world and compares positions, rotations and matrices.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "support/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

using namespace platform;
using core_tests::Journal;
using core_tests::Quiet;
using core_tests::Recorder;
using testing_support::TestWorld;

namespace {

// The extra keys are laid over the defaults at the top level only, so a "components" list in extra
// replaces the single Recorder instead of joining it. An object given its own Recorder with fields
// therefore still has one Recorder, not two.
nlohmann::json Node(const std::string& name, nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json node = {{"name", name}, {"components", {{{"type", "Recorder"}}}}};
  node.update(extra);
  return node;
}

// Swapping with a fresh vector hands over the lines and leaves the journal empty in one step, so
// no line can be seen by two expectations.
std::vector<std::string> Take() {
  std::vector<std::string> taken;
  taken.swap(Journal());
  return taken;
}

class ObjectModel : public ::testing::Test {
 protected:
  // The journal is reached through a free function and is not part of the fixture, so lines left
  // by an earlier test would otherwise show up in the first Take.
  void SetUp() override { Journal().clear(); }
  TestWorld world;
};

}  // namespace

TEST_F(ObjectModel, SceneLoadWakesEverythingBeforeEnablingThenStartsBeforeFirstUpdate) {
  // C is a child of A and B a second root, so the expected order A, C, B is depth first. The
  // journal also shows that the whole tree is awake before the first OnEnable, so an OnEnable may
  // rely on other objects having woken.
  ASSERT_TRUE(world.Load({{"objects", {Node("A", {{"children", {Node("C")}}}), Node("B")}}}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "C.Awake", "B.Awake", "A.OnEnable", "C.OnEnable",
                                               "B.OnEnable"}));
  // Start waits for the first frame, and all three Starts come before the first Update.
  world.Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "C.Start", "B.Start", "A.Update", "C.Update", "B.Update"}));
}

TEST_F(ObjectModel, InactiveObjectsWakeOnFirstActivationAndDeactivationDisables) {
  ASSERT_TRUE(world.Load({{"objects", {Node("A", {{"active", false}})}}}));
  Object* a = world.Find("A");
  // Loading an inactive object calls nothing on it, not even Awake; the first activation below
  // catches up on that inside SetActive itself.
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(a->ActiveInHierarchy());
  a->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  // This frame runs Start and the first Update. Their lines are thrown away so that the next Take
  // holds the effect of the deactivation alone.
  world.Frames(1);
  Take();
  a->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable"}));
  world.Frames(2);
  EXPECT_TRUE(Take().empty()) << "an inactive object gets no Update";
}

TEST_F(ObjectModel, DestroyHappensAtEndOfFrameAndRefsTestFalseAfter) {
  ASSERT_TRUE(world.Load({{"objects", {Node("A", {{"children", {Node("C")}}})}}}));
  Object* a = world.Find("A");
  Ref<Object> ref(a);
  // Taken on a component of the child, so that it shows the destruction of A reaching down the
  // tree as well as the references noticing it. The raw pointer a must not be used after the frame
  // that follows Destroy.
  Ref<Recorder> child(world.Find("A/C")->GetComponent<Recorder>());
  world.Frames(1);
  Take();
  Destroy(a);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  world.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
  // Taken once and searched several times, because a second Take would return nothing. Counting
  // single lines lets other callbacks of the same frame stand beside them.
  const auto journal = Take();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "C.OnDestroy"), 1);
  // A missing "A.OnDisable" fails here too: find would then give the end, whose index is greater
  // than that of any line.
  EXPECT_LT(std::find(journal.begin(), journal.end(), "A.OnDisable") - journal.begin(),
            std::find(journal.begin(), journal.end(), "A.OnDestroy") - journal.begin());
}

TEST_F(ObjectModel, DelayedDestroyWaitsGameTime) {
  ASSERT_TRUE(world.Load({{"objects", {Node("A")}}}));
  Ref<Object> a(world.Find("A"));
  // With 60 frames to the second, 0.5 s is 30 frames. The object is checked after 29 and after 31,
  // which leaves one frame of room on either side for rounding in the summed time.
  Destroy(a.Get(), 0.5f);
  world.Frames(29);
  EXPECT_TRUE(a);
  world.Frames(2);
  EXPECT_FALSE(a);
}

TEST_F(ObjectModel, InstantiateWakesInsideTheCallAndReaimsInnerReferences) {
  // The original refers to something outside itself (target), to a component of its own child
  // (peer) and to two transforms of its own tree (points), so one copy exercises both kinds of
  // reference.
  ASSERT_TRUE(world.Load({{"objects",
                           {Node("Outside"),
                            Node("T", {{"active", true},
                                       {"components", {{{"type", "Recorder"}, {"label", "tpl"}, {"target", "Outside"},
                                                        {"peer", "T/Inner"}, {"points", {"T/Inner", "T"}}}}},
                                       {"children", {Node("Inner")}}})}}}));
  Object* original = world.Find("T");
  // Drops the lines of the load, so that the next Take holds those of the copy alone.
  Take();
  // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation.
  Object* copy = Instantiate(*original, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  // No frame has run, so waking and enabling happened inside Instantiate. The copy carries the
  // plain name "T", with nothing added, and again the whole tree wakes before it is enabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"T.Awake", "Inner.Awake", "T.OnEnable", "Inner.OnEnable"}));
  auto* recorder = copy->GetComponent<Recorder>();
  EXPECT_EQ(recorder->label, "tpl");
  EXPECT_EQ(recorder->target.Get(), world.Find("Outside")) << "outside references stay";
  // Looked up below the copy: a peer still aimed at the original's Inner would be a different
  // pointer and fail.
  EXPECT_EQ(recorder->peer.Get(), copy->GetTransform().Find("Inner")->GetObject().GetComponent<Recorder>());
  ASSERT_EQ(recorder->points.size(), 2u);
  // The second entry named the root "T" itself, so it has to become the transform of the copy's
  // root.
  EXPECT_EQ(recorder->points[1].Get(), &copy->GetTransform());
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(recorder->OnCount.Count(), 0);
}

TEST_F(ObjectModel, ComponentsAddedAndRemovedAtRunTime) {
  // Written out instead of using Node, which would already put a Recorder on the object.
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "A"}}}}}));
  Object* a = world.Find("A");
  auto* recorder = a->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  // Asking for the base type finds a component of a derived type.
  EXPECT_EQ(a->GetComponent<Component>(), recorder);
  // Destroying a component takes only that component away, at the end of the frame; the object
  // lives on, and the lookup below still uses it.
  Destroy(recorder);
  world.Frames(1);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectModel, DisabledComponentGetsNoUpdateButStaysFindable) {
  ASSERT_TRUE(world.Load({{"objects", {Node("A")}}}));
  auto* recorder = world.Find("A")->GetComponent<Recorder>();
  // Gets Start and the first Update out of the way. If Start were repeated on re-enabling, it
  // would show up in the last expectation.
  world.Frames(1);
  Take();
  recorder->SetEnabled(false);
  world.Frames(1);
  // The line comes from SetEnabled; the frame that ran afterwards added nothing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable"}));
  recorder->SetEnabled(true);
  world.Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A.Update"})) << "Start runs once only";
}

TEST_F(ObjectModel, FindByTagAndTypeInTreeOrder) {
  ASSERT_TRUE(world.Load({{"objects",
                           {Node("A", {{"tag", "Enemy"}, {"children", {Node("C", {{"tag", "Enemy"}})}}}),
                            Node("B", {{"tag", "Enemy"}, {"active", false}})}}}));
  // A, C and the inactive B all carry the tag. A comes first in tree order, and B is left out of
  // the list below because it is inactive.
  EXPECT_EQ(FindWithTag("Enemy"), world.Find("A"));
  std::vector<Object*> enemies;
  FindObjectsWithTag("Enemy", enemies);
  EXPECT_EQ(enemies, (std::vector<Object*>{world.Find("A"), world.Find("A/C")}));
  std::vector<Recorder*> recorders;
  FindObjectsOfType(recorders);
  EXPECT_EQ(recorders.size(), 2u);
  // Emptied so that the next count holds whether the search appends to the vector or replaces its
  // content. The flag then brings in the Recorder of the inactive B, making 3 instead of 2.
  recorders.clear();
  FindObjectsOfType(recorders, true);
  EXPECT_EQ(recorders.size(), 3u);
  EXPECT_EQ(FindWithTag("Boss"), nullptr);
}

TEST_F(ObjectModel, SendMessageReachesEveryComponentAnsweringIt) {
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "A"}, {"components", {{{"type", "Recorder"}}, {{"type", "Quiet"}}}}}}}}));
  Object* a = world.Find("A");
  Take();
  SendMessage(*a, "Die");
  // Both components answer "Die": Recorder with a line in the journal, Quiet by raising its
  // counter, so each is checked in its own way.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Die"}));
  EXPECT_EQ(a->GetComponent<Quiet>()->pings, 1);
  SendMessage(*a, "Nothing");  // ignored
}

TEST_F(ObjectModel, InvokeRunsAfterGameTimeAndStandsStillAtTimeScaleZero) {
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "A"}, {"components", {{{"type", "Quiet"}}}}}}}}));
  auto* quiet = world.Find("A")->GetComponent<Quiet>();
  quiet->Invoke("Ping", 0.5f);
  // At scale zero the 60 frames add no game time, so the wait still has its full 0.5 s to go when
  // the scale returns to 1. Then 29 frames are too few and 31 are enough.
  Time::timeScale = 0.0f;
  world.Frames(60);
  EXPECT_EQ(quiet->pings, 0);
  Time::timeScale = 1.0f;
  world.Frames(29);
  EXPECT_EQ(quiet->pings, 0);
  world.Frames(2);
  EXPECT_EQ(quiet->pings, 1);
}

TEST_F(ObjectModel, FixedStepsFollowScaledTime) {
  ASSERT_TRUE(world.Load({{"objects", {Node("A")}}}));
  auto* recorder = world.Find("A")->GetComponent<Recorder>();
  world.Frames(60);
  // 60 frames are one second of game time, and 50 steps in it make a fixed step of 0.02 s. The
  // counter is a running total: scale 0 adds nothing, and scale 0.5 turns the last 60 frames into
  // half a second, adding 25 to reach 75.
  EXPECT_EQ(recorder->fixedSteps, 50);
  Time::timeScale = 0.0f;
  world.Frames(60);
  EXPECT_EQ(recorder->fixedSteps, 50);
  Time::timeScale = 0.5f;
  world.Frames(60);
  EXPECT_EQ(recorder->fixedSteps, 75);
}

TEST(Transform, ParentingKeepsWorldPlacementOrLocalValues) {
  TestWorld world;
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "P"}, {"position", {10, 0, 0}}, {"rotation", {0, 0, 90}}, {"scale", {2, 2, 2}}},
                            {{"name", "A"}, {"position", {1, 1, 0}}},
                            {{"name", "B"}, {"position", {1, 1, 0}}}}}}));
  Transform& parent = world.Find("P")->GetTransform();
  Transform& a = world.Find("A")->GetTransform();
  Transform& b = world.Find("B")->GetTransform();
  // Keeping the world placement means solving for new local values: (1, 1) less the parent's (10,
  // 0) is (-9, 1), turned back a quarter gives (1, 9), divided by the scale 2 gives (0.5, 4.5).
  // Reading the position goes the same way forward, hence the tolerance.
  a.SetParent(&parent, true);
  const glm::vec3 kept = a.Position();
  EXPECT_NEAR(kept.x, 1, 1e-4);
  EXPECT_NEAR(kept.y, 1, 1e-4);
  b.SetParent(&parent, false);
  EXPECT_EQ(b.LocalPosition(), glm::vec3(1, 1, 0));
  const glm::vec3 moved = b.Position();  // (1,1) scaled by 2, turned a quarter about z, offset by 10
  EXPECT_NEAR(moved.x, 8, 1e-4);
  EXPECT_NEAR(moved.y, 2, 1e-4);
  EXPECT_EQ(parent.ChildCount(), 2);
  EXPECT_EQ(world.Find("P/B"), &b.GetObject());
}

TEST(Transform, WorldPlacementFollowsEveryAncestorAfterBeingRead) {
  TestWorld world;
  const nlohmann::json child = {{"name", "C"}, {"position", {1, 0, 0}}};
  const nlohmann::json parent = {{"name", "P"}, {"children", {child}}};
  ASSERT_TRUE(world.Load(
      {{"objects", {{{"name", "G"}, {"children", {parent}}}, {{"name", "Other"}, {"position", {0, 5, 0}}}}}}));
  Transform& grandparent = world.Find("G")->GetTransform();
  Transform& grandchild = world.Find("G/P/C")->GetTransform();
  // Read before anything moves, so that a cached matrix exists and has to be refreshed by the
  // changes below.
  EXPECT_EQ(grandchild.Position(), glm::vec3(1, 0, 0));
  grandparent.SetPosition({10, 0, 0});
  EXPECT_EQ(grandchild.Position(), glm::vec3(11, 0, 0));
  // glm stores matrices by column; column 3 holds the translation.
  EXPECT_EQ(glm::vec3(grandchild.LocalToWorldMatrix()[3]), glm::vec3(11, 0, 0));
  // With false, P keeps its local values, here none, so C lands at Other's (0, 5, 0) plus its own
  // (1, 0, 0).
  world.Find("G/P")->GetTransform().SetParent(&world.Find("Other")->GetTransform(), false);
  EXPECT_EQ(grandchild.Position(), glm::vec3(1, 5, 0));
  // G is no longer an ancestor, so moving it must leave the grandchild alone.
  grandparent.SetPosition({20, 0, 0});
  EXPECT_EQ(grandchild.Position(), glm::vec3(1, 5, 0));
}

// The inverse world matrix a child is placed through is cached too; a parent or grandparent moved after a frame
// places the child by its new placement on the next.
TEST(Transform, ChildPlacedInWorldFollowsAMovedAncestor) {
  TestWorld world;
  const nlohmann::json parent = {{"name", "P"}, {"position", {10, 0, 0}}, {"children", {{{"name", "C"}}}}};
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "G"}, {"children", {parent}}}}}}));
  Transform& grandparent = world.Find("G")->GetTransform();
  Transform& parentTransform = world.Find("G/P")->GetTransform();
  Transform& child = world.Find("G/P/C")->GetTransform();
  // Runs a frame first, so that the ancestor was moved before it and the child is placed after it,
  // then returns the local position that came out of the world position.
  const auto placeAndRead = [&](glm::vec3 position) {
    world.Frames(1);
    child.SetPosition(position);
    return child.LocalPosition();
  };
  EXPECT_EQ(placeAndRead({12, 0, 0}), glm::vec3(2, 0, 0));
  parentTransform.SetPosition({20, 0, 0});
  EXPECT_EQ(placeAndRead({22, 0, 0}), glm::vec3(2, 0, 0));
  grandparent.SetPosition({0, 5, 0});
  EXPECT_EQ(placeAndRead({22, 5, 0}), glm::vec3(2, 0, 0));
  // Scaling G by 2 carries the parent from (20, 5, 0) to (40, 5, 0), as its local offset of 20
  // doubles. The child at x = 44 is 4 away in world units, which is 2 in local ones.
  grandparent.SetLocalScale(glm::vec3(2.0f));
  EXPECT_EQ(placeAndRead({44, 5, 0}), glm::vec3(2, 0, 0));
}

// Setting both at once is one change with the values of setting each in turn; the world matrix, read after the
// first frame and cached, follows it on the next, for the object and the children below it.
TEST(Transform, PositionAndRotationSetTogetherMatchSettingEachInTurn) {
  TestWorld world;
  const nlohmann::json child = {{"name", "C"}, {"position", {0, 1, 0}}, {"scale", {1, 3, 1}}};
  const nlohmann::json moved = {{"name", "M"}, {"children", {child}}};
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "P"}, {"position", {10, 0, 0}}, {"rotation", {0, 0, 90}}, {"scale", {2, 2, 2}},
                             {"children", {moved, {{"name", "Twin"}}}}}}}}));
  // M and Twin start with the same local values under the same turned and scaled parent, so a
  // difference between them at the end can only come from the way they were set.
  Transform& together = world.Find("P/M")->GetTransform();
  Transform& inTurn = world.Find("P/Twin")->GetTransform();
  const Transform& below = world.Find("P/M/C")->GetTransform();
  world.Frames(1);
  const glm::mat4 before = below.LocalToWorldMatrix();
  // Taken after the frame and before the change, so that the comparison below shows the version
  // moved because of the call.
  const uint64_t version = together.Version();

  const glm::vec3 position(4, 5, 6);
  const glm::quat rotation = Transform::EulerToQuat({10, 20, 30});
  together.SetPositionAndRotation(position, rotation);
  inTurn.SetPosition(position);
  inTurn.SetRotation(rotation);
  EXPECT_NE(together.Version(), version);
  EXPECT_EQ(together.LocalPosition(), inTurn.LocalPosition());
  EXPECT_EQ(together.LocalRotation(), inTurn.LocalRotation());
  world.Frames(1);
  // Translation times rotation times scale is the order a local matrix is built in. The comparison
  // below is exact, so the same factors in another order, or a stale parent matrix, would fail.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), below.LocalPosition()) *
                          glm::mat4_cast(below.LocalRotation()) * glm::scale(glm::mat4(1.0f), below.LocalScale());
  EXPECT_NE(below.LocalToWorldMatrix(), before);
  EXPECT_EQ(below.LocalToWorldMatrix(), together.LocalToWorldMatrix() * local);
  EXPECT_EQ(together.LocalToWorldMatrix(), inTurn.LocalToWorldMatrix());
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  // Angles are in degrees. Negative ones come back with 360 added, as -90 does as 270, and a full
  // turn comes back as 0.
  const Case cases[] = {{{0, 0, -90}, {0, 0, 270}}, {{30, 45, 60}, {30, 45, 60}}, {{0, -10, 0}, {0, 350, 0}},
                        {{0, 0, 360}, {0, 0, 0}}};
  for (const Case& c : cases) {
    const glm::vec3 read = Transform::QuatToEuler(Transform::EulerToQuat(c.set));
    // The tolerance does not wrap around: a read of 359.9999 where 0 is expected would fail.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(read[i], c.read[i], 1e-3) << "axis " << i << " of case " << c.set.z;
  }
}
