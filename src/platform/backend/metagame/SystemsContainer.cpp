/*
 * Drives a list of systems through start, pause, resume and shutdown in the order they were added.
 * Each pass works on a copy of the list, and a lifetime token source lets shutdown cancel a start
 * or refresh that is still running.
 */
#include "platform/backend/metagame/SystemsContainer.hpp"

#include <stdexcept>

namespace Platform::MetaGame {

SystemsContainer::SystemsContainer(std::string name, std::shared_ptr<NetworkMonitor> monitor,
                                   std::shared_ptr<ILogger> logger)
    : m_name(std::move(name)),
      m_monitor(monitor ? std::move(monitor) : std::make_shared<NetworkMonitor>()),
      m_logger(std::move(logger)) {}

void SystemsContainer::Add(std::shared_ptr<ISystem> system) {
  if (!system) throw std::invalid_argument("system");
  std::lock_guard lock(m_mutex);
  m_systems.push_back(std::move(system));
}

// Returns a copy so that callers run system code without holding the mutex, and the shared
// pointers keep each system alive meanwhile.
std::vector<std::shared_ptr<ISystem>> SystemsContainer::Systems() const {
  std::lock_guard lock(m_mutex);
  return m_systems;
}

Tasks::Task<void> SystemsContainer::InitialiseAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  // Cancelled by either the caller's token or ShutdownAsync.
  auto linked = Tasks::CancellationTokenSource::CreateLinkedTokenSource(token, m_lifetime.Token());
  if (!co_await m_monitor->IsOnlineAsync(linked.Token()))
    throw std::runtime_error("Systems container " + m_name + " cannot initialise: the network is unreachable.");
  // Each system finishes before the next begins; a throw leaves the later ones unstarted and the
  // container uninitialised.
  for (const auto& system : Systems()) {
    if (m_logger) m_logger->Debug("Initialising system " + system->Name());
    co_await system->InitialiseAsync(linked.Token());
  }
  // A container shut down while it was starting stays down.
  if (!m_shutDown.load()) m_initialised = true;
}

Tasks::Task<void> SystemsContainer::PauseAsync() {
  for (const auto& system : Systems()) system->Pause();
  co_return;
}

Tasks::Task<void> SystemsContainer::ResumeAsync() {
  auto self = shared_from_this();
  for (const auto& system : Systems()) system->Resume();
  // Before initialisation the systems are told of the resume but not refreshed.
  if (!IsInitialised()) co_return;
  for (const auto& system : Systems()) {
    try {
      co_await system->RefreshAsync(m_lifetime.Token());
    } catch (const std::exception& e) {
      if (m_logger) m_logger->Warning("Refresh of " + system->Name() + " after resume failed: " + e.what());
    }
  }
}

Tasks::Task<void> SystemsContainer::ShutdownAsync() {
  // Set before the cancel, so an initialisation woken by it already sees the shutdown.
  m_shutDown = true;
  m_initialised = false;
  m_lifetime.Cancel();
  for (const auto& system : Systems()) system->Shutdown();
  co_return;
}

}  // namespace Platform::MetaGame
