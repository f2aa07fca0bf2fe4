#pragma once
// The one way a peer (a manager or a game component) holds one of the game root's managers.
// The root owns the managers and can go first at teardown (a session runner may outlive it),
// so the handle carries the root's handle and the generation of managers it was taken under:
// once that root has let its managers go, or holds another generation, it reads as null where
// a plain pointer would dangle. It binds to the root of the engine it is made in, which is
// where GameManager::Get found the manager.

#include <cstddef>
#include <cstdint>

#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

template <typename T>
class ManagerRef {
 public:
  ManagerRef() noexcept = default;
  ManagerRef(std::nullptr_t) noexcept {}
  ManagerRef(T* manager) noexcept : m_ptr(manager) {
    if (!manager) return;
    GameManager* root = GameManager::Instance();
    m_root = root;
    m_generation = root ? root->ManagersGeneration() : 0;
  }

  T* Get() const noexcept {
    if (!m_ptr || m_generation == 0) return nullptr;
    const GameManager* root = m_root.Get();
    return root && root->ManagersGeneration() == m_generation ? m_ptr : nullptr;
  }
  T* operator->() const noexcept { return Get(); }
  operator T*() const noexcept { return Get(); }

 private:
  Platform::Ref<GameManager> m_root;
  std::uint64_t m_generation = 0;
  T* m_ptr = nullptr;
};

}  // namespace SKV
