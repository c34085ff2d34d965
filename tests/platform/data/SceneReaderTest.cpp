#include <gtest/gtest.h>

#include <fstream>

#include "support/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/data/ActionList.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneReader.h"
#include "platform/data/Template.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// A temporary assets folder with template and resource files.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(world.TempDir());
    TemplateLibrary::Clear();
    std::filesystem::create_directories(world.TempDir() / "templates");
    std::filesystem::create_directories(world.TempDir() / "resources" / "Skins");
    WriteFile("templates/Enemy.json",
              R"({"name": "Enemy", "tag": "Enemy", "components": [{"type": "Recorder", "label": "grunt", "peer": "Enemy/Head"}],
                  "children": [{"name": "Head", "components": [{"type": "Recorder"}]}]})");
    WriteFile("resources/Skins/Blue.json", R"({"name": "Blue"})");
    WriteFile("secret.json", R"({"name": "Secret"})");
  }
  void TearDown() override {
    Assets::SetRoot(PATHBLAST_ASSETS_DIR);
    TemplateLibrary::Clear();
  }
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(world.TempDir() / name) << text; }
  std::unique_ptr<Scene> Build(const std::string& text) {
    return SceneReader::LoadFromJson(nlohmann::json::parse(text), "level.json", 3);
  }
  TestWorld world;
};

}  // namespace

TEST_F(Loader, RefusesBadInputNamingFileAndPointer) {
  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": "fast"}]}]})",
       "level.json: /objects/0/components/0/speed: expected a number, found string \"fast\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nonsense"}]}]})",
       "level.json: /objects/0/components/0/type: unknown component type \"Nonsense\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
       "level.json: /objects/0/components/0/colour: unknown field \"colour\" of Recorder"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "Nowhere/Thing"}]}]})",
       "level.json: /objects/0/components/0/target: the path \"Nowhere/Thing\" names no object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}]})",
       "the object \"B\" has no component Recorder"},
      {R"({"objects": [{"template": "Missing"}]})", "/objects/0/template: template"},
      {R"({"objects": [{"template": "../secret"}]})", "/objects/0/template: \"../secret\" is not a name inside"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: layer 40 is outside 0-31"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position: expected an array of 3 numbers"},
      {R"({"objects": [{"name": "A", "colour": 2}]})", "/objects/0/colour: unknown object key"},
      {R"({"objects": 3})", "expected a scene object with an \"objects\" array"},
  };
  for (const Case& c : cases) {
    world.Log().Clear();
    EXPECT_EQ(Build(c.scene), nullptr) << c.scene;
    EXPECT_TRUE(world.Log().ContainsError(c.message)) << c.scene << "\n  wanted: " << c.message << "\n  got: "
                                                      << (world.Log().Lines().empty() ? "" : world.Log().Lines()[0].text);
  }
}

TEST_F(Loader, MalformedJsonFileIsReported) {
  WriteFile("bad.json", R"({"objects": [ {"name": "A",, }])");
  EXPECT_EQ(SceneReader::Load((world.TempDir() / "bad.json").string(), 0), nullptr);
  EXPECT_TRUE(world.Log().ContainsError("bad.json: malformed JSON"));
}

TEST_F(Loader, TemplateInstancesTakeOverridesAndKeepInnerReferences) {
  auto scene = Build(R"({"objects": [
      {"name": "Target"},
      {"template": "Enemy", "name": "Left", "position": [-2, 0, 0],
       "components": [{"type": "Recorder", "count": 9, "target": "Target"}]}]})");
  ASSERT_NE(scene, nullptr);
  Object& left = *scene->Roots()[1];
  EXPECT_EQ(left.Name(), "Left");
  EXPECT_EQ(left.Tag(), "Enemy");
  auto* recorder = left.GetComponent<core_tests::Recorder>();
  EXPECT_EQ(left.Components().size(), 1u) << "an override sets fields, it adds no component";
  EXPECT_EQ(recorder->label, "grunt");
  EXPECT_EQ(recorder->count, 9);
  EXPECT_EQ(recorder->target.Get(), scene->Roots()[0].get());
  EXPECT_EQ(recorder->peer.Get(), left.GetTransform().Find("Head")->GetObject().GetComponent<core_tests::Recorder>());
  EXPECT_EQ(left.GetTransform().LocalPosition(), glm::vec3(-2, 0, 0));

  auto plain = Build(R"({"objects": [{"name": "Twice", "components": [{"type": "Recorder", "count": 1},
      {"type": "Recorder", "count": 2}]}, {"template": "Enemy", "components": [{"type": "Recorder", "count": 5},
      {"type": "Recorder", "count": 6}]}]})");
  ASSERT_NE(plain, nullptr);
  std::vector<core_tests::Recorder*> twice;
  plain->Roots()[0]->GetComponents(twice);
  ASSERT_EQ(twice.size(), 2u) << "a plain object keeps every entry";
  EXPECT_EQ(twice[1]->count, 2);
  std::vector<core_tests::Recorder*> extended;
  plain->Roots()[1]->GetComponents(extended);
  ASSERT_EQ(extended.size(), 2u) << "the template's own is set, the second entry adds one";
  EXPECT_EQ(extended[0]->count, 5);
  EXPECT_EQ(extended[1]->count, 6);
}

TEST_F(Loader, ResourcesStayInsideTheirFolder) {
  EXPECT_NE(Resources::Load("Skins/Blue"), nullptr);
  for (const char* name : {"../secret", "/etc/passwd", "Skins/../../secret", "Skins\\Blue", "", "Skins//Blue"}) {
    world.Log().Clear();
    EXPECT_EQ(Resources::Load(name), nullptr) << name;
    EXPECT_TRUE(world.Log().ContainsError("Resources.Load")) << name;
  }
}

TEST_F(Loader, ColoursReadFromHexOrArrays) {
  struct ColourHolder {
    Color colour;
    static void Describe(RecordBuilder<ColourHolder>& r) { r.Field("colour", &ColourHolder::colour); }
  };
  LoadContext ctx("colours.json");
  ColourHolder holder;
  Serializer<ColourHolder>::Read(holder, nlohmann::json::parse(R"({"colour": "#ff800040"})"), ctx, "");
  EXPECT_NEAR(holder.colour.g, 128.0f / 255.0f, 1e-6);
  EXPECT_NEAR(holder.colour.a, 64.0f / 255.0f, 1e-6);
  Serializer<ColourHolder>::Read(holder, nlohmann::json::parse(R"({"colour": [0.5, 0.25, 1]})"), ctx, "");
  EXPECT_EQ(holder.colour, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
  Serializer<ColourHolder>::Read(holder, nlohmann::json::parse(R"({"colour": "red"})"), ctx, "");
  EXPECT_TRUE(ctx.Failed());
}

namespace {

class Clicker : public Component {
  PLATFORM_TYPE(Clicker)
 public:
  static void Describe(TypeBuilder<Clicker>& t) { t.Field("onClick", &Clicker::onClick); }
  ActionList onClick;
};
PLATFORM_REGISTER(Clicker)

}  // namespace

TEST_F(Loader, BoundOperationsCallByNameAndFollowCopies) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Panel", "components": [{"type": "Quiet"}, {"type": "Clicker",
        "onClick": [{"target": "Panel", "method": "Ping"}, {"target": "Panel", "component": "Quiet", "method": "Die"}]}]}]})")));
  Object* panel = world.Find("Panel");
  panel->GetComponent<Clicker>()->onClick.Invoke();
  EXPECT_EQ(panel->GetComponent<core_tests::Quiet>()->pings, 2);
  Object* copy = Instantiate(*panel);
  copy->GetComponent<Clicker>()->onClick.Invoke();
  EXPECT_EQ(copy->GetComponent<core_tests::Quiet>()->pings, 2);
  EXPECT_EQ(panel->GetComponent<core_tests::Quiet>()->pings, 2) << "the copy's button drives the copy";

  EXPECT_EQ(Build(R"({"objects": [{"name": "P", "components": [{"type": "Clicker",
      "onClick": [{"target": "P", "method": "Explode"}]}]}]})"), nullptr);
  EXPECT_TRUE(world.Log().ContainsError("/objects/0/components/0/onClick/0/method: no component of \"P\" has the operation \"Explode\""));
}
