#include "solver/Branch.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/data/Store.h"
#include "solver/LevelSession.h"
#include "solver/TempFolder.h"

namespace solver {
namespace {

// How often a waiting branch looks for trials that ended without a word.
constexpr auto kReapInterval = std::chrono::milliseconds(20);
// A branch asked to end takes a few milliseconds to tear its level down.
constexpr auto kQuitTimeout = std::chrono::seconds(5);

nlohmann::json Request(int id, const Branch::Task& task) {
  nlohmann::json shots = nlohmann::json::array();
  for (const Shot& shot : task) shots.push_back(shot.ToJson());
  return {{"id", id}, {"shots", shots}};
}

std::vector<Shot> ShotsOf(const nlohmann::json& request) {
  std::vector<Shot> shots;
  for (const nlohmann::json& shot : request.at("shots")) shots.push_back(Shot::FromJson(shot));
  return shots;
}

// The branch's store as it stands between two frames, in a folder of the trial's own: trials writing progress at
// once must not share one file.
void MoveStore(const std::filesystem::path& to) {
  const std::filesystem::path from = platform::Store::Folder();
  for (const char* name : {"store.json", "store.json.bak"}) {
    std::error_code ignored;
    std::filesystem::copy_file(from / name, to / name, ignored);
  }
  platform::Store::Open(to);
}

}  // namespace

Branch::Branch(const Plan& plan) {
  myProcess = std::make_unique<ForkedProcess>(
      [&] {
        myRequests.CloseWriting();
        myReplies.CloseReading();
        return Serve(plan, myRequests, myReplies);
      },
      true);
  myRequests.CloseReading();
  myReplies.CloseWriting();
}

Branch::~Branch() {
  myRequests.Send({{"quit", true}});
  // Results still on their way are dropped; the pipe closes once the branch and its trials have ended.
  nlohmann::json late;
  const Clock::time_point deadline = Clock::now() + kQuitTimeout;
  while (myReplies.Receive(late, deadline) == MessagePipe::Status::Message) {
  }
}

std::optional<LevelFacts> Branch::Ready(Clock::time_point deadline, std::string& error) {
  nlohmann::json message;
  switch (myReplies.Receive(message, deadline)) {
    case MessagePipe::Status::Message:
      if (message.contains("facts")) return LevelFacts::FromJson(message["facts"]);
      error = message.value("error", "the branch reported nothing useful");
      return std::nullopt;
    case MessagePipe::Status::Timeout:
      error = "the level did not stand ready in time";
      return std::nullopt;
    case MessagePipe::Status::Closed:
      break;
  }
  error = "the level's process ended with code " + std::to_string(myProcess->Wait()) + " before it stood ready";
  return std::nullopt;
}

std::vector<TrialResult> Branch::Run(const std::vector<Task>& tasks, int workers, Clock::time_point deadline,
                                     const Stop& stop) {
  std::vector<TrialResult> results;
  std::map<int, int> running;  // request id to task index
  size_t next = 0;
  // The earliest task `stop` held for: the ones before it still count, the ones after it are dropped.
  std::optional<int> stopAt;
  const auto awaited = [&] {
    return std::any_of(running.begin(), running.end(), [&](const auto& trial) { return trial.second < *stopAt; });
  };
  while (stopAt ? awaited() : next < tasks.size() || !running.empty()) {
    for (; !stopAt && static_cast<int>(running.size()) < workers && next < tasks.size(); ++next) {
      if (!myRequests.Send(Request(myNextId, tasks[next]))) break;
      running[myNextId++] = static_cast<int>(next);
    }
    nlohmann::json message;
    if (myReplies.Receive(message, deadline) != MessagePipe::Status::Message) break;
    TrialResult result = TrialResult::FromJson(message.at("trial"));
    const auto task = running.find(result.id);
    if (task == running.end()) continue;  // a dropped trial of an earlier run
    result.id = task->second;
    running.erase(task);
    results.push_back(result);
    if (stop && stop(result) && (!stopAt || result.id < *stopAt)) stopAt = result.id;
  }
  if (!running.empty()) myRequests.Send({{"cancel", true}});
  if (stopAt) std::erase_if(results, [&](const TrialResult& result) { return result.id > *stopAt; });
  std::sort(results.begin(), results.end(), [](const TrialResult& a, const TrialResult& b) { return a.id < b.id; });
  return results;
}

int Branch::Serve(const Plan& plan, MessagePipe& requests, const MessagePipe& replies) {
  LevelSession session(plan.seed);
  std::string error;
  if (!session.Load(plan.scene, error)) {
    replies.Send({{"error", error}});
    return 1;
  }
  if (!plan.played.empty()) {
    if (!session.Restate(plan.played, error)) {
      replies.Send({{"error", error}});
      return 1;
    }
  } else {
    session.Intro();
    session.PlayOn(plan.prefix);
  }
  if (!plan.script.empty() && !session.SaveScript(plan.script, error)) {
    replies.Send({{"error", error}});
    return 1;
  }
  if (!replies.Send({{"facts", session.Facts().ToJson()}})) return 1;
  ServeTrials(session, plan, requests, replies);
  return 0;
}

void Branch::ServeTrials(LevelSession& session, const Plan& plan, MessagePipe& requests, const MessagePipe& replies) {
  Trials trials;
  for (;;) {
    nlohmann::json request;
    const MessagePipe::Status status = requests.Receive(request, Clock::now() + kReapInterval);
    ReportEnded(trials, replies);
    if (status == MessagePipe::Status::Closed || (status == MessagePipe::Status::Message && request.contains("quit"))) {
      break;
    }
    if (status == MessagePipe::Status::Timeout) continue;
    if (request.contains("cancel")) {
      trials.clear();  // killed and waited for
      continue;
    }
    trials.emplace(request.at("id").get<int>(),
                   std::make_unique<ForkedProcess>([&] { return PlayTrial(session, plan, request, replies); }));
  }
}

int Branch::PlayTrial(LevelSession& session, const Plan& plan, const nlohmann::json& request,
                      const MessagePipe& replies) {
  TempFolder own("trial", plan.folder);
  MoveStore(own.Path());
  TrialResult result;
  result.id = request.at("id").get<int>();
  const int first = session.FrameCount();
  result.kills = session.PlayOn(ShotsOf(request));
  result.standing = session.CurrentStanding();
  result.miss = session.LastMiss();
  result.frames = session.FrameCount() - first;
  return replies.Send({{"trial", result.ToJson()}}) ? 0 : 1;
}

// A trial that ended without its result (a crash) still answers, as a failure, so nobody waits for it.
void Branch::ReportEnded(Trials& trials, const MessagePipe& replies) {
  for (auto trial = trials.begin(); trial != trials.end();) {
    const std::optional<int> code = trial->second->Poll();
    if (!code) {
      ++trial;
      continue;
    }
    if (*code != 0) {
      TrialResult failed;
      failed.id = trial->first;
      failed.failed = true;
      failed.standing.verdict = Standing::Verdict::Lost;
      replies.Send({{"trial", failed.ToJson()}});
    }
    trial = trials.erase(trial);
  }
}

}  // namespace solver
