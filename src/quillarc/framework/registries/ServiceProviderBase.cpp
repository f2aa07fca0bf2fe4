#include "quillarc/framework/registries/ServiceProviderBase.hpp"

#include <exception>
#include <utility>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework::Services {

bool ServiceProviderBase::RegisterService(std::shared_ptr<IService> service) {
  if (!service) return false;
  ServiceType type = service->Type();
  if (CanProvide(type)) return false;
  m_types.push_back(type);
  m_services.push_back(std::move(service));
  return true;
}

bool ServiceProviderBase::CanProvide(ServiceType type) const {
  for (ServiceType registered : m_types)
    if (registered == type) return true;
  return false;
}

std::shared_ptr<IService> ServiceProviderBase::GetService(ServiceType type) const {
  for (std::size_t i = 0; i < m_types.size(); ++i)
    if (m_types[i] == type) return m_services[i];
  return nullptr;
}

bool ServiceProviderBase::CanProvideMatching(const ServiceQuery& query, bool onlyDirect) const {
  for (const auto& service : m_services) {
    if (!service) continue;
    if (!onlyDirect) {
      if (query.isA(service.get())) return true;
      continue;
    }
    if (query.isInterface) continue;
    if (typeid(*service) == *query.type) return true;
    // The declared base counts only while the declaration is the service's own.
    ServiceClassInfo info = service->ClassInfo();
    if (info.self && info.base && *info.self == typeid(*service) && *info.base == *query.type) return true;
  }
  return false;
}

std::shared_ptr<IService> ServiceProviderBase::GetServiceMatching(const ServiceQuery& query) const {
  for (const auto& service : m_services)
    if (service && query.isA(service.get())) return service;
  return nullptr;
}

template <typename Step>
void ServiceProviderBase::Walk(const char* stepName, const char* logFormat, Step step) {
  const std::string provider = Name();
  for (const auto& service : m_services) {
    if (logFormat) Log::Debug(provider, logFormat, service->Name());
    try {
      step(*service);
    } catch (...) {
      Log::Error(provider, "Service {0} failed in {1}: {2}", service->Name(), stepName,
                 ExceptionText(std::current_exception()));
    }
  }
}

bool ServiceProviderBase::Initialise() {
  const std::string provider = Name();
  for (const auto& service : m_services) {
    Log::Debug(provider, "Initialising service {0}", service->Name());
    bool initialised = false;
    try {
      initialised = service->Initialise();
    } catch (...) {
      Log::Error(provider, "Service {0} failed in {1}: {2}", service->Name(), "Initialise",
                 ExceptionText(std::current_exception()));
    }
    if (!initialised) {
      Log::Error(provider, "Failed to initialise service {0}", service->Name());
      return false;
    }
  }
  return true;
}

void ServiceProviderBase::Shutdown() {
  Walk("Shutdown", "Shutting service {0} down", [](IService& s) { s.Shutdown(); });
}

void ServiceProviderBase::Update() {
  Walk("Update", nullptr, [](IService& s) { s.Update(); });
}

void ServiceProviderBase::PostUpdate() {
  Walk("PostUpdate", nullptr, [](IService& s) { s.PostUpdate(); });
}

void ServiceProviderBase::Pause() {
  Walk("Pause", "Pausing service {0}", [](IService& s) { s.Pause(); });
}

void ServiceProviderBase::Resume() {
  Walk("Resume", "Resuming service {0}", [](IService& s) { s.Resume(); });
}

}  // namespace Quillarc::Framework::Services
