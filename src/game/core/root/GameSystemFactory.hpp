#pragma once
// Makes game managers by class name: the game root asks for one manager per EManagers value
// by the value's name. Each manager registers a constructor under its class name, either
// simple ("SaveManager") or qualified ("SKV.Managers.AudioManager"); a lookup tries the name
// as given first, then any qualified name whose last part is that name.
//
//   GameSystemFactory::Register("SaveManager", [] { return std::make_unique<SaveManager>(); });
//
// Main thread only. Registering a name again replaces its constructor.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/root/IGameSystem.hpp"

namespace SKV::Managers {

class GameSystemFactory {
 public:
  using Constructor = std::function<std::unique_ptr<IGameSystem>()>;

  static void Register(std::string className, Constructor constructor);
  static bool Unregister(std::string_view className);
  static bool IsRegistered(std::string_view className);
  // Every registered name, in registration order.
  static std::vector<std::string> RegisteredNames();

  // Whether a constructor answers to this name (see the lookup above).
  static bool CanCreate(std::string_view className);
  // A new manager, or null when no constructor answers to the name or the one that does
  // made nothing.
  static std::unique_ptr<IGameSystem> Create(std::string_view className);

  // Forgets every registration (tests start from nothing).
  static void Clear();
};

}  // namespace SKV::Managers
