/*
 * Replays a script in forked processes, one for each way of playing it, and collects how each
 * ended. Run starts a batch of Running objects; in each child Replay loads the level and the
 * script, plays to the outcome and sends a single JSON message, which Finish turns into a result
 * in the parent. The first replay that is not won ends the whole run.
 */
#include "solver/ScriptVerifier.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "solver/ForkedProcess.h"
#include "solver/LevelSession.h"
#include "solver/MessagePipe.h"

namespace solver {
namespace {

// Frames run at one to two thousand a second; this leaves room for a slow machine.
constexpr auto kReplayTimeout = std::chrono::minutes(5);

using Way = ScriptVerifier::Way;

int Replay(const ScriptVerifier::Level& level, const std::filesystem::path& script, int maxFrames, const Way& way,
           const MessagePipe& reply) {
  LevelSession session(level.seed, way.screen);
  std::string error;
  const bool loaded = way.fromTheLevelBefore ? session.LoadFromTheLevelBefore(level.buildIndex, error)
                                             : session.Load(level.scene, error);
  if (!loaded || !session.LoadScript(script, error, way.shift)) {
    reply.Send({{"error", error}});
    return 1;
  }
  // Events moved later need as many extra frames to play out: with maxFrames 600, a shift of 3
  // allows 603, while -3 still allows 600.
  session.RunToOutcome(maxFrames + std::max(way.shift, 0));
  const Standing standing = session.CurrentStanding();
  const bool won = standing.verdict == Standing::Verdict::Won;
  // The exit code tells whether the result was sent, not whether the level was won; a lost replay
  // also returns 0.
  return reply.Send({{"won", won}, {"frame", session.FrameCount()}, {"kills", standing.kills},
                     {"runners", standing.runners}})
             ? 0
             : 1;
}

// One replay under way in a process of its own.
class Running {
 public:
  Running(const ScriptVerifier::Level& level, const std::filesystem::path& script, int maxFrames, const Way& way)
      : myWay(way), myProcess([&] {
          myReply.CloseReading();
          return solver::Replay(level, script, maxFrames, way, myReply);
        }) {
    // With the parent's writing end closed, a child that dies without an answer shows up as Closed
    // instead of holding Receive until the timeout.
    myReply.CloseWriting();
  }

  ScriptVerifier::Replay Finish() {
    nlohmann::json message;
    if (myReply.Receive(message, MessagePipe::Clock::now() + kReplayTimeout) != MessagePipe::Status::Message) {
      // After a timeout the child may still be running, so it is killed before Wait asks for its
      // exit code.
      myProcess.Kill();
      return {myWay, false, 0, "the replay ended with code " + std::to_string(myProcess.Wait()) + " and no result"};
    }
    myProcess.Wait();  // it removes its files on the way out
    if (message.contains("error")) return {myWay, false, 0, message["error"].get<std::string>()};
    return {myWay, message.at("won").get<bool>(), message.at("frame").get<int>(), "",
            {message.at("kills").get<int>(), message.at("runners").get<int>()}};
  }

 private:
  Way myWay;
  MessagePipe myReply;  // made before the process, which writes to it
  ForkedProcess myProcess;
};

}  // namespace

std::string ScriptVerifier::Way::Describe() const {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (fromTheLevelBefore) add("reached from the level before it");
  if (shift != 0) {
    const int frames = std::abs(shift);
    add("with its events " + std::to_string(frames) + (frames == 1 ? " frame " : " frames ") +
        (shift < 0 ? "earlier" : "later"));
  }
  if (screen != LevelProof::kScreens.front()) add("at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
  return text;
}

// Results stand in the order of `ways` and may be fewer: after a loss the last one is the replay
// that failed, and the ways after it have no entry.
std::vector<ScriptVerifier::Replay> ScriptVerifier::Run(const Level& level, const std::filesystem::path& script,
                                                        int maxFrames, const std::vector<Way>& ways, int workers) {
  std::vector<Replay> replays;
  const size_t batch = static_cast<size_t>(std::max(workers, 1));
  // Five ways with two workers run as 2, 2 and 1; a batch starts only once the one before it has
  // been won throughout.
  for (size_t first = 0; first < ways.size(); first += batch) {
    // Held by pointer because the pipe inside a Running cannot be copied.
    std::vector<std::unique_ptr<Running>> running;
    for (size_t i = first; i < std::min(first + batch, ways.size()); ++i) {
      running.push_back(std::make_unique<Running>(level, script, maxFrames, ways[i]));
    }
    for (const std::unique_ptr<Running>& replay : running) {
      replays.push_back(replay->Finish());
      if (!replays.back().won) return replays;  // the others are killed on the way out
    }
  }
  return replays;
}

}  // namespace solver
