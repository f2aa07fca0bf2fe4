#pragma once
// Runs the engine's routines: starts them, resumes each when its wait is over (in start
// order), stops them by handle or with their owner, and frees their frames. A routine's
// frame is never resumed after its owner was torn down.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Platform {

class Behaviour;
class Engine;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. With an owner, the routine ends when
  // the owner is torn down or stopped with it.
  RoutineHandle Start(Routine routine, Behaviour* owner);
  // Stops a routine; with an owner given, only one of that owner's. A routine that is
  // running right now ends at its next wait.
  bool Stop(RoutineHandle handle, const Behaviour* owner);
  void StopAll(const Behaviour* owner);

  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const noexcept { return m_byId.size(); }

  void ResumeWaiting();     // the routine phase of the frame
  void ResumeEndOfFrame();  // the end-of-frame phase

 private:
  struct Entry : Detail::RoutineContext {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    bool owned = false;
    Routine::Handle root;
    bool running = false;
    bool stopped = false;
    bool finished = false;
  };

  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  Engine& m_engine;
  std::vector<std::unique_ptr<Entry>> m_entries;  // start order; finished ones leave at Compact
  std::unordered_map<std::uint64_t, Entry*> m_byId;
  int m_iterating = 0;
};

}  // namespace Platform
