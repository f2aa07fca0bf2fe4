#pragma once
// SceneOperation: an asynchronous scene load or unload. A routine can co_await it (it is
// waitable); others subscribe with OnCompleted. Operations complete on the main thread in
// the order they were issued. One that cannot run (an unknown scene) is done and failed
// at once.

#include <functional>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/IWaitable.hpp"

namespace Platform {

class SceneOperation final : public IWaitable {
 public:
  explicit SceneOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

  const std::string& sceneName() const noexcept { return m_sceneName; }
  bool isDone() const noexcept { return m_done; }
  bool failed() const noexcept { return m_failed; }
  // 0 to 1; 1 once done.
  float progress() const noexcept { return m_progress; }
  bool keepWaiting() const override { return !m_done; }

  // Called on completion; once done, a new handler is called at once.
  void OnCompleted(std::function<void(SceneOperation&)> handler);

 private:
  friend class SceneSystem;
  void Complete(bool failed);

  std::string m_sceneName;
  bool m_done = false;
  bool m_failed = false;
  float m_progress = 0.0f;
  Event<SceneOperation&> m_completed;
};

}  // namespace Platform
