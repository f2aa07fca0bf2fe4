#include "game/core/root/PlaceholderGameSystem.hpp"

#include <memory>
#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderTransitionManager.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV::Managers {

PlaceholderGameSystem::PlaceholderGameSystem(std::string standsFor) : m_standsFor(std::move(standsFor)) {}

void PlaceholderGameSystem::Initialise(const GameManagerConfig& config) {
  Platform::Console::Log("[GameManager] placeholder for " + m_standsFor);
  GameSystem::Initialise(config);
}

std::vector<std::string> PlaceholderGameSystem::RegisterForMissingManagers() {
  std::vector<std::string> registered;
  for (const auto& entry : Platform::EnumEntries<EManagers>()) {
    if (entry.value == EManagers::DebugManager) continue;
    std::string name(entry.name);
    // A qualified registration counts too: "SKV.Managers.AudioManager" keeps AudioManager from
    // getting a placeholder.
    if (GameSystemFactory::CanCreate(name)) continue;
    if (entry.value == EManagers::TransitionManager)
      // The game flow hides its changes behind it, so this one has to cover and clear.
      GameSystemFactory::Register(name, [] { return std::make_unique<PlaceholderTransitionManager>(); });
    else
      GameSystemFactory::Register(name, [name] { return std::make_unique<PlaceholderGameSystem>(name); });
    // Moved only here, after the constructor lambda has taken its own copy.
    registered.push_back(std::move(name));
  }
  return registered;
}

}  // namespace SKV::Managers
