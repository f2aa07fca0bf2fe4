#pragma once
// Stands in the manager order for a manager whose part of the game has not been built yet:
// it keeps every default of the manager base, so it is Ready as soon as it is initialised,
// and says once that it is a placeholder. Each part replaces its own when it lands, by
// registering its real class under the same name.

#include <string>

#include "game/core/root/GameSystem.hpp"

namespace SKV::Managers {

class IPlaceholderGameSystemListener {
 public:
  virtual ~IPlaceholderGameSystemListener() = default;
};

class PlaceholderGameSystem : public GameSystem<IPlaceholderGameSystemListener> {
 public:
  explicit PlaceholderGameSystem(std::string standsFor);

  const std::string& StandsFor() const noexcept { return m_standsFor; }

  void Initialise(const GameManagerConfig& config) override;

  // Registers a placeholder for every manager value (but the never-created DebugManager)
  // that has no class registered yet; returns the names it registered.
  static std::vector<std::string> RegisterForMissingManagers();

 private:
  std::string m_standsFor;
};

}  // namespace SKV::Managers
