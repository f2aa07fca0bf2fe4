#pragma once
// The systems of the services root, keyed by SystemType, in registration order. Main thread
// only; the view is live, so do not register or unregister while walking it.

#include <memory>
#include <vector>

#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems {

class SystemRegistry {
 public:
  // False for null and, silently, for a type already registered (the first stays).
  bool RegisterSystem(std::shared_ptr<ISystem> system);
  // Removes the system registered under this system's Type.
  bool UnregisterSystem(const std::shared_ptr<ISystem>& system);

  const std::vector<std::shared_ptr<ISystem>>& GetAllSystems() const { return m_systems; }
  std::shared_ptr<ISystem> GetSystemWithType(SystemType type) const;

  // The first system, in registration order, that is a T (class or interface).
  template <typename T>
  std::shared_ptr<T> GetSystemWithInterface() const {
    for (const auto& system : m_systems)
      if (auto typed = std::dynamic_pointer_cast<T>(system)) return typed;
    return nullptr;
  }

 private:
  std::vector<SystemType> m_types;  // keys of _systems
  std::vector<std::shared_ptr<ISystem>> m_systems;
};

}  // namespace Quillarc::Framework::Systems
