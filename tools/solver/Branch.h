#pragma once
// One state of the search in a process of its own: the level played from its first frame through a prefix of
// shots, standing where the next shot is taken. Trials fork from that state, each playing shots on in a copy of its
// own, so the prefix is played once for all of them and every trial starts from the same frame.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "solver/ForkedProcess.h"
#include "solver/LevelFacts.h"
#include "solver/MessagePipe.h"
#include "solver/Shot.h"
#include "solver/TrialResult.h"

namespace solver {

class LevelSession;

class Branch {
 public:
  using Clock = MessagePipe::Clock;
  // The shots of one trial, played one after the other while the level goes on.
  using Task = std::vector<Shot>;
  // Sees each result as it comes in; true ends the run there.
  using Stop = std::function<bool(const TrialResult&)>;

  struct Plan {
    std::string scene;
    unsigned seed = 1;
    std::filesystem::path folder;  // the run's temporary folder; each trial makes its own inside
    std::vector<Shot> prefix;
    std::filesystem::path script;  // where the prefix's input is saved as a script; empty: nowhere
    std::filesystem::path played;  // a script of screen pixels played from the level's first frame instead
  };

  explicit Branch(const Plan& plan);
  // Asks the branch to end its trials and itself, which removes its files; one that does not end in time is killed
  // with everything it started. (Branches made later hold copies of this one's pipe ends, so closing them would not
  // reach it.)
  ~Branch();
  Branch(const Branch&) = delete;
  Branch& operator=(const Branch&) = delete;

  // Waits until it stands ready; nothing, with `error` set, when the level did not load or the process died.
  std::optional<LevelFacts> Ready(Clock::time_point deadline, std::string& error);
  // Plays the tasks, `workers` at a time, until all are done or the deadline passes; trials still running then are
  // dropped. Once `stop` holds for a result, no task after it starts or counts, and the tasks before it are still
  // waited for, so the run ends the same way however many workers share it. The results come in the tasks' order,
  // each with its task's index as its id.
  std::vector<TrialResult> Run(const std::vector<Task>& tasks, int workers, Clock::time_point deadline,
                               const Stop& stop = {});

 private:
  using Trials = std::map<int, std::unique_ptr<ForkedProcess>>;

  static int Serve(const Plan& plan, MessagePipe& requests, const MessagePipe& replies);
  static void ServeTrials(LevelSession& session, const Plan& plan, MessagePipe& requests, const MessagePipe& replies);
  static int PlayTrial(LevelSession& session, const Plan& plan, const nlohmann::json& request,
                       const MessagePipe& replies);
  static void ReportEnded(Trials& trials, const MessagePipe& replies);

  MessagePipe myRequests;
  MessagePipe myReplies;
  std::unique_ptr<ForkedProcess> myProcess;
  int myNextId = 0;
};

}  // namespace solver
