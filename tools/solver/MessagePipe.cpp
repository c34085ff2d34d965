/*
 * Carries JSON messages from one process to another as a four-byte length followed by the text.
 * Send writes the packet out in full; Receive collects bytes in myBuffer until TakeBuffered can
 * cut a whole message from its front. The length is in the machine's own byte order, which suits
 * two processes on the same machine.
 */
#include "solver/MessagePipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "solver/Interruption.h"

namespace solver {
namespace {

constexpr size_t kHeader = sizeof(std::uint32_t);

}  // namespace

MessagePipe::MessagePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  myRead = fds[0];
  myWrite = fds[1];
}

MessagePipe::~MessagePipe() {
  CloseReading();
  CloseWriting();
}

void MessagePipe::CloseReading() {
  // Setting the descriptor to -1 afterwards lets the destructor run without closing a number that
  // has since been given to something else.
  if (myRead >= 0) close(myRead);
  myRead = -1;
}

void MessagePipe::CloseWriting() {
  if (myWrite >= 0) close(myWrite);
  myWrite = -1;
}

bool MessagePipe::Send(const nlohmann::json& message) const {
  const std::string body = message.dump();
  const auto length = static_cast<std::uint32_t>(body.size());
  std::string packet(kHeader, '\0');
  std::memcpy(packet.data(), &length, kHeader);
  packet += body;
  // A write may take only part of the packet or be broken off by a signal, so it goes on from the
  // bytes already sent.
  for (size_t sent = 0; sent < packet.size();) {
    const ssize_t written = write(myWrite, packet.data() + sent, packet.size() - sent);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    sent += static_cast<size_t>(written);
  }
  return true;
}

MessagePipe::Status MessagePipe::Receive(nlohmann::json& message, Clock::time_point deadline) {
  char chunk[1 << 16];
  // The buffer is looked at first, so a message already read is returned even after the deadline.
  while (!TakeBuffered(message)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd reader{myRead, POLLIN, 0};
    // Past the deadline the wait is 0, which still picks up bytes that are ready; the upper bound
    // keeps the value within an int.
    const int ready = poll(&reader, 1, static_cast<int>(std::clamp<long long>(left, 0, 1 << 30)));
    if (ready < 0 && errno == EINTR && Interruption::Requested()) return Status::Timeout;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Status::Timeout;
    const ssize_t got = read(myRead, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Status::Closed;
    myBuffer.append(chunk, static_cast<size_t>(got));
  }
  return Status::Message;
}

bool MessagePipe::TakeBuffered(nlohmann::json& message) {
  if (myBuffer.size() < kHeader) return false;
  std::uint32_t length = 0;
  std::memcpy(&length, myBuffer.data(), kHeader);
  // A body of 20 bytes needs 24 in the buffer. Anything beyond stays for the next call.
  if (myBuffer.size() < kHeader + length) return false;
  message = nlohmann::json::parse(myBuffer.begin() + kHeader, myBuffer.begin() + kHeader + length);
  myBuffer.erase(0, kHeader + length);
  return true;
}

}  // namespace solver
