#pragma once
// A game component's handle to one of the game root's managers. The root owns the managers
// and can go first at teardown (a session runner may outlive it), so the handle reads as
// null once the root has let its managers go, where a plain pointer would dangle. It binds
// to the root of the engine it is made in, which is where GameManager::Get found the manager.

#include <cstddef>

#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

template <typename T>
class ManagerRef {
 public:
  ManagerRef() noexcept = default;
  ManagerRef(std::nullptr_t) noexcept {}
  ManagerRef(T* manager) noexcept : m_ptr(manager) {
    if (manager) m_root = GameManager::Instance();
  }

  T* Get() const noexcept {
    if (!m_ptr) return nullptr;
    const GameManager* root = m_root.Get();
    return root && root->HoldsManagers() ? m_ptr : nullptr;
  }
  T* operator->() const noexcept { return Get(); }
  operator T*() const noexcept { return Get(); }

 private:
  Platform::Ref<GameManager> m_root;
  T* m_ptr = nullptr;
};

}  // namespace SKV
