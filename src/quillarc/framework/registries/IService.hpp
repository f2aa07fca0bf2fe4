#pragma once
// One capability of one outside party, supplied by a provider.
//
// Feature interfaces (IFriendsService ...) derive from IService virtually, so a service can
// take its members from a base class and its contract from the interface without ambiguity.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "quillarc/framework/registries/ServiceStatus.hpp"
#include "quillarc/framework/registries/ServiceType.hpp"

namespace Quillarc::Framework::Services {

class IServiceProvider;

// The class a service declared itself as and that class's immediate base class. C++ cannot
// walk base classes at run time, so a service that wants to be found by its base class with
// CanProvide<Base>(true) declares both with QUILLARC_SERVICE_CLASS.
struct ServiceClassInfo {
  const std::type_info* self = nullptr;
  const std::type_info* base = nullptr;
};

class IService {
 public:
  virtual ~IService() = default;

  virtual std::string Name() const = 0;
  virtual ServiceType Type() const = 0;
  virtual ServiceStatus Status() const = 0;
  // The owning provider; not owned.
  virtual IServiceProvider* Provider() const = 0;
  // False when the service cannot work.
  virtual bool Initialise() = 0;
  virtual void Shutdown() = 0;
  virtual void Update() = 0;
  virtual void PostUpdate() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;

  // Declared by QUILLARC_SERVICE_CLASS; none means the service matches only by its own class.
  virtual ServiceClassInfo ClassInfo() const { return {}; }
};

}  // namespace Quillarc::Framework::Services

// Inside the class body of a concrete service:
//   class FriendsService : public ServiceWithListenerBase<IFriendsServiceListener>, public IFriendsService {
//    public:
//     QUILLARC_SERVICE_CLASS(FriendsService, ServiceWithListenerBase<IFriendsServiceListener>)
// A class derived from it must declare itself again; an inherited declaration names another
// class and is ignored.
#define QUILLARC_SERVICE_CLASS(Self, ...)                                                   \
  ::Quillarc::Framework::Services::ServiceClassInfo ClassInfo() const override {            \
    static_assert(std::is_base_of_v<__VA_ARGS__, Self>, "the base must be a base of Self"); \
    return {&typeid(Self), &typeid(__VA_ARGS__)};                                           \
  }                                                                                         \
  static_assert(true)
