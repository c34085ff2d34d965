/*
 * Checks how JSON becomes scenes: components and their fields, templates with overrides,
 * references between objects, included data files and bound operations. Each test gets a temporary
 * assets folder, writes the files it needs there, and builds a scene from text or from a file. Bad
 * input must give no scene and an error naming the file and the JSON pointer, so many tests are
 * tables of input and expected message. The assets root and the template library are shared by the
 * process, so the fixture sets them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "support/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/data/ActionList.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/LoadContext.h"
#include "platform/data/SceneReader.h"
#include "platform/data/Template.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// A temporary assets folder with template and resource files.
class Loader : public ::testing::Test {
 protected:
  // The root must point at the temporary folder before anything is loaded. The library is emptied
  // because tests write different templates into folders of their own, and one loaded earlier must
  // not answer for them.
  void SetUp() override {
    Assets::SetRoot(world.TempDir());
    TemplateLibrary::Clear();
    std::filesystem::create_directories(world.TempDir() / "templates");
    std::filesystem::create_directories(world.TempDir() / "resources" / "Skins");
    // The peer path starts with the template's own name, so it has to be resolved inside the
    // instance even when the scene gives that instance another name.
    WriteFile("templates/Enemy.json",
              R"({"name": "Enemy", "tag": "Enemy", "components": [{"type": "Recorder", "label": "grunt", "peer": "Enemy/Head"}],
                  "children": [{"name": "Head", "components": [{"type": "Recorder"}]}]})");
    WriteFile("resources/Skins/Blue.json", R"({"name": "Blue"})");
    // Lies inside the assets root but outside templates and resources. It really exists, so a
    // request for \"../secret\" has to be refused for its name and not because the file is
    // missing.
    WriteFile("secret.json", R"({"name": "Secret"})");
  }
  void TearDown() override {
    Assets::SetRoot(PATHBLAST_ASSETS_DIR);
    TemplateLibrary::Clear();
  }
  // The stream is a temporary, so the file is flushed and closed before the statement ends and can
  // be loaded at once. Folders are not created here; they have to exist already.
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(world.TempDir() / name) << text; }
  // The text is parsed here, so malformed JSON would throw in the test and not reach the reader.
  // Tests of broken syntax write files and call SceneReader::Load instead.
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
  // Several numbers are chosen to catch narrowing. 4294967304 is 2^32 + 8, which cut to 32 bits
  // would pass as layer 8, Player. 1e39 fits a double but not a float, whose limit is about
  // 3.4e38. The count of -1 is given as an override, so ranges have to hold there as well.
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
      {R"({"objects": [{"name": "A", "layer": 40}]})",
       "/objects/0/layer: expected a layer name (Default (0), CameraBounds (2), Player (8), Projectile (9), Enemy "
       "(10), FreedDebris (16)) or a number 0-31, found number 40"},
      {R"({"objects": [{"name": "A", "layer": 1e10}]})", "/objects/0/layer: expected a layer name"},
      {R"({"objects": [{"name": "A", "layer": 4294967304}]})", "/objects/0/layer: expected a layer name"},
      {R"({"objects": [{"name": "A", "layer": "Front"}]})", "/objects/0/layer: expected a layer name"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 2.5}]}]})",
       "/objects/0/components/0/count: expected an integer, found number 2.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e39}]}]})",
       "/objects/0/components/0/speed: expected a number within the float range, found number 1e+39"},
      {R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})", "/objects/0/position/1: expected a number within"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "mood": 77}]}]})",
       "/objects/0/components/0/mood: expected one of \"Calm\", \"Angry\" (or 0-1), found number 77"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "mood": -3}]}]})",
       "/objects/0/components/0/mood: expected one of"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "mood": "Furious"}]}]})",
       "/objects/0/components/0/mood: expected one of \"Calm\", \"Angry\" (or 0-1), found string \"Furious\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 5000}]}]})",
       "/objects/0/components/0/count: expected values from 0 to 1000, found number 5000"},
      {R"({"objects": [{"template": "Enemy", "components": [{"type": "Recorder", "count": -1}]}]})",
       "/objects/0/components/0/count: expected values from 0 to 1000, found number -1"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position: expected an array of 3 numbers"},
      {R"({"objects": [{"name": "A", "colour": 2}]})", "/objects/0/colour: unknown object key"},
      {R"({"objects": 3})", "expected a scene object with an \"objects\" array"},
  };
  for (const Case& c : cases) {
    // Without this, an error left by an earlier case could satisfy a later one.
    world.Log().Clear();
    EXPECT_EQ(Build(c.scene), nullptr) << c.scene;
    EXPECT_TRUE(world.Log().ContainsError(c.message)) << c.scene << "\n  wanted: " << c.message << "\n  got: "
                                                      << (world.Log().Lines().empty() ? "" : world.Log().Lines()[0].text);
  }
}

TEST_F(Loader, RangesAreStatedInTheTypesDescription) {
  const FieldInfo* count = core_tests::Recorder::StaticType().FindField("count");
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(count->range.has_value());
  // The range's text is the wording used in error messages and in the description below, so
  // changing it changes what users read in both places.
  EXPECT_EQ(count->range->Text(), "from 0 to 1000");
  EXPECT_FALSE(core_tests::Recorder::StaticType().FindField("label")->range.has_value());
  // A range open at the top has wording of its own and does not mention an upper end.
  EXPECT_EQ(FieldRange::AtLeast(0.5).Text(), "of at least 0.5");
  const std::string description = core_tests::Recorder::StaticType().Description();
  EXPECT_NE(description.find("  count: an integer, from 0 to 1000; default"), std::string::npos) << description;
  EXPECT_NE(description.find("  speed: a number in m/s; default"), std::string::npos) << description;
}

TEST_F(Loader, EnumerationsAreReadByNameOrNumber) {
  auto scene = Build(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "mood": "Angry"}]},
      {"name": "B", "components": [{"type": "Recorder", "mood": 1}]}]})");
  ASSERT_NE(scene, nullptr);
  for (const auto& root : scene->Roots()) {
    // Angry is the second name, so the number 1 stands for it: numbers count the names from 0.
    EXPECT_EQ(root->GetComponent<core_tests::Recorder>()->mood, core_tests::Recorder::Mood::Angry) << root->Name();
  }
}

// A small file can name a template many times over: what counts is the objects it builds, theirs included.
TEST_F(Loader, AFileThatBuildsTooManyObjectsIsRefusedAtTheObjectPastTheLimit) {
  nlohmann::json crowd = {{"name", "Crowd"}, {"children", nlohmann::json::array()}};
  // With its root, each Crowd is 100 objects.
  for (int i = 0; i < 99; ++i) crowd["children"].push_back({{"name", "C" + std::to_string(i)}});
  WriteFile("templates/Crowd.json", crowd.dump());
  // kMaxObjects has to be a multiple of 100. Otherwise the copies would stay below the limit, and
  // the single object added later would not cross it.
  const size_t copies = LoadContext::kMaxObjects / 100;
  nlohmann::json scene = {{"objects", nlohmann::json::array()}};
  for (size_t i = 0; i < copies; ++i) scene["objects"].push_back({{"template", "Crowd"}});
  EXPECT_NE(Build(scene.dump()), nullptr) << "exactly the limit";
  // The entries before it have indices 0 to copies - 1, so this one's index is copies, which is
  // the place the error must name.
  scene["objects"].push_back({{"name", "OneMore"}});
  world.Log().Clear();
  EXPECT_EQ(Build(scene.dump()), nullptr);
  EXPECT_TRUE(world.Log().ContainsError("level.json: /objects/" + std::to_string(copies) + ": the file builds more than " +
                                        std::to_string(LoadContext::kMaxObjects) + " objects"));
  // The load has to stop complaining after the first object too many.
  EXPECT_EQ(world.Log().Count("builds more than"), 1);
}

// Whatever the file holds, the load is refused with a line naming it; a scene never sees a broken template.
TEST_F(Loader, FilesThatDoNotParseAreRefusedNamingTheFile) {
  // The brackets are balanced, so depth is the only thing wrong with the files that hold them.
  const std::string deep = std::string(55000, '[') + std::string(55000, ']');
  WriteFile("bad.json", R"({"objects": [ {"name": "A",, }])");
  // 1e309 is beyond even a double, so the parser itself refuses it. The 1e39 used in the table of
  // bad input does parse and is refused later, when it is read as a float.
  WriteFile("huge.json", R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})");
  WriteFile("deep.json", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": )" + deep + "}]}]}");
  WriteFile("templates/Huge.json", R"({"name": "Huge", "scale": [1, 1e309, 1]})");
  WriteFile("templates/Deep.json", R"({"name": "Deep", "tag": )" + deep + "}");
  ::mkfifo((world.TempDir() / "pipe.json").c_str(), 0600);
  // The pipe and /dev/zero have to be recognised before they are read: opening a pipe that has no
  // writer would block, and /dev/zero has no end.
  const std::pair<std::string, std::string> cases[] = {
      {"bad.json", "bad.json: malformed JSON: parse error at line 1"},
      {"huge.json", "huge.json: malformed JSON: number overflow parsing '1e309'"},
      {"deep.json", "deep.json: nested too deeply (over 128 levels)"},
      {"pipe.json", "pipe.json: not a regular file"},
      {"templates", "templates: a folder, not a file"},
      {"../", ": a folder, not a file"},
      {"/dev/zero", "/dev/zero: not a regular file"},
  };
  for (const auto& [file, message] : cases) {
    world.Log().Clear();
    // An absolute path and \"../\" are passed as they are, the latter relative to the working
    // directory. The other names are looked up in the temporary folder.
    const std::string path = file.front() == '/' || file == "../" ? file : (world.TempDir() / file).string();
    EXPECT_EQ(SceneReader::Load(path, 0), nullptr) << file;
    EXPECT_TRUE(world.Log().ContainsError(message)) << file << "\n  wanted: " << message << "\n  got: "
                                                    << (world.Log().Lines().empty() ? "" : world.Log().Lines()[0].text);
  }
  for (const char* name : {"Huge", "Deep"}) {
    world.Log().Clear();
    EXPECT_EQ(Build(R"({"objects": [{"template": ")" + std::string(name) + "\"}]}"), nullptr) << name;
    // The error carries both places: the pointer in the scene that asked for the template, and the
    // path of the template file that could not be read. The wording after the path is left open.
    EXPECT_TRUE(world.Log().ContainsError("/objects/0/template: " + (world.TempDir() / "templates" / name).string() +
                                          ".json: "))
        << name;
  }
}

TEST_F(Loader, TemplateInstancesTakeOverridesAndKeepInnerReferences) {
  // Target stands first and the instance second, which is the order the checks on Roots() below
  // rely on.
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
  // The template wrote this path as \"Enemy/Head\", yet the instance is called Left. The reference
  // must lead to this instance's own Head.
  EXPECT_EQ(recorder->peer.Get(), left.GetTransform().Find("Head")->GetObject().GetComponent<core_tests::Recorder>());
  EXPECT_EQ(left.GetTransform().LocalPosition(), glm::vec3(-2, 0, 0));

  // The same pair of entries is given to a plain object and to a template instance. On the
  // instance, the first Recorder entry is matched with the Recorder the template brings, and the
  // second finds none left to match and becomes a new component.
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
  // The names cover climbing out directly and from within a subfolder, an absolute path, a
  // backslash as separator, an empty name and an empty part between two slashes. Each must give
  // null and an error.
  for (const char* name : {"../secret", "/etc/passwd", "Skins/../../secret", "Skins\\Blue", "", "Skins//Blue"}) {
    world.Log().Clear();
    EXPECT_EQ(Resources::Load(name), nullptr) << name;
    EXPECT_TRUE(world.Log().ContainsError("Resources.Load")) << name;
  }
}

TEST_F(Loader, ColoursReadFromHexOrArrays) {
  // A Describe function is all a plain struct needs to be read as a record, so the test can
  // declare one locally.
  struct ColourHolder {
    Color colour;
    static void Describe(RecordBuilder<ColourHolder>& r) { r.Field("colour", &ColourHolder::colour); }
  };
  LoadContext ctx("colours.json");
  ColourHolder holder;
  Serializer<ColourHolder>::Read(holder, nlohmann::json::parse(R"({"colour": "#ff800040"})"), ctx, "");
  // The digits are pairs of red, green, blue and alpha: 80 is 128 for green and 40 is 64 for
  // alpha.
  EXPECT_NEAR(holder.colour.g, 128.0f / 255.0f, 1e-6);
  EXPECT_NEAR(holder.colour.a, 64.0f / 255.0f, 1e-6);
  Serializer<ColourHolder>::Read(holder, nlohmann::json::parse(R"({"colour": [0.5, 0.25, 1]})"), ctx, "");
  // Three numbers set alpha to 1. The holder still had 64/255 from the hex colour, so this also
  // shows that the old alpha does not linger.
  EXPECT_EQ(holder.colour, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
  Serializer<ColourHolder>::Read(holder, nlohmann::json::parse(R"({"colour": "red"})"), ctx, "");
  EXPECT_TRUE(ctx.Failed());
}

namespace {

// A component whose only field is a list of bound operations, as a button would have, so tests can
// load one from JSON and invoke it.
class Clicker : public Component {
  PLATFORM_TYPE(Clicker)
 public:
  static void Describe(TypeBuilder<Clicker>& t) { t.Field("onClick", &Clicker::onClick); }
  ActionList onClick;
};
PLATFORM_REGISTER(Clicker)

}  // namespace

TEST_F(Loader, BoundOperationsCallByNameAndFollowCopies) {
  // The first entry names no component, so the operation is looked up among those the object has.
  // The second names Quiet itself. Both forms have to load.
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Panel", "components": [{"type": "Quiet"}, {"type": "Clicker",
        "onClick": [{"target": "Panel", "method": "Ping"}, {"target": "Panel", "component": "Quiet", "method": "Die"}]}]}]})")));
  Object* panel = world.Find("Panel");
  panel->GetComponent<Clicker>()->onClick.Invoke();
  EXPECT_EQ(panel->GetComponent<core_tests::Quiet>()->pings, 2);
  // Copying has to turn the bound targets to the copy. If they still pointed at the original,
  // invoking the copy's list would act on the panel.
  Object* copy = Instantiate(*panel);
  copy->GetComponent<Clicker>()->onClick.Invoke();
  EXPECT_EQ(copy->GetComponent<core_tests::Quiet>()->pings, 2);
  EXPECT_EQ(panel->GetComponent<core_tests::Quiet>()->pings, 2) << "the copy's button drives the copy";

  // A method name that no component offers is refused while loading, so the mistake does not wait
  // until the list is invoked.
  EXPECT_EQ(Build(R"({"objects": [{"name": "P", "components": [{"type": "Clicker",
      "onClick": [{"target": "P", "method": "Explode"}]}]}]})"), nullptr);
  EXPECT_TRUE(world.Log().ContainsError("/objects/0/components/0/onClick/0/method: no component of \"P\" has the operation \"Explode\""));
}

namespace {

// A small record used inside Stock both as a plain field and as an optional one, so that reading
// some keys and keeping others can be seen at two levels.
struct Spot {
  float speed = 1.0f;
  std::string label;
  glm::vec2 at{0.0f};
  static void Describe(RecordBuilder<Spot>& r) {
    // The speed has a range, so a value of -2 in a nested record must be refused with a pointer
    // that leads through the outer one.
    r.Field("speed", &Spot::speed, {0, 100}).Field("label", &Spot::label).Field("at", &Spot::at);
  }
};

// Holds one field of each kind the tests need: plain values, a nested record, a reference, and
// optionals around a vector, a record and a reference.
struct Stock {
  std::string label;
  int count = 0;
  Spot spot;
  Ref<Object> target;
  std::optional<glm::vec2> corner;
  std::optional<Spot> extra;
  std::optional<Ref<Object>> spare;
  static void Describe(RecordBuilder<Stock>& r) {
    r.Field("label", &Stock::label)
        .Field("count", &Stock::count)
        .Field("spot", &Stock::spot)
        .Field("target", &Stock::target)
        .Field("corner", &Stock::corner)
        .Field("extra", &Stock::extra)
        .Field("spare", &Stock::spare);
  }
};

class Stocked : public Component {
  PLATFORM_TYPE(Stocked)
 public:
  static void Describe(TypeBuilder<Stocked>& t) { t.Field("stock", &Stocked::stock); }
  Stock stock;
};
// Registration is what lets a scene file name this class in its \"type\" key.
PLATFORM_REGISTER(Stocked)

// Data files for records to include, inside the temporary assets folder.
class Includes : public Loader {
 protected:
  void SetUp() override {
    // The base must run first: it sets the assets root and resets the library before any of these
    // files are used.
    Loader::SetUp();
    std::filesystem::create_directories(world.TempDir() / "stock");
    // "count" sorts before "include": the file must still be read first.
    WriteFile("stock/base.json",
              R"({"include": "stock/deeper", "count": 2, "spot": {"speed": 4, "label": "base"}, "target": "Anchor"})");
    // Its count is overridden by base.json, while its label and the spot's position are not, so a
    // test can tell which file each value came from.
    WriteFile("stock/deeper.json", R"({"label": "deep", "count": 1, "spot": {"at": [1, 2]}})");
    WriteFile("stock/broken.json", R"({"count": )");
    WriteFile("stock/list.json", "[1, 2]");
    // This file and the next include each other, so following them without a check would not end.
    WriteFile("stock/loop.json", R"({"include": "stock/loop2"})");
    WriteFile("stock/loop2.json", R"({"include": "stock/loop"})");
    // Two separate mistakes in one file: a string where an integer belongs, and a path to an
    // object that does not exist.
    WriteFile("stock/wrong.json", R"({"count": "many", "target": "Nowhere"})");
  }
  // A scene of an anchor and one stocked object whose record is `stock`.
  static std::string StockScene(const std::string& stock) {
    // Anchor has to be there because base.json refers to it. It comes first, so the stocked object
    // is /objects/1 in the expected errors.
    return R"({"objects": [{"name": "Anchor"}, {"name": "S", "components": [{"type": "Stocked", "stock": )" + stock +
           "}]}]}";
  }
};

}  // namespace

TEST_F(Includes, TheFileIsReadFirstAndTheRecordsOwnKeysOverrideIt) {
  auto scene = Build(R"({"objects": [{"name": "Anchor"},
      {"name": "S", "components": [{"type": "Stocked", "stock": {"include": "stock/base", "count": 7, "spot": {"label": "own"}}}]},
      {"name": "T", "components": [{"type": "Stocked", "stock": {"include": "stock/base"}}]}]})");
  ASSERT_NE(scene, nullptr) << (world.Log().Lines().empty() ? "" : world.Log().Lines()[0].text);
  // The values come in layers, the innermost file first. The count goes from 1 in deeper.json to 2
  // in base.json to 7 here. The spot takes its position from deeper.json, its speed from base.json
  // and its label from the scene.
  const Stock& own = scene->Roots()[1]->GetComponent<Stocked>()->stock;
  EXPECT_EQ(own.label, "deep") << "a file included by the included file is read too";
  EXPECT_EQ(own.count, 7);
  EXPECT_EQ(own.spot.speed, 4.0f);
  EXPECT_EQ(own.spot.label, "own") << "a nested record takes only the keys given";
  EXPECT_EQ(own.spot.at, glm::vec2(1, 2));
  EXPECT_EQ(own.target.Get(), scene->Roots()[0].get()) << "paths in the file name objects of the scene";
  const Stock& plain = scene->Roots()[2]->GetComponent<Stocked>()->stock;
  // The include check must look only at files still being read. One that remembered each file ever
  // included would refuse this second use of base.json as a loop.
  EXPECT_EQ(plain.count, 2) << "the same file may be included again beside the first";
  EXPECT_EQ(plain.spot.label, "base");
}

TEST_F(Includes, BadIncludesAreReportedNamingTheFile) {
  struct Case {
    const char* stock;
    const char* message;
  };
  // A pointer gains one /include for each file entered: the scene includes loop, loop includes
  // loop2, and loop2 includes loop again, which makes three. The error names loop2.json, where the
  // last of these stands. wrong.json appears twice with different messages, so one load has to
  // report both of its mistakes and not stop at the first.
  const Case cases[] = {
      {R"({"include": 3})",
       "level.json: /objects/1/components/0/stock/include: expected a data file name (string), found number 3"},
      {R"({"include": "../secret"})", "/stock/include: \"../secret\" is not a name inside the assets folder"},
      {R"({"include": "stock/missing"})", "/stock/include: \"stock/missing.json\": not found"},
      {R"({"include": "stock/broken"})", "/stock/include: \"stock/broken.json\": malformed JSON"},
      {R"({"include": "stock/list"})", "/stock/include: \"stock/list.json\" holds array [1,2], not an object"},
      {R"({"include": "stock/loop"})",
       "/stock/include/include/include: in \"stock/loop2.json\": \"stock/loop.json\" includes itself"},
      {R"({"include": "stock/wrong"})",
       "/stock/include/count: in \"stock/wrong.json\": expected an integer, found string \"many\""},
      {R"({"include": "stock/wrong"})",
       "/stock/include/target: in \"stock/wrong.json\": the path \"Nowhere\" names no object"},
      {R"({"include": "stock/base", "spot": {"speed": -2}})",
       "/stock/spot/speed: expected values from 0 to 100, found number -2"},
  };
  for (const Case& c : cases) {
    world.Log().Clear();
    EXPECT_EQ(Build(StockScene(c.stock)), nullptr) << c.stock;
    EXPECT_TRUE(world.Log().ContainsError(c.message)) << c.stock << "\n  wanted: " << c.message << "\n  got: "
                                                      << (world.Log().Lines().empty() ? "" : world.Log().Lines()[0].text);
  }
}

TEST_F(Loader, OptionalValuesAreReadOverTheCurrentOneAndClearedByNull) {
  LoadContext ctx("stock.json");
  Stock stock;
  Serializer<Stock>::Read(stock, nlohmann::json::parse(R"({"corner": [1, 2], "extra": {"speed": 3}})"), ctx, "");
  ASSERT_TRUE(stock.corner && stock.extra);
  EXPECT_EQ(*stock.corner, glm::vec2(1, 2));
  EXPECT_EQ(stock.extra->speed, 3.0f);
  // Null clears an optional, while a record given in part is read over the value already there. So
  // the corner goes away and the extra's speed of 3 stays.
  Serializer<Stock>::Read(stock, nlohmann::json::parse(R"({"corner": null, "extra": {"label": "x"}})"), ctx, "");
  EXPECT_FALSE(stock.corner);
  ASSERT_TRUE(stock.extra);
  EXPECT_EQ(stock.extra->speed, 3.0f) << "a set record takes only the keys given";
  EXPECT_EQ(stock.extra->label, "x");
  EXPECT_FALSE(ctx.Failed());
  // The context is the same as before and had no errors, so the single one counted next comes from
  // this read.
  Serializer<Stock>::Read(stock, nlohmann::json::parse(R"({"corner": "left"})"), ctx, "");
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_EQ(ctx.Errors()[0], "stock.json: /corner: expected an array of 2 numbers, found string \"left\"");

  Stock copy;
  copy.corner = glm::vec2(5, 5);
  // Unset by hand, so the copy below does not depend on what the refused value left behind.
  stock.corner.reset();
  // The destination comes first. It holds a corner of its own, which would survive if Copy skipped
  // values that are unset in the source.
  Serializer<Stock>::Copy(copy, stock);
  EXPECT_FALSE(copy.corner) << "an unset value clears the copy's";
  ASSERT_TRUE(copy.extra);
  EXPECT_EQ(copy.extra->label, "x");
}

TEST_F(Loader, OptionalReferencesFollowCopies) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(R"({"objects": [{"name": "S", "children": [{"name": "Child"}],
      "components": [{"type": "Stocked", "stock": {"spare": "S/Child"}}]}]})")));
  Object* original = world.Find("S");
  Object* copy = Instantiate(*original);
  // The reference sits inside an optional, inside a record, inside a component, and copying has to
  // reach it there. It must then point at the copy's Child and not at the original's.
  const std::optional<Ref<Object>>& spare = copy->GetComponent<Stocked>()->stock.spare;
  ASSERT_TRUE(spare);
  EXPECT_EQ(spare->Get(), &copy->GetTransform().Find("Child")->GetObject());
}
