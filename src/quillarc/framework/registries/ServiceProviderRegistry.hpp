#pragma once
// The providers of the services root, keyed by their exact, case-sensitive name, in
// registration order. Main thread only; the views are live, so do not register or
// unregister while walking one.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quillarc/framework/registries/IServiceProvider.hpp"

namespace Quillarc::Framework::Services {

class ServiceProviderRegistry {
 public:
  // False for null and, silently, for a name already registered (the first stays).
  bool RegisterProvider(std::shared_ptr<IServiceProvider> provider);
  // Removes whatever provider is registered under this provider's name.
  bool UnregisterProvider(const std::shared_ptr<IServiceProvider>& provider);

  const std::vector<std::shared_ptr<IServiceProvider>>& GetAllProviders() const { return m_providers; }
  std::shared_ptr<IServiceProvider> GetProviderWithName(std::string_view name) const;

  // The first provider, in registration order, that is a T.
  template <typename T>
  std::shared_ptr<T> GetProviderWithType() const {
    for (const auto& provider : m_providers)
      if (auto typed = std::dynamic_pointer_cast<T>(provider)) return typed;
    return nullptr;
  }

  // New lists, in registration order, possibly empty.
  std::vector<std::shared_ptr<IServiceProvider>> GetProvidersFor(ServiceType type) const;
  template <typename TService>
  std::vector<std::shared_ptr<IServiceProvider>> GetProvidersFor(bool onlyDirect) const {
    std::vector<std::shared_ptr<IServiceProvider>> found;
    for (const auto& provider : m_providers)
      if (provider->template CanProvide<TService>(onlyDirect)) found.push_back(provider);
    return found;
  }

 private:
  std::vector<std::string> m_names;  // keys of _providers
  std::vector<std::shared_ptr<IServiceProvider>> m_providers;
};

}  // namespace Quillarc::Framework::Services
