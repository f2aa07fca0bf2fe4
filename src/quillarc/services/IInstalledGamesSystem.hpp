#pragma once
// Which of the maker's listed games are installed on the device, as the profile system
// hears it.

#include <set>
#include <string>

#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::InstalledGames {

class IInstalledGamesListener {
 public:
  virtual ~IInstalledGamesListener() = default;
  // The ids of the listed games found installed.
  virtual void OnGamesListUpdated(const std::set<std::string>& games) {}
};

class IInstalledGamesSystem : public virtual ISystemWithListeners<IInstalledGamesListener> {
 public:
  virtual const std::set<std::string>& Games() const = 0;
};

}  // namespace Quillarc::Framework::Systems::InstalledGames
