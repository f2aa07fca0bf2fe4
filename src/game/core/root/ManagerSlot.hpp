#pragma once
// How a manager names the slot of the game root that holds it. The manager's class, or the
// interface it is reached through, says it once,
//
//   class IShipManager {
//    public:
//     static constexpr EManagers kManagerSlot = EManagers::ShipManager;
//
// and every class that derives from it inherits the slot, so GameManager::Get<IShipManager>()
// and GameManager::Get<ShipManager>() index the same slot.
//
// Every type asked for that way is listed once per process, before main runs (ManagerSlotTypes),
// so that a root can check each manager it makes against every listed type, once, as it fills
// the slot: a manager that is one of those types and sits in another type's slot would never be
// found, and stops the start-up instead.

#include <concepts>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/IGameSystem.hpp"

namespace SKV::Managers {

template <typename T>
concept SlottedManager = requires {
  { T::kManagerSlot } -> std::convertible_to<EManagers>;
};

class ManagerSlotTypes {
 public:
  // The manager as the listed type, or null when it is not one.
  using Cast = void* (*)(IGameSystem& manager);
  struct Entry {
    EManagers slot;
    Cast cast;
    std::string name;
  };

  // The listed type's index: the position of its answer in each root's table.
  template <SlottedManager T>
  static std::size_t IndexOf() noexcept {
    return kIndex<T>;
  }

  // Every listed type, in the order they were listed.
  static const std::vector<Entry>& All() noexcept;

 private:
  static std::size_t Add(EManagers slot, Cast cast, std::string name);
  static std::string TypeNameOf(const std::type_info& type);

  template <typename T>
  static void* CastTo(IGameSystem& manager) {
    return dynamic_cast<T*>(&manager);
  }

  // Made while the program starts, in each translation unit that asks for T.
  template <SlottedManager T>
  static inline const std::size_t kIndex = Add(T::kManagerSlot, &CastTo<T>, TypeNameOf(typeid(T)));
};

}  // namespace SKV::Managers
