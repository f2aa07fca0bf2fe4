/*
 * Drives coroutines as entries that each hold a root frame, the leaf frame to resume next and the
 * wait that holds it back. Start runs a routine to its first wait; BeginWait records that wait,
 * and the two frame passes, ResumeWaiting and ResumeEndOfFrame, call Resume once it is over.
 * Finish destroys the frame and forgets the id at once, while the entry itself stays in the list
 * until Compact. Compact runs only when m_iterating is back at 0, so a pass never loses entries
 * under its feet when a routine starts or stops others.
 */
#include "platform/engine/core/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"

namespace Platform {

namespace {
std::uint64_t g_nextRoutineId = 0;  // process-wide, so a handle never names a later routine
}

namespace Detail {

// Turns a relative wait into a due time on the clock it names: 1.5 scaled seconds begun at time 12
// are due at 13.5. The frame number is stored for every kind, because ResumeWaiting skips a wait
// begun in the current frame. The leaf is the frame that waits, which need not be the root.
void BeginWait(RoutineContext& context, std::coroutine_handle<> frame, RoutineWait wait) {
  const Engine* engine = Engine::Current();
  const FrameClock clock = engine ? engine->clock() : FrameClock{};
  wait.frame = clock.frameCount;
  if (wait.kind == RoutineWaitKind::ScaledTime) wait.due = clock.time + wait.seconds;
  if (wait.kind == RoutineWaitKind::RealTime) wait.due = clock.realtimeSinceStartup + wait.seconds;
  context.leaf = frame;
  context.wait = std::move(wait);
}

}  // namespace Detail

bool RoutineHandle::IsRunning() const {
  const Engine* engine = Engine::Current();
  return engine && engine->routines().IsRunning(*this);
}

RoutineScheduler::RoutineScheduler(Engine& engine) : m_engine(engine) {}

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : m_entries)
    if (!entry->finished && entry->root) entry->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++g_nextRoutineId;
  entry->owner = Ref<Behaviour>(owner);
  entry->owned = owner != nullptr;
  entry->root = root;
  entry->leaf = root;
  // Must precede the first Resume: the routine may reach a wait during it, and the wait is
  // recorded in this entry.
  root.promise().context = entry.get();
  Entry& started = *entry;
  m_entries.push_back(std::move(entry));
  m_byId.emplace(started.id, &started);
  // Copied out before the routine runs, since Compact may free the entry of one that ends without
  // waiting. The caller then holds a handle for which IsRunning is already false.
  RoutineHandle handle{started.id};
  ++m_iterating;  // keeps the entry in place while it runs
  Resume(started);
  --m_iterating;
  if (m_iterating == 0) Compact();
  return handle;
}

bool RoutineScheduler::Stop(RoutineHandle handle, const Behaviour* owner) {
  auto it = m_byId.find(handle.id);
  if (it == m_byId.end()) return false;
  Entry& entry = *it->second;
  if (owner && entry.owner.Get() != owner) return false;
  // A frame may only be destroyed while suspended, so a routine that stops itself is just flagged
  // here, and Resume finishes it once control comes back.
  if (entry.running) {
    entry.stopped = true;
  } else {
    Finish(entry);
    if (m_iterating == 0) Compact();
  }
  return true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  if (!owner) return;
  ++m_iterating;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& entry = *m_entries[i];
    if (entry.finished || !entry.owned || entry.owner.Get() != owner) continue;
    if (entry.running)
      entry.stopped = true;
    else
      Finish(entry);
  }
  --m_iterating;
  if (m_iterating == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return m_byId.contains(handle.id); }

void RoutineScheduler::Resume(Entry& entry) {
  if (entry.finished || entry.running) return;
  if (entry.owned && !entry.owner) {
    Finish(entry);  // the owner is gone: its frame must never run again
    return;
  }
  entry.running = true;
  // Cleared before resuming, not after, because the routine writes its next wait into this field
  // while it runs.
  entry.wait = {};
  {
    ObjectLifecycle::CallbackScope scope;
    entry.leaf.resume();
  }
  entry.running = false;
  // Completion is read from the root, as the resumed leaf may be a nested frame. It is tested
  // before the stop flag, so an error is still logged when a routine stopped itself and then
  // threw.
  if (entry.root.done()) {
    if (auto error = entry.root.promise().error) ObjectLifecycle::LogException(error, entry.owner.Get());
    Finish(entry);
  } else if (entry.stopped) {
    Finish(entry);
  }
}

// Marks the entry finished, drops its id and empties root before destroying the frame: destructors
// of the frame's locals may call back into the scheduler and must find this routine already gone.
void RoutineScheduler::Finish(Entry& entry) {
  if (entry.finished) return;
  entry.finished = true;
  m_byId.erase(entry.id);
  Routine::Handle root = std::exchange(entry.root, {});
  if (root) root.destroy();
  entry.wait = {};
}

void RoutineScheduler::ResumeWaiting() {
  using Kind = Detail::RoutineWaitKind;
  ++m_iterating;
  const FrameClock& clock = m_engine.clock();
  // Routines started during the pass are appended beyond this count and wait for a later pass.
  // Growth of the vector does not move the entries, which are held by pointer.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *m_entries[i];
    // A wait begun in frame 10 is skipped for the rest of frame 10 and first looked at in frame
    // 11, even if its time is already due.
    if (entry.finished || entry.running || entry.wait.frame >= clock.frameCount) continue;
    bool ready = false;
    switch (entry.wait.kind) {
      case Kind::NextFrame:
        ready = true;
        break;
      case Kind::ScaledTime:
        ready = clock.time >= entry.wait.due;
        break;
      case Kind::RealTime:
        ready = clock.realtimeSinceStartup >= entry.wait.due;
        break;
      case Kind::Condition:
        try {
          ObjectLifecycle::CallbackScope scope;
          ready = entry.wait.done();
        } catch (...) {
          ObjectLifecycle::LogException(std::current_exception(), entry.owner.Get());
          Finish(entry);
          continue;
        }
        break;
      case Kind::EndOfFrame:
      case Kind::None:
        break;
    }
    if (ready) Resume(entry);
  }
  --m_iterating;
  if (m_iterating == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++m_iterating;
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *m_entries[i];
    if (!entry.finished && !entry.running && entry.wait.kind == Detail::RoutineWaitKind::EndOfFrame) Resume(entry);
  }
  --m_iterating;
  if (m_iterating == 0) Compact();
}

// Frees the entries, so references to finished ones die here. Callers check m_iterating first.
void RoutineScheduler::Compact() {
  std::erase_if(m_entries, [](const auto& entry) { return entry->finished; });
}

}  // namespace Platform
