/*
 * Runs the built game as a child process through a shell and judges it from outside, by its exit
 * code, its printed text and the files it leaves; one test calls the command-line parser directly
 * instead. The tests expect exit code 0 for a run that ends well, 1 for a refused start, 2 for bad
 * options, 3 when no window can be drawn and 4 for lost output. Event files hold one JSON object
 * per line, so they are read line by line. Each test works in a temporary folder of its own, and
 * the saved progress lies inside it. Runs within one test share that progress until the test
 * deletes it, so a test that compares runs has to clear it in between.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/data/Store.h"
#include "support/ShellCommand.h"
#include "support/TestWorld.h"

namespace {

using testing_support::ShellCommand;

// The environment text goes before the binary as plain shell, so it can be assignments, a wrapper
// such as "timeout -s KILL 1 " or whole statements ended by a semicolon; it must bring its own
// trailing space. Nothing is quoted, so a value with a space in it would reach the game as two
// arguments. Standard error is folded into standard output, which lets the tests find error
// messages in the one output string.
ShellCommand RunGame(const std::string& arguments, const std::string& environment = "") {
  return ShellCommand::Run(environment + std::string(PATHBLAST_BINARY) + " " + arguments + " 2>&1");
}

// The search resumes one character after the start of each match, so overlapping matches count
// too: "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// GoogleTest builds a new fixture object for each test, so the folder is made anew each time and
// removed with all its contents afterwards, whether the test passed or not.
class Executable : public ::testing::Test {
 protected:
  std::filesystem::path dir = testing_support::MakeTempDir("pathblast-app");
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Begins with a space so it can be appended straight after another argument. The folder itself
  // is not created here.
  std::string DataDir() const { return " --data-dir " + (dir / "data").string(); }
};

}  // namespace

TEST_F(Executable, HeadlessRunEndsAfterTheAskedFramesAndRecordsEvents) {
  const auto events = dir / "events.jsonl";
  const ShellCommand run = RunGame("--headless --frames 120 --events " + events.string() + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(events);
  std::string line;
  // An events file that is missing or empty would skip the loop without a failed check; this flag
  // turns that into a failure.
  bool sceneLoaded = false;
  while (std::getline(in, line)) {
    const auto event = nlohmann::json::parse(line);
    ASSERT_TRUE(event.contains("frame") && event.contains("time")) << line;
    if (event["type"] == "scene" && event["index"] == 0) sceneLoaded = true;
  }
  EXPECT_TRUE(sceneLoaded);
}

// The gallery and the other sample scenes must keep loading and running cleanly as components change.
TEST_F(Executable, SampleScenesRunWithoutErrors) {
  for (const char* scene : {"gallery", "RenderGallery", "Props", "CameraViews"}) {
    const auto events = dir / (std::string(scene) + ".jsonl");
    const ShellCommand run =
        RunGame("--headless --frames 240 --scene " + std::string(scene) + " --events " + events.string() + DataDir());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(events);
    std::string line;
    while (std::getline(in, line)) {
      const auto event = nlohmann::json::parse(line);
      // Checked apart from the exit code, so that an error that is logged while the run still ends
      // with 0 fails the test, with the scene and the line in the message.
      EXPECT_FALSE(event["type"] == "log" && event["level"] == "error") << scene << ": " << line;
    }
  }
}

// A designer (--dev) opens the level test panel from its button, types a level number and loads it. Players see
// no such button; a second press or a tap beside the panel closes it.
TEST_F(Executable, LevelTestPanelIsADesignersToolThatLoadsTheTypedLevel) {
  // These strings are pieces of one JSON array. The opening and closing pieces end with a comma
  // and the loading piece does not, so the joined text stays valid even where the closing piece is
  // empty. A tap is a press and a release at the same point one frame apart.
  const std::string open = R"({"frame": 20, "pointer": "down", "x": 80, "y": 1540}, {"frame": 21, "pointer": "up", "x": 80, "y": 1540},)";
  // Tap, type "3", tap again. The same events are sent in all four cases, so where the panel is
  // absent or already closed they must land without loading anything.
  const std::string load = R"({"frame": 60, "pointer": "down", "x": 540, "y": 1090}, {"frame": 61, "pointer": "up", "x": 540, "y": 1090},
      {"frame": 70, "text": "3"},
      {"frame": 80, "pointer": "down", "x": 370, "y": 960}, {"frame": 81, "pointer": "up", "x": 370, "y": 960})";
  // Scene 3 is expected only where the panel opens and stays open. In the other cases the last
  // scene loaded must remain 1, the one the run was started with.
  const struct {
    const char* what;
    const char* flags;
    std::string closing;  // events between opening and loading
    int lastScene;
  } cases[] = {
      {"designer", " --dev", "", 3},
      {"player", "", "", 1},
      {"second press", " --dev",
       R"({"frame": 30, "pointer": "down", "x": 80, "y": 1540}, {"frame": 31, "pointer": "up", "x": 80, "y": 1540},)", 1},
      {"tap beside", " --dev",
       R"({"frame": 30, "pointer": "down", "x": 540, "y": 1750}, {"frame": 31, "pointer": "up", "x": 540, "y": 1750},)", 1},
  };
  for (const auto& c : cases) {
    const auto script = dir / "panel.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game is started to read it. The other scripts and scenes written this way
    // rely on the same thing.
    std::ofstream(script) << "{\"events\": [" + open + c.closing + load + "]}";
    const auto events = dir / "panel.jsonl";
    const ShellCommand run = RunGame("--headless --scene 1 --frames 300" + std::string(c.flags) + " --input-script " +
                                     script.string() + " --events " + events.string() + DataDir());
    ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    std::ifstream in(events);
    std::string line;
    // Later scene events overwrite earlier ones: a designer's run reports 1 at the start and then
    // 3. The initial -1 matches no case, so a run that reports no scene at all fails.
    int lastScene = -1;
    while (std::getline(in, line)) {
      const auto event = nlohmann::json::parse(line);
      if (event["type"] == "scene") lastScene = event["index"].get<int>();
    }
    EXPECT_EQ(lastScene, c.lastScene) << c.what;
  }
}

TEST_F(Executable, BadOptionsPrintOneLineAndUsageAndExitTwo) {
  // Covers an unknown option, missing values, a negative count, a value that is no number, and
  // 2147483648, one more than a 32-bit int holds. The last two show that a screenshot needs a
  // frame count above zero.
  for (const char* arguments : {"--bogus", "--frames", "--frames -3", "--frames 2147483648", "--seed x", "--scene",
                                "--screenshot s.png", "--screenshot s.png --frames 0"}) {
    const ShellCommand run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the output starts with the program's name.
    EXPECT_EQ(run.output.rfind("pathblast: ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("usage: pathblast"), std::string::npos);
  }
  EXPECT_EQ(RunGame("--help").exitCode, 0);
  const ShellCommand version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  // An exact comparison: one line and nothing else. The adjacent literals, with the version macro
  // between them, are joined into one string when compiled.
  EXPECT_EQ(version.output, "pathblast " PATHBLAST_VERSION "\n");
}

TEST_F(Executable, BrokenStartIsReportedNotCrashed) {
  const auto scene = dir / "broken.json";
  std::ofstream(scene) << R"({"objects": [{"name": "A", "layer": "front"}]})";
  ShellCommand run = RunGame("--headless --frames 5 --scene " + scene.string() + DataDir());
  EXPECT_EQ(run.exitCode, 1);
  // The place is given as a JSON pointer after the file name: /objects/0/layer is the layer field
  // of the first object. For the script below, the pointer stops at the event, /events/0, and does
  // not name the field.
  EXPECT_NE(run.output.find("broken.json: /objects/0/layer: expected a layer name"), std::string::npos) << run.output;

  const auto script = dir / "script.json";
  std::ofstream(script) << R"({"events": [{"frame": "soon", "pointer": "down"}]})";
  run = RunGame("--headless --frames 5 --input-script " + script.string() + DataDir());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("script.json: /events/0: expected"), std::string::npos) << run.output;

  run = RunGame("--headless --frames 5 --scene 99" + DataDir());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("no scene at that index"), std::string::npos) << run.output;
}

// Whatever a user names as the scene or the script, the start is refused with a line saying what it is.
TEST_F(Executable, StartFilesThatAreNoFilesOfOursAreRefused) {
  ::mkfifo((dir / "pipe.json").c_str(), 0600);
  // 1e309 is well-formed JSON but above the largest double, about 1.8e308, so it is the parser
  // that reports the overflow.
  std::ofstream(dir / "huge.json") << R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})";
  // The 55000 opening brackets are matched by as many closing ones, so the text is well-formed and
  // its depth is what must be refused. Recursive parsing without a depth limit could run out of
  // stack on such a file.
  std::ofstream(dir / "deep.json") << R"({"events": )" + std::string(55000, '[') + std::string(55000, ']') + "}";
  // Opening a pipe for reading normally waits until someone writes to it, and /dev/zero never
  // comes to an end, so the kind of file has to be checked before its content is read. Otherwise
  // these runs would hang rather than fail. For "../" only the end of the message is compared,
  // which leaves open how the path is printed.
  const std::pair<std::string, std::string> cases[] = {
      {"--scene " + dir.string(), dir.string() + ": a folder, not a file"},
      {"--scene ../", ": a folder, not a file"},
      {"--scene " + (dir / "pipe.json").string(), "pipe.json: not a regular file"},
      {"--scene /dev/zero", "/dev/zero: not a regular file"},
      {"--scene " + (dir / "huge.json").string(), "huge.json: malformed JSON: number overflow parsing '1e309'"},
      {"--input-script " + dir.string(), dir.string() + ": a folder, not a file"},
      {"--input-script " + (dir / "pipe.json").string(), "pipe.json: not a regular file"},
      {"--input-script " + (dir / "deep.json").string(), "deep.json: nested too deeply"},
  };
  for (const auto& [arguments, message] : cases) {
    const ShellCommand run = RunGame("--headless --frames 5 " + arguments + DataDir());
    EXPECT_EQ(run.exitCode, 1) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
  }
  // The counterpart to the refusals: an empty object list is valid and must not be mistaken for a
  // broken file.
  std::ofstream(dir / "empty.json") << R"({"name": "Nothing", "objects": []})";
  const ShellCommand run = RunGame("--headless --frames 5 --scene " + (dir / "empty.json").string() + DataDir());
  EXPECT_EQ(run.exitCode, 0) << "a scene with no objects is still a scene\n" << run.output;
}

// A field outside its range is refused on load, naming the file and the field, instead of running the level
// with a runner spawned every frame.
TEST_F(Executable, FieldsOutsideTheirRangeAreRefused) {
  nlohmann::json level = nlohmann::json::parse(std::ifstream(std::string(PATHBLAST_ASSETS_DIR) + "/scenes/Level5.json"));
  std::string pointer;
  // The object is found by name and its index kept, so the expected pointer follows it if objects
  // are added or moved in the level. Were it at index 4, the message would have to name
  // /objects/4/components/0/enemySpawnInterval.
  for (size_t i = 0; i < level["objects"].size(); ++i) {
    if (level["objects"][i].value("name", "") != "LevelManager") continue;
    // The nested braces build a JSON object with the keys Min and Max. Both are -1, below the
    // lowest allowed value of 0.1.
    level["objects"][i]["components"][0]["enemySpawnInterval"] = {{"Min", -1}, {"Max", -1}};
    pointer = "/objects/" + std::to_string(i) + "/components/0/enemySpawnInterval";
  }
  // Stops here if the level no longer has an object of that name; the file would then be unchanged
  // and the run below would prove nothing.
  ASSERT_FALSE(pointer.empty());
  const auto file = dir / "level5-negative.json";
  std::ofstream(file) << level.dump();
  const ShellCommand run = RunGame("--headless --frames 60 --scene " + file.string() + DataDir());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("level5-negative.json: " + pointer + ": expected values from 0.1 to 3600, found object"),
            std::string::npos)
      << run.output;
}

// A full disk under the events or the saved progress: said once, and the exit code tells a script.
TEST_F(Executable, OutputThatCannotBeWrittenIsReportedOnceAndEndsWithCodeFour) {
  // On Linux, writes to /dev/full fail with "No space left on device", which gives a full disk
  // without filling one. The message must come once, however many events are lost during the 30
  // frames.
  ShellCommand run = RunGame("--headless --frames 30 --events /dev/full" + DataDir());
  EXPECT_EQ(run.exitCode, 4) << run.output;
  const std::string lost = "/dev/full: events could not be written (No space left on device)";
  EXPECT_NE(run.output.find(lost), std::string::npos) << run.output;
  EXPECT_EQ(Occurrences(run.output, lost), 1) << run.output;

  // A recovered previous copy is saved again at once; with no room for files each save fails.
  const auto data = dir / "data";
  // The test writes through the same store code as the game, to get a genuine saved file. It
  // closes the store before the game opens the folder in its own process.
  ASSERT_TRUE(platform::Store::Open(data));
  platform::Store::SetInt("coins", 5);
  ASSERT_TRUE(platform::Store::Flush());
  platform::Store::Close();
  // The good file becomes the backup and a damaged one takes its place, which makes the game
  // recover from the backup and want to save straight away.
  std::filesystem::rename(data / "store.json", data / "store.json.bak");
  std::ofstream(data / "store.json") << "damaged";
  // "ulimit -f 0" lets no regular file grow. Going over that limit raises SIGXFSZ, which by
  // default kills the process; ignoring the signal, which the started program inherits, makes the
  // write fail with an error instead, so the game gets to report it.
  run = RunGame("--headless --frames 30" + DataDir(), "trap '' XFSZ; ulimit -f 0; ");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_EQ(Occurrences(run.output, "Store could not save"), 1) << run.output;
  // After the failed save no half-made file may remain, and the backup, now the only good copy of
  // the progress, must still be there.
  EXPECT_FALSE(std::filesystem::exists(data / "store.json.tmp"));
  EXPECT_TRUE(std::filesystem::exists(data / "store.json.bak"));
}

// The files a run writes at its end never take the place of a pipe or a folder, and a screenshot lost to a full
// disk is lost output like the events: a message, exit code 4, and no empty file that looks like a screenshot.
TEST_F(Executable, OutputOverASpecialFileOrOnAFullDiskIsRefusedAndEndsWithCodeFour) {
  const auto pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const auto folder = dir / "folder";
  std::filesystem::create_directory(folder);
  const auto shot = dir / "shot.png";
  // The option comes last and ends with a space, so each case only adds the path. The screenshot
  // cases need a window, which the offscreen SDL driver provides without a display; the recording
  // runs headless.
  const std::string window = "--frames 3 --window 90x160" + DataDir() + " --screenshot ";
  const std::string offscreen = "SDL_VIDEODRIVER=offscreen ";
  const struct {
    const char* what;
    std::string arguments;
    std::string environment;
    std::string message;
  } cases[] = {
      {"a recording over a pipe", "--headless --frames 3" + DataDir() + " --record " + pipe.string(), "",
       "The recorded input could not be written: " + pipe.string() + " is a pipe, not a regular file"},
      {"a screenshot over a pipe", window + pipe.string(), offscreen, pipe.string() + " is a pipe, not a regular file"},
      {"a screenshot over a folder", window + folder.string(), offscreen, folder.string() + " is a folder, not a regular file"},
      {"a screenshot on a full disk", window + shot.string(), "trap '' XFSZ; ulimit -f 0; " + offscreen,
       "Screenshot: cannot write " + shot.string()},
  };
  for (const auto& test : cases) {
    const ShellCommand run = RunGame(test.arguments, test.environment);
    EXPECT_EQ(run.exitCode, 4) << test.what << "\n" << run.output;
    EXPECT_NE(run.output.find(test.message), std::string::npos) << test.what << "\n" << run.output;
    EXPECT_EQ(run.output.find("Screenshot: wrote"), std::string::npos) << test.what << "\n" << run.output;
  }
  // Exit code and message alone would not show whether the target survived. Writing a temporary
  // file and renaming it over the pipe, for instance, would leave a regular file here.
  EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(Executable, WindowedRunWritesAScreenshotAndNoDisplayOrNoGraphicsExitsThree) {
  const auto shot = dir / "shot.png";
  ShellCommand run =
      RunGame("--frames 3 --window 90x160 --screenshot " + shot.string() + DataDir(), "SDL_VIDEODRIVER=offscreen ");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;

  // Points SDL at an EGL library that does not exist, so the video driver is there but graphics
  // cannot be set up.
  run = RunGame("--frames 3" + DataDir(), "SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=/nonexistent ");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("cannot draw on this machine"), std::string::npos) << run.output;

  // With no display SDL would draw offscreen, unseen, until killed: the game says so and stops at once instead.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  run = RunGame("--frames 300" + DataDir(), noDisplay);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)"),
            std::string::npos)
      << run.output;
  // Both failures end with code 3, so the other message is ruled out as well, to make sure the
  // missing display was recognised as such.
  EXPECT_EQ(run.output.find("cannot draw on this machine"), std::string::npos) << run.output;
  // Here a driver is named explicitly, so the refusal has to come from trying it, and the message
  // carries SDL's own reason instead of the names of the unset variables.
  run = RunGame("--frames 300" + DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
  EXPECT_EQ(run.exitCode, 3) << "a driver asked for that finds no display\n" << run.output;
  EXPECT_NE(run.output.find("no display to open a window on (SDL: "), std::string::npos) << run.output;
  EXPECT_EQ(RunGame("--headless --frames 3" + DataDir(), noDisplay).exitCode, 0) << "headless needs no display";

  // Asking for a screenshot without a window is a mistake in the options, so it ends with 2 and
  // not with the 4 of lost output.
  EXPECT_EQ(RunGame("--headless --frames 3 --screenshot " + shot.string()).exitCode, 2);
}

// The game reads its font from its own assets, never from the system: a copy of the assets without it (the system's
// copy of the same font is still there) does not start, headless or in a window, and the line names the file.
TEST_F(Executable, WithoutItsFontTheGameNamesTheMissingFileAndExitsOne) {
  const auto assets = dir / "assets";
  // Everything but the fonts folder is kept, so the font is the one thing that can stop the start.
  // PATHBLAST_ASSETS makes the game use this copy.
  std::filesystem::copy(PATHBLAST_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(assets / "fonts");
  const std::string environment = "SDL_VIDEODRIVER=offscreen PATHBLAST_ASSETS=" + assets.string() + " ";
  for (const char* mode : {"--headless", "--window 90x160"}) {
    const ShellCommand run = RunGame(std::string(mode) + " --frames 3" + DataDir(), environment);
    EXPECT_EQ(run.exitCode, 1) << mode << "\n" << run.output;
    EXPECT_NE(run.output.find("the game's font " + (assets / "fonts/DejaVuSans.ttf").string() + " is missing"),
              std::string::npos)
        << mode << "\n" << run.output;
    // In a window the missing font must not be reported as a graphics failure, which would send
    // the reader looking in the wrong place.
    EXPECT_EQ(run.output.find("cannot draw"), std::string::npos) << mode << "\n" << run.output;
  }
}

// Full screen is the player's choice (F11 or Alt+Enter, stored as FULLSCREEN) from one start to the next, and
// --fullscreen is one run's: it leaves the stored choice as it was.
TEST_F(Executable, TheWindowOpensFullScreenAsRememberedOrAsAskedForOneRun) {
  const struct {
    const char* what;
    // Empty means the key was never written, which is a different state from a stored 0 although
    // both open a window.
    std::optional<int> stored;
    const char* flags;
    bool fullscreen;
  } cases[] = {
      {"nothing stored", std::nullopt, "", false},
      {"full screen stored", 1, "", true},
      {"a window stored", 0, "", false},
      {"--fullscreen over a window stored", 0, " --fullscreen", true},
  };
  for (const auto& c : cases) {
    const auto data = dir / "data";
    // Each case starts without saved data; otherwise a value stored by the case before would still
    // be there.
    std::filesystem::remove_all(data);
    ASSERT_TRUE(platform::Store::Open(data));
    if (c.stored) platform::Store::SetInt("FULLSCREEN", *c.stored);
    ASSERT_TRUE(platform::Store::Flush());
    platform::Store::Close();
    const ShellCommand run = RunGame("--frames 2 --window 90x160 --ads off" + std::string(c.flags) + DataDir(),
                                     "SDL_VIDEODRIVER=offscreen ");
    ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    // Compares two truth values, so the phrase must appear when full screen is expected and must
    // be absent when it is not.
    EXPECT_EQ(run.output.find(" pixels, full screen, ") != std::string::npos, c.fullscreen) << c.what << "\n"
                                                                                             << run.output;
    ASSERT_TRUE(platform::Store::Open(data));
    // The store is opened again after the game has ended, to see what the run left. A key that was
    // absent must still be absent, and the --fullscreen case must still read 0, not 1. The -1 on
    // both sides stands for "not stored".
    EXPECT_EQ(platform::Store::HasKey("FULLSCREEN"), c.stored.has_value()) << c.what;
    EXPECT_EQ(platform::Store::GetInt("FULLSCREEN", -1), c.stored.value_or(-1)) << c.what;
    platform::Store::Close();
  }
}

namespace {

// The terms of one section of the help ("usage: pathblast [options]", "exit codes:"): the first column of each of
// its entries, up to the next section; a further line of an entry's text has no term.
std::vector<std::string> SectionTerms(const std::string& help, const std::string& title) {
  std::vector<std::string> terms;
  std::istringstream lines(help);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    // A blank or unindented line ends the current section, and starts the wanted one if it equals
    // the title in full.
    if (line.empty() || line.front() != ' ') {
      inside = line == title;
    } else if (inside && line.size() > 2 && line[2] != ' ') {
      // The term starts at the third column and runs to the first double space, so "  --seed N
      // text" yields "--seed N" with its single space kept. With no double space, find returns
      // npos and the rest of the line is taken.
      terms.push_back(line.substr(2, line.find("  ", 2) - 2));
    }
  }
  return terms;
}

// Puts a backslash before each hyphen, as the manual page does: "--seed" becomes "\-\-seed". The
// search goes on two characters further, past the inserted pair; a smaller step would find the
// same hyphen again without end.
std::string RoffEscaped(std::string text) {
  for (size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2)) text.replace(at, 1, "\\-");
  return text;
}

}  // namespace

// The manual page, --help and the README's copy of it are made from one table: every option, key, variable and
// exit code that the help lists is on the page, and the README shows the help as it is.
TEST_F(Executable, TheManualPageAndTheReadmeSayWhatTheHelpSays) {
  // Started without RunGame, whose command folds in standard error, because this text is compared
  // character for character with the README below.
  const ShellCommand help = ShellCommand::Run(std::string(PATHBLAST_BINARY) + " --help");
  const ShellCommand manual = ShellCommand::Run(std::string(PATHBLAST_BINARY) + " --manual");
  ASSERT_EQ(help.exitCode, 0);
  ASSERT_EQ(manual.exitCode, 0);
  const std::vector<std::string> options = SectionTerms(help.output, "usage: pathblast [options]");
  // A lower bound on the count, since a renamed title would give an empty list and the loop over
  // it would pass without checking anything. The other sections are guarded the same way.
  EXPECT_GT(options.size(), 20u) << help.output;
  for (const std::string& term : options) {
    // Only the name of an option is looked up, without its value: a term "--seed N" is sought as
    // "\-\-seed" in bold. In the sections below the whole term has to match.
    const std::string name = RoffEscaped(term.substr(0, term.find(' ')));
    EXPECT_NE(manual.output.find("\n.TP\n\\fB" + name + "\\fR"), std::string::npos) << name;
  }
  for (const char* section : {"keys in a window:", "environment:", "exit codes:"}) {
    const std::vector<std::string> terms = SectionTerms(help.output, section);
    EXPECT_GE(terms.size(), 5u) << section;
    for (const std::string& term : terms) {
      EXPECT_NE(manual.output.find("\n.TP\n.B " + RoffEscaped(term) + "\n"), std::string::npos)
          << section << ": " << term;
    }
  }
  for (const char* heading : {".SH OPTIONS", ".SH KEYS", ".SH ENVIRONMENT", ".SH EXIT STATUS"}) {
    EXPECT_NE(manual.output.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
  }
  std::ifstream readme(std::filesystem::path(PATHBLAST_TOOLS_DIR) / ".." / "README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
  const size_t block = text.find("```\nusage: pathblast [options]\n");
  ASSERT_NE(block, std::string::npos) << "the README shows the help in a block of its own";
  // Skips the three backticks and the line break, four characters, so the compared text begins at
  // "usage:" and runs up to the closing fence.
  const size_t from = block + 4;
  EXPECT_EQ(text.substr(from, text.find("```", from) - from), help.output);
}

// A bot that asks for the publisher's screens answers the consent prompt first, then plays; the win's analytics
// reach the event stream and the data folder's file.
TEST_F(Executable, HeadlessRunWithAdsAnswersConsentAndRecordsTheWinsAnalytics) {
  nlohmann::json script =
      nlohmann::json::parse(std::ifstream(std::string(PATHBLAST_TOOLS_DIR) + "/level1-stroke.json"));
  const nlohmann::json accept = {{{"frame", 3}, {"pointer", "down"}, {"x", 540}, {"y", 280}},
                                 {{"frame", 4}, {"pointer", "up"}, {"x", 540}, {"y", 280}}};
  // Puts the consent tap ahead of the stroke's own events, so the prompt is answered at frames 3
  // and 4.
  script["events"].insert(script["events"].begin(), accept.begin(), accept.end());
  const auto scriptFile = dir / "consent-and-stroke.json";
  std::ofstream(scriptFile) << script.dump();
  const auto events = dir / "ads.jsonl";
  const ShellCommand run = RunGame("--headless --ads sim --scene 1 --frames 600 --input-script " + scriptFile.string() +
                                   " --events " + events.string() + DataDir());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> streamed;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line);
    if (event["type"] == "analytics") streamed.push_back(event["event"].get<std::string>());
  }
  // Compares the whole list, so a second win event or any other analytics event in the stream
  // fails the test too.
  EXPECT_EQ(streamed, std::vector<std::string>{"Level Complete"});
  std::ifstream analytics(dir / "data" / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(analytics, line));
  EXPECT_EQ(nlohmann::json::parse(line)["level"], 1);
}

TEST(CommandLine, ParsesEveryOption) {
  std::string error;
  const auto options = app::CommandLine::Parse(
      {"--headless", "--frames", "10", "--scene", "2", "--seed", "7", "--data-dir", "d", "--events", "e.jsonl",
       "--input-script", "s.json", "--window", "540x960", "--safe-area", "0,60,540,840", "--fps-cap", "30",
       "--ads", "fail", "--fullscreen", "--describe"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 10);
  EXPECT_EQ(options->scene, "2");
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->dataDir, "d");
  EXPECT_EQ(options->eventsFile, "e.jsonl");
  EXPECT_EQ(options->inputScript, "s.json");
  EXPECT_EQ(options->windowWidth, 540);
  EXPECT_EQ(options->windowHeight, 960);
  EXPECT_EQ(options->safeArea, (std::array<float, 4>{0, 60, 540, 840}));
  EXPECT_EQ(options->fpsCap, 30);
  EXPECT_EQ(options->ads, "fail");
  EXPECT_TRUE(options->fullscreen);
  // The option is the last word here and has no value, which gives an empty type. In the next
  // check the word after it is taken as the type, and the option after that is still read.
  EXPECT_EQ(options->describe, "") << "the type may be left out";
  EXPECT_EQ(app::CommandLine::Parse({"--describe", "Boss", "--headless"}, error)->describe, "Boss");
  EXPECT_TRUE(app::CommandLine::Parse({"-h"}, error)->help);
  for (const char* bad : {"--window 540", "--window 10x10", "--safe-area 1,2,3", "--safe-area 0,0,0,5"}) {
    // The parser takes separate words, as a shell would hand them over, so each bad case is split
    // at its space into option and value.
    std::string text = bad;
    const size_t space = text.find(' ');
    EXPECT_FALSE(app::CommandLine::Parse({text.substr(0, space), text.substr(space + 1)}, error)) << bad;
  }
}

namespace {

// A file that cannot be opened gives an empty list, not an error, so two missing files would
// compare as equal. The callers therefore also look for the winning line.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// A run's recorded input replays to the same run: every contact, death and log line at the same frame and time.
TEST_F(Executable, ARecordedRunReplaysToTheSameEventStream) {
  const std::string stroke = std::string(PATHBLAST_TOOLS_DIR) + "/level1-stroke.json";
  const auto recorded = dir / "recorded.json";
  ShellCommand run = RunGame("--headless --scene 1 --frames 400 --input-script " + stroke + " --record " +
                             recorded.string() + " --events " + (dir / "first.jsonl").string() + DataDir());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The replay must start from the same saved progress as the first run, which was none; what the
  // first run saved could otherwise change the second.
  std::filesystem::remove_all(dir / "data");
  run = RunGame("--headless --scene 1 --frames 400 --input-script " + recorded.string() + " --events " +
                (dir / "replay.jsonl").string() + DataDir());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> first = Lines(dir / "first.jsonl");
  EXPECT_EQ(Lines(dir / "replay.jsonl"), first);
  const auto won = std::find_if(first.begin(), first.end(),
                                [](const std::string& line) { return line.find("Level Complete: 1") != std::string::npos; });
  EXPECT_NE(won, first.end()) << "the recorded run wins";
}

// A script played in a window takes frames of 1/60 s as headless, whatever the machine's frame rate: the stroke of
// level 1, scaled to a small window, wins, and two runs give the same events.
TEST_F(Executable, AScriptInAWindowPlaysTheSameRunEveryTime) {
  // The factor is 1/12, which takes a width of 1080 to 90 and a height of 1920 to 160, the window
  // used below. A press at x 540 moves to 45.
  constexpr float kScale = 90.0f / 1080.0f;
  nlohmann::json script =
      nlohmann::json::parse(std::ifstream(std::string(PATHBLAST_TOOLS_DIR) + "/level1-stroke.json"));
  for (nlohmann::json& event : script["events"]) {
    if (event.contains("x")) event["x"] = event["x"].get<float>() * kScale;
    if (event.contains("y")) event["y"] = event["y"].get<float>() * kScale;
  }
  const auto scriptFile = dir / "small-stroke.json";
  std::ofstream(scriptFile) << script.dump();
  std::vector<std::string> streams[2];
  for (int run = 0; run < 2; ++run) {
    const auto events = dir / ("window" + std::to_string(run) + ".jsonl");
    // Both runs start without saved progress, so a difference between the streams cannot come from
    // what the first one stored.
    std::filesystem::remove_all(dir / "data");
    const ShellCommand game = RunGame("--window 90x160 --ads off --scene 1 --frames 400 --input-script " +
                                          scriptFile.string() + " --events " + events.string() + DataDir(),
                                      "SDL_VIDEODRIVER=offscreen ");
    ASSERT_EQ(game.exitCode, 0) << game.output;
    streams[run] = Lines(events);
  }
  EXPECT_EQ(streams[1], streams[0]);
  EXPECT_NE(std::find_if(streams[0].begin(), streams[0].end(),
                         [](const std::string& line) { return line.find("Level Complete: 1") != std::string::npos; }),
            streams[0].end())
      << "the stroke wins in the window";
}

// The script is written whole at the end of the run: a run killed on the way leaves none.
TEST_F(Executable, ARunKilledOnTheWayLeavesNoTornRecording) {
  const auto recorded = dir / "killed.json";
  // A million frames are asked for so that the run is still going when it is killed after one
  // second. SIGKILL cannot be caught, so the game has no chance to tidy up, and even a temporary
  // file would show.
  const ShellCommand run =
      RunGame("--headless --scene 1 --frames 1000000 --record " + recorded.string() + DataDir(), "timeout -s KILL 1 ");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(recorded));
  EXPECT_FALSE(std::filesystem::exists(recorded.string() + ".tmp"));
}

// A designer asks the game what a component takes.
TEST_F(Executable, DescribeListsTheTypesAndOneTypesFields) {
  ShellCommand run = RunGame("--describe");
  EXPECT_EQ(run.exitCode, 0);
  // The line break is part of each search, so a longer name that merely begins with the same
  // letters does not count as a match.
  for (const char* type : {"Explodable\n", "LevelManager\n", "Boss\n"}) EXPECT_NE(run.output.find(type), std::string::npos);
  run = RunGame("--describe Cam");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("initialCoveringType: one of \"FitInside\", \"Envelope\" (or 0-1); default \"FitInside\""),
            std::string::npos)
      << run.output;
  run = RunGame("--describe Explodable");
  EXPECT_NE(run.output.find("armDelay: a number in s, from 0 to 60; default 1"), std::string::npos) << run.output;
  run = RunGame("--describe NoSuchType");
  // An unknown type is treated like any other bad option and ends with 2.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("no component type \"NoSuchType\""), std::string::npos) << run.output;
}
