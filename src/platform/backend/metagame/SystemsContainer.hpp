#pragma once
// The meta-game systems of one signed-in player: built, initialised in order, found by type,
// told about pause and resume, shut down. A container counts as initialised only once every
// system's initialisation has finished; until then Get answers nothing.
//
// Threading: Add before InitialiseAsync, from one thread; the rest from any thread. Pause,
// resume and shutdown never need the caller's thread to finish.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/metagame/ILogger.hpp"
#include "platform/backend/metagame/ISystem.hpp"
#include "platform/backend/metagame/NetworkMonitor.hpp"

namespace Platform::MetaGame {

class SystemsContainer : public std::enable_shared_from_this<SystemsContainer> {
 public:
  SystemsContainer(std::string name, std::shared_ptr<NetworkMonitor> monitor, std::shared_ptr<ILogger> logger);

  const std::string& Name() const noexcept { return m_name; }
  const std::shared_ptr<NetworkMonitor>& Monitor() const noexcept { return m_monitor; }

  void Add(std::shared_ptr<ISystem> system);

  // Fails when the network monitor reports no network or a system fails to start; the
  // container then stays not initialised.
  Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token = {});
  bool IsInitialised() const noexcept { return m_initialised.load(); }

  // The first system of type T, once the container is initialised.
  template <typename T>
  std::shared_ptr<T> Get() const {
    if (!IsInitialised()) return nullptr;
    for (const auto& system : Systems())
      if (auto typed = std::dynamic_pointer_cast<T>(system)) return typed;
    return nullptr;
  }

  Tasks::Task<void> PauseAsync();
  // Each system is told, then refreshed; a refresh that fails is logged, not raised.
  Tasks::Task<void> ResumeAsync();
  Tasks::Task<void> ShutdownAsync();

 private:
  std::vector<std::shared_ptr<ISystem>> Systems() const;

  std::string m_name;
  std::shared_ptr<NetworkMonitor> m_monitor;
  std::shared_ptr<ILogger> m_logger;
  mutable std::mutex m_mutex;
  std::vector<std::shared_ptr<ISystem>> m_systems;
  std::atomic<bool> m_initialised{false};
  std::atomic<bool> m_shutDown{false};
  Tasks::CancellationTokenSource m_lifetime;
};

}  // namespace Platform::MetaGame
