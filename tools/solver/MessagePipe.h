#pragma once
// A one-way channel between forked processes: JSON messages, each preceded by its length, over a pipe. A message
// of at most PIPE_BUF bytes goes out in one write, so several writers (the trials of one branch) never mix theirs.
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace solver {

class MessagePipe {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Status { Message, Timeout, Closed };

  MessagePipe();
  ~MessagePipe();
  MessagePipe(const MessagePipe&) = delete;
  MessagePipe& operator=(const MessagePipe&) = delete;

  // Each process keeps the end it uses: a reader sees Closed only once every copy of the writing end is closed.
  void CloseReading();
  void CloseWriting();
  // False when the reader is gone.
  bool Send(const nlohmann::json& message) const;
  // Waits for a whole message until `deadline`; an interruption ends the wait as a timeout.
  Status Receive(nlohmann::json& message, Clock::time_point deadline);

 private:
  bool TakeBuffered(nlohmann::json& message);

  int myRead = -1;
  int myWrite = -1;
  std::string myBuffer;
};

}  // namespace solver
