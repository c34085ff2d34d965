#pragma once
// Steps started routines at the frame's routine passes and ends them with their host.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
class Object;

enum class RoutinePass { Fixed, Frame, EndOfFrame };

class RoutineRunner {
 public:
  ~RoutineRunner();
  // Runs the routine's first step inside the call.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& host);
  // Ends routines whose host's object is no longer active.
  void StopInactive();
  void Run(RoutinePass pass);
  uint64_t CurrentPass() const { return myPass; }
  int Count() const;
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Component* host;
    LifeHandle hostLife;
    Routine::Handle root;
    Routine::Handle leaf;
    WaitState wait;
    bool stopped = false;
    bool running = false;
  };
  bool Due(const Entry& entry, RoutinePass pass) const;
  void Resume(Entry& entry);
  bool HostGone(const Entry& entry) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> myEntries;
  uint64_t myPass = 1;
  uint64_t myNextId = 1;
  int myDepth = 0;
};

}  // namespace platform
