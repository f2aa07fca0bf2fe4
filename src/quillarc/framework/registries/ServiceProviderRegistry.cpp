#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"

#include <utility>

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Services {

bool ServiceProviderRegistry::RegisterProvider(std::shared_ptr<IServiceProvider> provider) {
  if (!provider) return false;
  std::string name = provider->Name();
  if (GetProviderWithName(name)) return false;
  Log::Debug(this, "Registering provider {0}", name);
  m_names.push_back(std::move(name));
  m_providers.push_back(std::move(provider));
  return true;
}

bool ServiceProviderRegistry::UnregisterProvider(const std::shared_ptr<IServiceProvider>& provider) {
  if (!provider) return false;
  std::string name = provider->Name();
  Log::Debug(this, "Unregistering provider {0}", name);
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    if (m_names[i] == name) {
      m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(i));
      m_providers.erase(m_providers.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

std::shared_ptr<IServiceProvider> ServiceProviderRegistry::GetProviderWithName(std::string_view name) const {
  for (std::size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == name) return m_providers[i];
  return nullptr;
}

std::vector<std::shared_ptr<IServiceProvider>> ServiceProviderRegistry::GetProvidersFor(
    ServiceType type) const {
  std::vector<std::shared_ptr<IServiceProvider>> found;
  for (const auto& provider : m_providers)
    if (provider->CanProvide(type)) found.push_back(provider);
  return found;
}

}  // namespace Quillarc::Framework::Services
