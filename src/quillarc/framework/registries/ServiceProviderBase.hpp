#pragma once
// The base of every provider: holds at most one service per ServiceType, in registration
// order, and walks them through the life cycle in that order (shut-down included).
//
// A service that throws during a walk is logged with its name and the failure, and the walk
// goes on with the next one; in Initialise a throw counts as that service failing.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/framework/registries/IServiceProvider.hpp"

namespace Quillarc::Framework::Services {

class ServiceProviderBase : public virtual IServiceProvider {
 public:
  std::string Name() const override = 0;

  const std::vector<ServiceType>& ProvidedServiceTypes() const final { return m_types; }
  const std::vector<std::shared_ptr<IService>>& ProvidedServices() const final { return m_services; }

  using IServiceProvider::CanProvide;
  using IServiceProvider::GetService;
  bool CanProvide(ServiceType type) const override;
  std::shared_ptr<IService> GetService(ServiceType type) const override;
  bool CanProvideMatching(const ServiceQuery& query, bool onlyDirect) const override;
  std::shared_ptr<IService> GetServiceMatching(const ServiceQuery& query) const override;

  // Initialises the services in order and stops at the first that fails: the ones after it
  // stay registered but uninitialised.
  bool Initialise() override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override;
  void Pause() override;
  void Resume() override;

 protected:
  // False for null or when a service of the same Type is registered (the first stays).
  bool RegisterService(std::shared_ptr<IService> service);

 private:
  template <typename Step>
  void Walk(const char* stepName, const char* logFormat, Step step);

  std::vector<ServiceType> m_types;                   // keys of _services
  std::vector<std::shared_ptr<IService>> m_services;  // values of _services, same order
};

}  // namespace Quillarc::Framework::Services
