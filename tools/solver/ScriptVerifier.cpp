/*
 * Plays a script to its outcome in a forked child and brings the result back over a pipe. The
 * child sends either an error or the verdict with its frame; the parent turns that, or silence,
 * into a Replay.
 */
#include "solver/ScriptVerifier.h"

#include <nlohmann/json.hpp>

#include "solver/ForkedProcess.h"
#include "solver/LevelSession.h"
#include "solver/MessagePipe.h"

namespace solver {
namespace {

// Frames run at one to two thousand a second; this leaves room for a slow machine.
constexpr auto kReplayTimeout = std::chrono::minutes(5);

int Replay(const std::string& scene, unsigned seed, const std::filesystem::path& script, int maxFrames,
           const MessagePipe& reply) {
  LevelSession session(seed);
  std::string error;
  // The script is loaded before the scene, and either failure leaves its reason in `error`.
  if (!session.LoadScript(script, error) || !session.Load(scene, error)) {
    reply.Send({{"error", error}});
    return 1;
  }
  session.RunToOutcome(maxFrames);
  const bool won = session.CurrentStanding().verdict == Standing::Verdict::Won;
  return reply.Send({{"won", won}, {"frame", session.FrameCount()}}) ? 0 : 1;
}

}  // namespace

ScriptVerifier::Replay ScriptVerifier::Run(const std::string& scene, unsigned seed, const std::filesystem::path& script,
                                           int maxFrames) {
  MessagePipe reply;
  ForkedProcess process([&] {
    reply.CloseReading();
    return solver::Replay(scene, seed, script, maxFrames, reply);
  });
  // The parent must give up its writing end, or a child that died without a word would not show as
  // Closed and the wait would last the full timeout.
  reply.CloseWriting();
  nlohmann::json message;
  if (reply.Receive(message, MessagePipe::Clock::now() + kReplayTimeout) != MessagePipe::Status::Message) {
    // A child that timed out may still be running; without the kill, Wait could block on it.
    process.Kill();
    return {false, 0, "the replay ended with code " + std::to_string(process.Wait()) + " and no result"};
  }
  process.Wait();  // it removes its files on the way out
  if (message.contains("error")) return {false, 0, message["error"].get<std::string>()};
  return {message.at("won").get<bool>(), message.at("frame").get<int>(), ""};
}

}  // namespace solver
