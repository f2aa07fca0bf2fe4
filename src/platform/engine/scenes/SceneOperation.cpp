/*
 * Settles an operation once and tells its subscribers, whether they came before or after
 * completion.
 */
#include "platform/engine/scenes/SceneOperation.hpp"

#include "platform/engine/core/ObjectLifecycle.hpp"

namespace Platform {

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> handler) {
  if (!handler) return;
  if (m_done)
    ObjectLifecycle::Guard(nullptr, [&] { handler(*this); });
  else
    m_completed.Add(std::move(handler));
}

void SceneOperation::Complete(bool failed) {
  // The first outcome stands; the flags are set before the handlers run, so they read the final
  // state.
  if (m_done) return;
  m_done = true;
  m_failed = failed;
  m_progress = 1.0f;
  m_completed.InvokeEach([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); }, *this);
  m_completed.Clear();
}

}  // namespace Platform
