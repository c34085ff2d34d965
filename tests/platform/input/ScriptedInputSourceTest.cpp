/*
 * Plays small JSON scripts of pointer and key events through the frame loop and compares what the
 * Input queries report with what the script named. Playback follows one path: LoadJson fills a
 * ScriptedInputSource, Run hands its address to a TestWorld reduced to the Input system, Frames
 * steps that world, and the static Input calls are read between steps. Saving, parsing and refusal
 * are tested without a world, on return values, parsed events and error text. The screen size is
 * shared by the whole process, so the test that changes it sets 1080x1920 again at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/JsonFile.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

using namespace platform;

TEST(ScriptedInput, EventsArriveInTheFrameTheyName) {
  testing_support::TestWorld world;
  ScriptedInputSource script;
  std::string error;
  ASSERT_TRUE(script.LoadJson(nlohmann::json::parse(R"({"events": [
      {"frame": 2, "pointer": "down", "x": 100, "y": 200}, {"frame": 3, "pointer": "move", "x": 150, "y": 250},
      {"frame": 3, "key": "e"}, {"frame": 5, "pointer": "up", "x": 160, "y": 260}]})"),
                              "stroke.json", error))
      << error;
  world.Run({.only = {app::StandardSystem::Input}, .input = &script});
  std::vector<std::string> seen;
  // The frames are stepped one by one because down, up and key-down each hold for a single frame;
  // stepping all six at once would show just the state of the last.
  for (int frame = 1; frame <= 6; ++frame) {
    world.Frames(1);
    std::string line = std::to_string(frame) + ":";
    if (Input::GetPointerDown()) line += "down ";
    if (Input::GetPointerHeld()) line += "held ";
    if (Input::GetPointerUp()) line += "up ";
    if (Input::GetKeyDown("e")) line += "e ";
    line += std::to_string(int(Input::PointerPosition().x));
    seen.push_back(line);
  }
  // On the press frame down and held are both true, on the release frame up is true and held no
  // longer is. Frame 4 has no event: the pointer stays held at 150. Frame 6 keeps the released
  // position of 160 but not the up.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:down held 100", "3:held e 150", "4:held 150", "5:up 160",
                                            "6:160"}));
}

// A script counted from a level's first frame, played in a level loaded later: every event moves by the offset
// (one moved to frame 0 plays in the first frame), and one the offset would move before frame 0 is refused.
TEST(ScriptedInput, AFrameOffsetMovesEveryEvent) {
  const auto script = nlohmann::json::parse(R"({"events": [{"frame": 2, "key": "a"}, {"frame": 4, "key": "b"}]})");
  // An offset of 3 moves frames 2 and 4 to 5 and 7. An offset of -2 moves them to 0 and 2, and
  // frame 0 is heard in frame 1.
  const std::pair<int, std::string> cases[] = {{0, "2:a 4:b "}, {3, "5:a 7:b "}, {-2, "1:a 2:b "}};
  for (const auto& [offset, expected] : cases) {
    // A new world and source for each offset start the frame count again, so the frame numbers in
    // the expected text count from this script's own start.
    testing_support::TestWorld world;
    ScriptedInputSource source;
    std::string error;
    ASSERT_TRUE(source.LoadJson(script, "s.json", error, offset)) << error;
    world.Run({.only = {app::StandardSystem::Input}, .input = &source});
    std::string seen;
    // Eight frames reach past the latest event of the table, key b at 4 + 3 = 7.
    for (int frame = 1; frame <= 8; ++frame) {
      world.Frames(1);
      for (const char* key : {"a", "b"}) {
        if (Input::GetKeyDown(key)) seen += std::to_string(frame) + ":" + key + " ";
      }
    }
    EXPECT_EQ(seen, expected) << "offset " << offset;
  }
  ScriptedInputSource source;
  std::string error;
  // Frame 2 moved by -3 would be -1, so the whole script is refused at its first event.
  EXPECT_FALSE(source.LoadJson(script, "s.json", error, -3));
  // The lower bound in the message is given in the file's own numbering: with an offset of -3 the
  // earliest frame that still fits is 3, which would move to 0.
  EXPECT_NE(error.find("s.json: /events/0: expected an event object with a \"frame\" from 3 to 2147483647"),
            std::string::npos)
      << error;
}

// One script at every screen shape: a share of the screen scales with it, a point of the level's plane lands where
// the main camera shows it and is handed to the game as it is, a pixel stays a pixel.
TEST(ScriptedInput, AScriptsSpaceSaysWhereItsPointsLandOnTheScreen) {
  // The pixel point lies inside both screen shapes. The share (0.25, 0.75) lands on (270, 1440) in
  // the tall one and on (480, 810) in the wide one.
  const struct {
    const char* space;
    glm::vec2 point;
  } cases[] = {{"pixels", {540, 700}}, {"screen", {0.25f, 0.75f}}, {"level", {2.5f, 4.0f}}};
  for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1920, 1080)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.space) + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
      // The size is set before the script plays, because shares and level points are turned into
      // pixels by the screen of that moment.
      platform::Screen::SetSize(screen.x, screen.y);
      testing_support::TestWorld world;
      ScriptedInputSource script;
      std::string error;
      const nlohmann::json event = {{"frame", 1}, {"pointer", "down"}, {"x", c.point.x}, {"y", c.point.y}};
      ASSERT_TRUE(script.LoadJson({{"space", c.space}, {"events", {event}}}, "s.json", error)) << error;
      world.Run({.only = {app::StandardSystem::Input}, .input = &script});
      // The camera has to be in the world before the frame that plays the event, or the level
      // point would have no pixel to land on.
      ASSERT_TRUE(world.Load({{"objects", {{{"name", "View"}, {"tag", "MainCamera"}, {"position", {1, 3, -20}},
                                            {"components", {{{"type", "Camera"}, {"fieldOfView", 40}}}}}}}}));
      world.Frames(1);
      const glm::vec2 pixels = Input::PointerPosition();
      const Camera& camera = *Camera::Main();
      const std::string space = c.space;
      if (space == "pixels") {
        EXPECT_EQ(pixels, c.point);
        EXPECT_FALSE(Input::PointerLevelPoint());
      } else if (space == "screen") {
        // Quarters are exact in binary, so this product can be compared without a tolerance.
        EXPECT_EQ(pixels, c.point * glm::vec2(screen));
        EXPECT_FALSE(Input::PointerLevelPoint());
      } else {
        // The camera stands at z -20 and the level's plane is z 0, so the pixel is projected back
        // at a depth of 20. The way through the projection rounds, hence the tolerance; the point
        // handed to the game takes no such way and has to match exactly.
        const glm::vec3 back = camera.ScreenToWorldPoint({pixels, 20.0f});
        EXPECT_NEAR(back.x, c.point.x, 1e-3f);
        EXPECT_NEAR(back.y, c.point.y, 1e-3f);
        EXPECT_EQ(Input::PointerLevelPoint(), std::optional<glm::vec2>(c.point));
      }
    }
  }
  // The size outlives the worlds made above; without this line the last shape of the loop,
  // 1920x1080, would carry over into later tests.
  platform::Screen::SetSize(1080, 1920);
}

// Without a camera a level point has no place on the screen: the pointer stays where it was, the point still counts.
TEST(ScriptedInput, ALevelPointNoCameraShowsLeavesThePointerWhereItWas) {
  testing_support::TestWorld world;
  ScriptedInputSource script;
  std::string error;
  ASSERT_TRUE(script.LoadJson(nlohmann::json::parse(R"({"events": [{"frame": 1, "pointer": "down", "x": 300, "y": 400}]})"),
                              "a.json", error));
  // A second load adds to the events already there. One script has one space, so a pixel event
  // followed by a level event takes two scripts in the same source.
  ASSERT_TRUE(script.LoadJson(nlohmann::json::parse(R"({"space": "level", "events": [
      {"frame": 2, "pointer": "move", "x": 3, "y": 4}]})"), "b.json", error));
  world.Run({.only = {app::StandardSystem::Input}, .input = &script});
  world.Frames(2);
  // The pixel position is still that of frame 1, while the level point comes from frame 2: the two
  // are kept apart.
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(300, 400));
  EXPECT_EQ(Input::PointerLevelPoint(), std::optional<glm::vec2>(glm::vec2(3, 4)));
}

// What SaveFile writes, LoadFile reads back: the space of its pointer events and the caller's members before them.
TEST(ScriptedInput, ASavedScriptKeepsItsSpaceAndMembers) {
  const std::filesystem::path dir = testing_support::MakeTempDir("pathblast-script");
  using Kind = ScriptedInputSource::ScriptEvent::Kind;
  using Space = ScriptedInputSource::Space;
  // The key event names no space, as it has no position to place. The space is written once for
  // the file, and Parse puts it back on the pointer events.
  const std::vector<ScriptedInputSource::ScriptEvent> events = {{3, Kind::PointerDown, {0.5f, 0.25f}, "", Space::Screen},
                                                                {4, Kind::Key, {}, "e"},
                                                                {5, Kind::PointerUp, {0.75f, 0.5f}, "", Space::Screen}};
  std::string error;
  ASSERT_TRUE(ScriptedInputSource::SaveFile(dir / "s.json", {{"par", 1}}, events, error)) << error;
  nlohmann::json saved;
  ASSERT_TRUE(JsonFile::Read(dir / "s.json", saved, error)) << error;
  EXPECT_EQ(saved["space"], "screen");
  EXPECT_EQ(saved["par"], 1);
  std::vector<ScriptedInputSource::ScriptEvent> read;
  ASSERT_TRUE(ScriptedInputSource::Parse(saved, "s.json", error, read)) << error;
  ASSERT_EQ(read.size(), 3u);
  // The positions are fractions that binary and decimal text both hold exactly, so the round trip
  // can be checked for equality.
  EXPECT_EQ(read[2].position, glm::vec2(0.75f, 0.5f));
  EXPECT_EQ(read[2].space, Space::Screen);
  EXPECT_EQ(read[1].text, "e");

  std::vector<ScriptedInputSource::ScriptEvent> mixed = events;
  // The down event stays in screen space while the up event is now in level space. One file has a
  // single "space" member and cannot say both.
  mixed[2].space = Space::Level;
  EXPECT_FALSE(ScriptedInputSource::SaveFile(dir / "mixed.json", mixed, error));
  EXPECT_NE(error.find("mixed.json: pointer events in both \"screen\" and \"level\" space"), std::string::npos)
      << error;
  // A refused save leaves no file behind that a later load could take for a whole script.
  EXPECT_FALSE(std::filesystem::exists(dir / "mixed.json"));
  std::filesystem::remove_all(dir);
}

TEST(ScriptedInput, MalformedScriptsAreRefusedWithFileAndPointer) {
  // Each text is well-formed JSON, so the refusal comes from the script's own rules and not from
  // the parser. 4294967296 is 2 to the 32nd and would become 0 if cut down to 32 bits. 1e39 fits a
  // double but not a float, and is caught by the range check.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"space": "world", "events": []})", "s.json: /space: expected \"pixels\", \"level\" or \"screen\", found"},
      {R"({"space": 1, "events": []})", "s.json: /space: expected"},
      {R"({"events": [{"frame": -1, "key": "e"}]})", "s.json: /events/0: expected an event object"},
      {R"({"events": [{"frame": 1, "pointer": "press", "x": 1, "y": 1}]})", "s.json: /events/0/pointer: expected"},
      {R"({"events": [{"frame": 1, "pointer": "down", "x": "left"}]})", "s.json: /events/0: expected numbers"},
      {R"({"events": [{"frame": 1, "wave": true}]})", "s.json: /events/0: expected a \"pointer\""},
      {R"({"events": 4})", "s.json: /events: expected an array"},
      {R"({"events": [{"frame": 4294967296, "key": "e"}]})", "s.json: /events/0: expected an event object with a \"frame\" from 0 to 2147483647"},
      {R"({"events": [{"frame": 1e10, "key": "e"}]})", "s.json: /events/0: expected an event object"},
      {R"({"events": [{"frame": 1, "pointer": "down", "x": 1e39, "y": 0}]})", "s.json: /events/0: expected numbers \"x\" and \"y\" from -100000 to 100000"},
  };
  for (const auto& [text, message] : cases) {
    ScriptedInputSource script;
    std::string error;
    EXPECT_FALSE(script.LoadJson(nlohmann::json::parse(text), "s.json", error)) << text;
    // The expected text is a part of the message, so the file name and the JSON pointer are pinned
    // down while the rest of the wording may change.
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// The file itself may be anything a user names: each is refused with its name, none blocks.
TEST(ScriptedInput, FilesThatAreNoScriptAreRefusedNamingThem) {
  const std::filesystem::path dir = testing_support::MakeTempDir("pathblast-script");
  ::mkfifo((dir / "pipe.json").c_str(), 0600);
  // The brackets are balanced, which makes this valid JSON: it is the depth that is refused.
  std::ofstream(dir / "deep.json") << std::string(55000, '[') + std::string(55000, ']');
  // 1e309 is too large even for a double, so the parser itself reports it, before any check of the
  // range of x.
  std::ofstream(dir / "huge.json") << R"({"events": [{"frame": 1, "pointer": "down", "x": 1e309, "y": 0}]})";
  // Opening a pipe that has no writer would wait, and /dev/zero has no end to read up to. Both
  // have to be refused by the kind of file they are, before their content is read.
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {dir, ": a folder, not a file"},
      {dir / "pipe.json", "pipe.json: not a regular file"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir / "deep.json", "deep.json: nested too deeply"},
      {dir / "huge.json", "huge.json: malformed JSON: number overflow"},
      {dir / "absent.json", "absent.json: not found"},
  };
  for (const auto& [file, message] : cases) {
    ScriptedInputSource script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(file, error)) << file;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}
