#include "quillarc/framework/registries/SystemRegistry.hpp"

#include <utility>

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Systems {

bool SystemRegistry::RegisterSystem(std::shared_ptr<ISystem> system) {
  if (!system) return false;
  SystemType type = system->Type();
  if (GetSystemWithType(type)) return false;
  Log::Debug(this, "Registering system {0}", system->Name());
  m_types.push_back(type);
  m_systems.push_back(std::move(system));
  return true;
}

bool SystemRegistry::UnregisterSystem(const std::shared_ptr<ISystem>& system) {
  if (!system) return false;
  Log::Debug(this, "Unregistering system {0}", system->Name());
  SystemType type = system->Type();
  for (std::size_t i = 0; i < m_types.size(); ++i) {
    if (m_types[i] == type) {
      m_types.erase(m_types.begin() + static_cast<std::ptrdiff_t>(i));
      m_systems.erase(m_systems.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

std::shared_ptr<ISystem> SystemRegistry::GetSystemWithType(SystemType type) const {
  for (std::size_t i = 0; i < m_types.size(); ++i)
    if (m_types[i] == type) return m_systems[i];
  return nullptr;
}

}  // namespace Quillarc::Framework::Systems
