#pragma once
// The manager slot of the ads, with no behaviour of its own: Ready once initialised.

#include "game/core/root/GameSystem.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IAdManagerListener {
 public:
  virtual ~IAdManagerListener() = default;
};

class AdManager : public GameSystem<IAdManagerListener> {
 public:
  static constexpr EManagers kManagerSlot = EManagers::AdManager;
};

}  // namespace SKV::Managers
