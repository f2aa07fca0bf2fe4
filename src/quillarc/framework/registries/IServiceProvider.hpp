#pragma once
// The services of one outside party, registered by name.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/framework/registries/ServiceType.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework::Services {

// A service class or interface to look for, erased so that providers can answer lookups by
// type through virtual members.
struct ServiceQuery {
  const std::type_info* type = nullptr;
  bool isInterface = false;
  bool (*isA)(const IService* service) = nullptr;

  template <typename TService>
  static ServiceQuery For() {
    static_assert(std::is_base_of_v<IService, TService>, "TService must be a service");
    return {&typeid(TService), IsInterfaceClass<TService>(),
            [](const IService* service) { return dynamic_cast<const TService*>(service) != nullptr; }};
  }
};

class IServiceProvider {
 public:
  virtual ~IServiceProvider() = default;

  // The registry key: exact and case-sensitive.
  virtual std::string Name() const = 0;
  // Live views, in registration order.
  virtual const std::vector<ServiceType>& ProvidedServiceTypes() const = 0;
  virtual const std::vector<std::shared_ptr<IService>>& ProvidedServices() const = 0;

  virtual bool CanProvide(ServiceType type) const = 0;
  virtual std::shared_ptr<IService> GetService(ServiceType type) const = 0;

  // With onlyDirect false: whether a service is a TService (its class, a base or an
  // interface). With true: only a service whose own class is TService, or whose immediate
  // base class is; an interface never matches this way.
  template <typename TService>
  bool CanProvide(bool onlyDirect) const {
    return CanProvideMatching(ServiceQuery::For<TService>(), onlyDirect);
  }

  // The first service, in registration order, that is a TService; null when none is.
  template <typename TService>
  std::shared_ptr<TService> GetService() const {
    return std::dynamic_pointer_cast<TService>(GetServiceMatching(ServiceQuery::For<TService>()));
  }

  virtual bool Initialise() = 0;
  virtual void Shutdown() = 0;
  virtual void Update() = 0;
  virtual void PostUpdate() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;

  // What the two templates above ask; override these to change how they answer.
  virtual bool CanProvideMatching(const ServiceQuery& query, bool onlyDirect) const = 0;
  virtual std::shared_ptr<IService> GetServiceMatching(const ServiceQuery& query) const = 0;
};

}  // namespace Quillarc::Framework::Services
