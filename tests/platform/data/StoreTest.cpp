/*
 * Checks the Store's save and recovery behaviour on real files: tests set values, flush them to
 * store.json, close and reopen, often damaging, removing or replacing files in between. Store is
 * called without an object, so its state belongs to the whole process; the fixture gives a test a
 * fresh root folder and closes the store afterwards. Captured log lines serve as evidence beside
 * the values and files. Work that needs lowered rights, a file-size limit or a sudden kill happens
 * in a forked child, which leaves the test process unchanged. The final test stands apart and
 * checks the default folder against environment variables.
 */
#include "platform/data/Store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Binary mode keeps the bytes as they are, which the comparisons with damaged content rely on. A
// file that can't be opened gives "", the same as an empty one.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before a test reopens the store.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
    // afterwards it holds the name of the folder created.
    std::string pattern = (fs::temp_directory_path() / "pathblast-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    myRoot = pattern;
  }

  void TearDown() override {
    // Several tests end with the store still open. Closing it here, before its folder is deleted,
    // also keeps their values from reaching the next test.
    Store::Close();
    fs::remove_all(myRoot);
    Log::SetConsole(true);
  }

  fs::path Folder(const std::string& name) const { return myRoot / name; }

  // Matches on names alone, so a set-aside folder, pipe or link counts like a file, and so does a
  // set-aside store.json.bak. The folder must exist, or the iterator throws.
  static std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }

  // Leaves coins = 2 in store.json and coins = 1 in its previous copy.
  static void SaveTwoGenerations(const fs::path& folder) {
    // A failing ASSERT in this helper returns from the helper alone; the calling test carries on.
    ASSERT_TRUE(Store::Open(folder));
    Store::SetInt("coins", 1);
    ASSERT_TRUE(Store::Flush());
    // The value has to change between the two flushes, because a flush without a change writes
    // nothing and no second generation would come about.
    Store::SetInt("coins", 2);
    ASSERT_TRUE(Store::Flush());
    Store::Close();
  }

  // Set by SetUp and deleted with all its content by TearDown; the store folders of the fixture's
  // tests lie below it.
  fs::path myRoot;
};

TEST_F(StoreTest, ValuesOfEveryTypeSurviveReopening) {
  const fs::path folder = Folder("round-trip");
  // Edge values: negative zero, the smallest subnormal, the smallest normal and the largest float.
  // 16777217 is 2^24 + 1, which a float can't hold, so the array already contains 16777216 and
  // that is what must come back.
  const std::vector<float> floats = {0.1f, -0.0f, 1e-45f, 1.17549435e-38f, 3.40282347e38f, -123.456789f, 16777217.0f};
  ASSERT_TRUE(Store::Open(folder));
  Store::SetInt("level", 42);
  Store::SetInt("lowest", INT32_MIN);
  Store::SetInt("highest", INT32_MAX);
  for (size_t i = 0; i < floats.size(); ++i) Store::SetFloat("float" + std::to_string(i), floats[i]);
  Store::SetString("name", "Zoë \"the\" ✓ 🎯\n\ttab\\slash");
  Store::SetString("empty", "");
  Store::SetString("ключ", "значение");
  // Set and deleted before the first flush, so the key must not turn up in the reopened store.
  Store::SetInt("deleted", 5);
  Store::DeleteKey("deleted");
  ASSERT_TRUE(Store::Flush());
  Store::Close();
  EXPECT_EQ(Store::GetInt("level", -1), -1) << "Close must forget everything";

  ASSERT_TRUE(Store::Open(folder));
  EXPECT_EQ(Store::GetInt("level"), 42);
  EXPECT_EQ(Store::GetInt("lowest"), INT32_MIN);
  EXPECT_EQ(Store::GetInt("highest"), INT32_MAX);
  for (size_t i = 0; i < floats.size(); ++i) {
    // 99 is not among the saved values, so a lost key can't pass for a loaded one.
    const float loaded = Store::GetFloat("float" + std::to_string(i), 99.0f);
    // -0.0f == 0.0f is true, so the equality check below would miss a lost sign.
    EXPECT_EQ(std::signbit(loaded), std::signbit(floats[i])) << i;
    EXPECT_EQ(loaded, floats[i]) << i;
  }
  EXPECT_EQ(Store::GetString("name"), "Zoë \"the\" ✓ 🎯\n\ttab\\slash");
  EXPECT_TRUE(Store::HasKey("empty"));
  EXPECT_EQ(Store::GetString("ключ"), "значение");
  EXPECT_FALSE(Store::HasKey("deleted"));
  EXPECT_EQ(Store::GetInt("missing", 7), 7);
  EXPECT_EQ(Store::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(Store::GetString("missing", "none"), "none");
  EXPECT_TRUE(SetAsideFiles(folder).empty());

  // The file stays readable by people and by any JSON tool.
  const Json document = Json::parse(ReadText(folder / "store.json"));
  EXPECT_EQ(document["version"], 1);
  EXPECT_EQ(document["ints"]["level"], 42);
  EXPECT_EQ(document["checksum"].get<std::string>().size(), 16u);
}

TEST_F(StoreTest, KeyHoldsOneTypeAndWrongTypeGetsTheDefault) {
  const fs::path folder = Folder("types");
  ASSERT_TRUE(Store::Open(folder));
  Store::SetInt("score", 10);
  // The stored 10 is not converted to 10.0f or "10"; a getter of another type acts as if the key
  // were absent.
  EXPECT_EQ(Store::GetFloat("score", -1.0f), -1.0f);
  EXPECT_EQ(Store::GetString("score", "none"), "none");
  // Replaces the int under the same key. After reopening, the int getter must return its default,
  // which shows that the old entry did not stay in the file.
  Store::SetString("score", "ten");
  ASSERT_TRUE(Store::Flush());
  Store::Close();

  ASSERT_TRUE(Store::Open(folder));
  EXPECT_EQ(Store::GetInt("score", -1), -1);
  EXPECT_EQ(Store::GetString("score"), "ten");
  // Flushed and reopened so that the check covers the file and not just the values in memory.
  Store::DeleteAll();
  ASSERT_TRUE(Store::Flush());
  Store::Close();
  ASSERT_TRUE(Store::Open(folder));
  EXPECT_FALSE(Store::HasKey("score"));
}

TEST_F(StoreTest, UnencodableValuesAreRefusedInsteadOfPoisoningTheFile) {
  const fs::path folder = Folder("refused");
  ASSERT_TRUE(Store::Open(folder));
  LogCapture log;
  // The byte 0xff occurs nowhere in valid UTF-8, and 0xc0 0x80 on the next line is an overlong
  // form that UTF-8 forbids. JSON in turn has no number for infinity.
  Store::SetString("bad\xff", "x");
  Store::SetString("name", "bad\xc0\x80");
  Store::SetFloat("speed", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(Store::HasKey("bad\xff"));
  EXPECT_FALSE(Store::HasKey("name"));
  EXPECT_FALSE(Store::HasKey("speed"));
  // One line for each of the three refused calls: a bad key, a bad string value and a bad float.
  EXPECT_EQ(log.Count("Store ignored"), 3);
}

TEST_F(StoreTest, FlushWritesOnlyWhenSomethingChanged) {
  const fs::path folder = Folder("changes");
  const fs::path file = folder / "store.json";
  ASSERT_TRUE(Store::Open(folder));
  Store::SetInt("coins", 3);
  ASSERT_TRUE(Store::Flush());
  // Deleting the file behind the store's back makes a write visible: the file exists again only if
  // a flush really saved.
  fs::remove(file);

  EXPECT_TRUE(Store::Flush());
  // Setting the value already held and deleting an absent key must not count as changes, so the
  // next flush succeeds without bringing the file back.
  Store::SetInt("coins", 3);
  Store::DeleteKey("absent");
  EXPECT_TRUE(Store::Flush());
  EXPECT_FALSE(fs::exists(file));

  Store::SetInt("coins", 4);
  EXPECT_TRUE(Store::Flush());
  EXPECT_TRUE(fs::exists(file));
}

// One way to spoil store.json. The name also serves as the case's folder name and trace text.
struct Damage {
  const char* name;
  // Takes the whole text of the intact file and returns what is written in its place.
  std::function<std::string(const std::string&)> apply;
  // Looked for as part of a log line, so it may stop early, as in the garbage case, where the
  // parser's further wording is left open.
  const char* problem;
};

// Changes the parsed document but leaves its checksum entry as it was. An edit that stays
// well-formed, such as coins 2 to 3, is therefore caught by the checksum, while a wrong type is
// expected to be reported as such.
std::string Edited(const std::string& text, const std::function<void(Json&)>& edit) {
  Json document = Json::parse(text);
  edit(document);
  return document.dump(2);
}

TEST_F(StoreTest, CorruptFileIsSetAsideAndThePreviousCopyUsed) {
  // The cut inside a key keeps the text up to and including "co with its opening quote. The
  // garbage case passes the length 6 because its second byte is a NUL, which would otherwise end
  // the string. 1ll << 40 is a whole number but does not fit in 32 bits.
  const std::vector<Damage> damages = {
      {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }, "(malformed JSON: truncated)"},
      {"cut inside a key", [](const std::string& text) { return text.substr(0, text.find("\"coins\"") + 3); },
       "(malformed JSON: truncated)"},
      {"empty", [](const std::string&) { return std::string(); }, "(empty)"},
      {"garbage", [](const std::string&) { return std::string("\x7f\x00\xff\xfe{\x01", 6); }, "(malformed JSON"},
      {"checksum", [](const std::string& text) { return Edited(text, [](Json& d) { d["ints"]["coins"] = 3; }); },
       "(checksum mismatch)"},
      {"wrong type", [](const std::string& text) { return Edited(text, [](Json& d) { d["ints"]["coins"] = "two"; }); },
       "(\"ints\" entry \"coins\" is not an int)"},
      {"int too big",
       [](const std::string& text) { return Edited(text, [](Json& d) { d["ints"]["coins"] = 1ll << 40; }); },
       "(\"ints\" entry \"coins\" is not an int)"},
      {"map not object",
       [](const std::string& text) { return Edited(text, [](Json& d) { d["strings"] = Json::array(); }); },
       "(no \"strings\" map)"},
      {"version", [](const std::string& text) { return Edited(text, [](Json& d) { d["version"] = 2; }); },
       "(unsupported version 2)"},
      {"not an object", [](const std::string&) { return std::string("[1, 2, 3]"); }, "(not a JSON object)"},
      {"number overflow",
       [](const std::string& text) { return std::string(text).replace(text.find("\"version\": 1"), 12, "\"version\": 1e999"); },
       "(malformed JSON: number overflow parsing '1e999')"},
      {"deep version",
       [](const std::string& text) {
         // The brackets balance, so the JSON is well-formed, and its 110,000 characters stay far
         // below the 4 MiB limit; depth is what must be reported.
         const std::string deep = std::string(55000, '[') + std::string(55000, ']');
         // The 12 characters replaced are "version": 1 with its quotes and the single space after
         // the colon. If the store wrote it differently, find would return npos and replace would
         // throw.
         return std::string(text).replace(text.find("\"version\": 1"), 12, "\"version\": " + deep);
       },
       "(nested too deeply (over 128 levels))"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A folder per case keeps the set-aside files of one case out of the count of the next.
    const fs::path folder = Folder(damage.name);
    const fs::path file = folder / "store.json";
    SaveTwoGenerations(folder);
    const std::string damaged = damage.apply(ReadText(file));
    WriteText(file, damaged);

    // Capturing starts after the two saves, so the lines seen come from the reopening and what
    // follows it.
    LogCapture log;
    ASSERT_TRUE(Store::Open(folder));
    // store.json held 2 and the previous copy 1, so 1 shows which of them was loaded.
    EXPECT_EQ(Store::GetInt("coins"), 1);
    const std::vector<fs::path> setAside = SetAsideFiles(folder);
    ASSERT_EQ(setAside.size(), 1u);
    // The damaged bytes must survive unchanged under the new name, so that nothing is lost for
    // someone who wants to look at them.
    EXPECT_EQ(ReadText(setAside[0]), damaged);
    EXPECT_TRUE(log.ContainsError("Store file " + file.string() + " is corrupt " + damage.problem));
    EXPECT_TRUE(log.ContainsError("set aside as " + setAside[0].string() + "; using the previous copy"));

    // The recovered values are saved again, so the next start is clean.
    ASSERT_TRUE(Store::Flush());
    Store::Close();
    // Drops the expected errors, so that the empty log below speaks for the second start alone.
    log.Clear();
    ASSERT_TRUE(Store::Open(folder));
    EXPECT_EQ(Store::GetInt("coins"), 1);
    EXPECT_TRUE(log.Lines().empty());
    Store::Close();
  }
}

TEST_F(StoreTest, BothCopiesCorruptFallsBackToDefaults) {
  const fs::path folder = Folder("both");
  SaveTwoGenerations(folder);
  WriteText(folder / "store.json", "{\"version\": 1, \"ints\": {");
  WriteText(folder / "store.json.bak", "nonsense");

  LogCapture log;
  ASSERT_TRUE(Store::Open(folder));
  // -1 was never saved, so getting it means that neither generation was used.
  EXPECT_EQ(Store::GetInt("coins", -1), -1);
  EXPECT_EQ(SetAsideFiles(folder).size(), 2u);
  EXPECT_TRUE(log.ContainsError("store.json is corrupt (malformed JSON: truncated)"));
  EXPECT_TRUE(log.ContainsError("store.json.bak is corrupt (malformed JSON"));
  EXPECT_TRUE(log.ContainsError("using the defaults"));
}

// A store.json that is no file of ours is set aside unread: a device would never end, a pipe never answer.
TEST_F(StoreTest, WhatIsNoRegularFileIsSetAsideUnread) {
  // The last case writes 5 << 20 = 5,242,880 spaces, above the limit of 4,194,304 bytes. Opening
  // the pipe for reading would block, as it has no writer.
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"(not a regular file)", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
      {"(not a regular file)", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); }},
      {"(a folder, not a file)", [](const fs::path& file) { fs::create_directory(file); }},
      {"(over the 4 MiB size limit)", [](const fs::path& file) { WriteText(file, std::string(5 << 20, ' ')); }},
  };
  int round = 0;
  for (const auto& [problem, replace] : cases) {
    SCOPED_TRACE(problem);
    // Numbered, since two cases share the same problem text.
    const fs::path folder = Folder("special" + std::to_string(++round));
    SaveTwoGenerations(folder);
    // The name must be free first: creating a link, pipe or folder fails where a file already
    // exists.
    fs::remove(folder / "store.json");
    replace(folder / "store.json");
    LogCapture log;
    ASSERT_TRUE(Store::Open(folder));
    EXPECT_EQ(Store::GetInt("coins"), 1);
    EXPECT_EQ(SetAsideFiles(folder).size(), 1u);
    EXPECT_TRUE(log.ContainsError(std::string("store.json is corrupt ") + problem)) << log.Lines()[0].text;
    Store::Close();
  }
}

// Runs `check` in a forked child, without root's rights when the tests run as root, since root writes into
// read-only folders. Returns what the check found wrong, "" when nothing.
std::string InChild(const std::function<std::string()>& check) {
  // Carries the child's findings back as text. A gtest failure recorded in the child would stay in
  // the child's memory and never reach the parent's result.
  int result[2];
  if (::pipe(result) != 0) return "no pipe";
  const pid_t child = ::fork();
  // This branch ends in _exit, so the child neither returns into the test nor runs TearDown, which
  // would delete the parent's folder.
  if (child == 0) {
    ::close(result[0]);
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group.
    const bool dropped = ::getuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
    const std::string found = dropped ? check() : "could not drop root's rights";
    [[maybe_unused]] const ssize_t written = ::write(result[1], found.data(), found.size());
    ::_exit(0);
  }
  ::close(result[1]);
  std::string found;
  char buffer[256];
  // read returns 0 only when all write ends are closed, which is why the parent closes its own
  // before this loop. Reading before waitpid also keeps a child with much to say from blocking on
  // a full pipe.
  for (ssize_t count = 0; (count = ::read(result[0], buffer, sizeof buffer)) > 0;) found.append(buffer, static_cast<size_t>(count));
  ::close(result[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal may have written nothing, and "" would then look like success.
  return WIFEXITED(status) ? found : "the child died";
}

TEST_F(StoreTest, ReadOnlyFolderIsLoadedAndChangesStayInMemory) {
  const fs::path folder = Folder("read-only");
  SaveTwoGenerations(folder);
  // mkdtemp makes the root for its owner alone; a child that has given up root's rights needs read
  // and execute here to reach the folder.
  fs::permissions(myRoot, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // No one gets write permission, yet the files inside can still be listed and read.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string before = ReadText(folder / "store.json");
  const std::string found = InChild([&folder] {
    LogCapture log;
    // Open returns false here but still loads the values, so coins must be 2 below.
    if (Store::Open(folder)) return std::string("the folder was taken as writable");
    if (Store::GetInt("coins") != 2) return "coins " + std::to_string(Store::GetInt("coins"));
    Store::SetInt("coins", 5);
    // With a folder that can't be written, Flush reports success though nothing reaches the disk;
    // the parent's comparison at the end confirms that the file is unchanged.
    if (!Store::Flush() || Store::GetInt("coins") != 5) return std::string("the change was not kept in memory");
    Store::Close();
    if (log.Lines().size() != 1 || log.Count("is read-only") != 1) return "log: " + log.Lines().front().text;
    return std::string();
  });
  // Gives the owner write permission again, without which TearDown could not delete the folder's
  // content.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(found, "");
  EXPECT_EQ(ReadText(folder / "store.json"), before);
}

// A full disk: the failed save leaves the previous file and no half-written temporary one.
TEST_F(StoreTest, FailedSaveLeavesNoTemporaryFile) {
  const fs::path folder = Folder("full");
  SaveTwoGenerations(folder);
  fs::permissions(myRoot, fs::perms::owner_all | fs::perms::others_all);
  // The child may run as another user and must be able to create and rename files here, so that
  // the size limit is the one thing that makes the save fail.
  fs::permissions(folder, fs::perms::all);
  fs::permissions(folder / "store.json", fs::perms::all);
  const std::string before = ReadText(folder / "store.json");
  const std::string found = InChild([&folder] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Files may grow to 64 bytes. Writing past that raises SIGXFSZ, which would kill the child;
    // with the signal ignored, the write fails with an error instead, much as on a full disk. The
    // 1000 characters of padding are sure to exceed it.
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    LogCapture log;
    if (!Store::Open(folder)) return std::string("the folder was refused");
    Store::SetString("padding", std::string(1000, 'x'));
    if (Store::Flush()) return std::string("the save did not fail");
    if (fs::exists(folder / "store.json.tmp")) return std::string("store.json.tmp is left");
    if (log.Count("Store could not save") != 1) return std::string("the failure was not logged");
    return std::string();
  });
  EXPECT_EQ(found, "");
  EXPECT_EQ(ReadText(folder / "store.json"), before);
}

TEST_F(StoreTest, MissingFileFallsBackToThePreviousCopy) {
  const fs::path folder = Folder("missing");
  SaveTwoGenerations(folder);
  fs::remove(folder / "store.json");

  LogCapture log;
  ASSERT_TRUE(Store::Open(folder));
  EXPECT_EQ(Store::GetInt("coins"), 1);
  // There was no damaged file to keep, so falling back must not create a set-aside one.
  EXPECT_TRUE(SetAsideFiles(folder).empty());
  EXPECT_TRUE(log.ContainsError("store.json is missing; using the previous copy"));
}

TEST_F(StoreTest, FirstStartIsSilent) {
  LogCapture log;
  // Neither folder level exists yet. Finding no file and no previous copy is a normal first start,
  // unlike a missing store.json beside a copy, which is logged.
  ASSERT_TRUE(Store::Open(Folder("fresh/nested")));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Store::Folder(), Folder("fresh/nested"));
}

TEST_F(StoreTest, UnusableFolderKeepsValuesInMemory) {
  // A regular file in the middle of the path stops even root from creating a folder below it, so
  // this test needs no child with lowered rights.
  WriteText(myRoot / "blocker", "a file, not a folder");
  LogCapture log;
  EXPECT_FALSE(Store::Open(myRoot / "blocker" / "data"));
  EXPECT_TRUE(log.ContainsError("cannot be used"));
  Store::SetInt("coins", 9);
  EXPECT_EQ(Store::GetInt("coins"), 9);
  EXPECT_TRUE(Store::Flush());
}

TEST_F(StoreTest, SaveFailureIsReportedOnceAndRetried) {
  const fs::path folder = Folder("failing");
  ASSERT_TRUE(Store::Open(folder));
  // Putting a file where the folder was makes saving fail for any user, root included.
  fs::remove_all(folder);
  WriteText(folder, "the folder is gone");

  LogCapture log;
  Store::SetInt("coins", 1);
  EXPECT_FALSE(Store::Flush());
  Store::SetInt("coins", 2);
  EXPECT_FALSE(Store::Flush());
  // Two failed flushes, one line: a failure that goes on is not logged again.
  EXPECT_EQ(log.Count("Store could not save"), 1);

  fs::remove(folder);
  fs::create_directories(folder);
  // Nothing was set since the failed flush, so this one succeeds in saving 2 only if the failure
  // left the change pending.
  EXPECT_TRUE(Store::Flush());
  Store::Close();
  ASSERT_TRUE(Store::Open(folder));
  EXPECT_EQ(Store::GetInt("coins"), 2);
}

// Runs in a forked child until it is killed; every frame saves a counter and its text twin.
[[noreturn]] void RunWriter(const fs::path& folder, int readyPipe) {
  Store::Open(folder);
  // Ends the writer by itself should the parent die or fail before killing it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int value = Store::GetInt("counter") + 1; std::chrono::steady_clock::now() < deadline; ++value) {
    Store::SetInt("counter", value);
    Store::SetString("counterText", std::to_string(value));
    // The length runs from 0 to 4999 characters, so successive saves differ in size and a mix of
    // two files would not go unnoticed.
    Store::SetString("padding", std::string(static_cast<size_t>(value % 5000), 'x'));
    if (!Store::Flush()) ::_exit(2);
    // Closing the pipe after the first completed save is the ready signal; no byte is sent. -1
    // marks it as done, so that later frames don't close it again.
    if (readyPipe >= 0) {
      ::close(readyPipe);
      readyPipe = -1;
    }
  }
  ::_exit(0);
}

TEST_F(StoreTest, KillDuringSavesLeavesTheOldOrTheNewFile) {
  const fs::path folder = Folder("killed");
  std::random_device seed;
  const unsigned seedValue = seed();
  // Shown with a failure, so that the same sequence of delays can be produced again.
  SCOPED_TRACE("seed " + std::to_string(seedValue));
  std::mt19937 random(seedValue);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int lastSeen = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      RunWriter(folder, ready[1]);
    }
    ::close(ready[1]);
    char byte;
    // End of file comes once the writer closes its end, or dies; the parent has closed its own
    // copy, which would otherwise keep this read waiting.
    ASSERT_EQ(::read(ready[0], &byte, 1), 0) << "the writer's first save finished";
    ::close(ready[0]);
    // Up to 20 ms at random, so that the kill lands at different points of a save from round to
    // round.
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A writer that left by itself, with 2 after a failed flush or 0 at its deadline, was not
    // killed during its work, so the round proves nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

    // Has to be looked at before Open, which removes the temporary file.
    const bool cutShort = fs::exists(folder / "store.json.tmp");
    LogCapture log;
    ASSERT_TRUE(Store::Open(folder));
    const int counter = Store::GetInt("counter");
    // The writer starts at the saved counter plus one and had finished a save before the kill, so
    // the value must have grown even if the last save was lost.
    EXPECT_GT(counter, lastSeen);
    // Both keys are set before the same flush; if they differ, the file mixes two saves.
    EXPECT_EQ(Store::GetString("counterText"), std::to_string(counter));
    EXPECT_TRUE(SetAsideFiles(folder).empty());
    EXPECT_FALSE(fs::exists(folder / "store.json.tmp")) << "the next start removes what a save cut short left";
    EXPECT_EQ(log.Lines().size(), cutShort ? 1u : 0u);
    EXPECT_EQ(log.Count("Store removed " + (folder / "store.json.tmp").string()), cutShort ? 1 : 0);
    lastSeen = counter;
    Store::Close();
  }
}

// A nullptr means that the variable is unset, "" that it is set but empty; the cases expect both
// to be passed over.
struct FolderCase {
  const char* dataHome;
  const char* home;
  std::string expected;
};

void SetOrUnset(const char* name, const char* value) {
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

TEST(StoreDefaultFolderTest, FollowsTheDataHomeConvention) {
  // Copied into a string because the pointer from getenv may no longer be valid once the variable
  // is changed.
  const std::optional<std::string> savedDataHome =
      std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME")) : std::nullopt;
  const std::optional<std::string> savedHome =
      std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
  // Without HOME the user database still knows the user's home; the folder the game was started from is never it.
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_TRUE(user && user->pw_dir && *user->pw_dir) << "the user running the tests has a home in the user database";
  // Built before the loop, since getpwuid returns storage that a later call may overwrite.
  const std::string databaseHome = std::string(user->pw_dir) + "/.local/share/pathblast";
  const FolderCase cases[] = {
      {"/data", "/home/ann", "/data/pathblast"},
      {nullptr, "/home/ann", "/home/ann/.local/share/pathblast"},
      {"", "/home/ann", "/home/ann/.local/share/pathblast"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/pathblast"},
      {nullptr, nullptr, databaseHome},
      {nullptr, "", databaseHome},
  };
  for (const FolderCase& folderCase : cases) {
    // Both variables are put in place for each case, so nothing carries over from the one before.
    // With "relative/data" and "/home/ann", for example, the relative path is ignored and the
    // result lies under /home/ann.
    SetOrUnset("XDG_DATA_HOME", folderCase.dataHome);
    SetOrUnset("HOME", folderCase.home);
    EXPECT_EQ(Store::DefaultFolder(), fs::path(folderCase.expected))
        << (folderCase.dataHome ? folderCase.dataHome : "(unset)") << " / " << (folderCase.home ? folderCase.home : "(unset)");
  }
  // Environment variables belong to the process, so the original values, or their absence, are
  // restored for the tests that run later.
  SetOrUnset("XDG_DATA_HOME", savedDataHome ? savedDataHome->c_str() : nullptr);
  SetOrUnset("HOME", savedHome ? savedHome->c_str() : nullptr);
}

}  // namespace
}  // namespace platform
