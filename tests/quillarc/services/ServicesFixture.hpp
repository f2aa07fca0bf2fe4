/*
 * Lets a test hand over services in batches, each wrapped in a named provider and registered where
 * systems can look it up. The authentication system is registered by the constructor, so it comes
 * ahead of the systems a test adds. Engine time moves when the test ticks a frame.
 */
#pragma once
// The smallest set-up the platform systems start in: a booted engine, registries with one
// provider of the services a test gives, and the authentication stand-in.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/StandInServices.hpp"

namespace ServicesTests {

class TestProvider final : public Quillarc::Framework::Services::ServiceProviderBase {
 public:
  explicit TestProvider(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  // Passes the service on to the base class's registration, so that a test can fill the provider
  // from outside.
  bool Add(std::shared_ptr<Quillarc::Framework::Services::IService> service) { return RegisterService(std::move(service)); }

 private:
  std::string m_name;
};

class ServicesFixture {
 public:
  ServicesFixture() {
    Platform::Console::SetEcho(false);
    engine->Boot();
    systems.RegisterSystem(auth);
  }
  virtual ~ServicesFixture() = default;

  // One provider per call, registered in call order.
  std::shared_ptr<TestProvider> AddProvider(std::vector<std::shared_ptr<Quillarc::Framework::Services::IService>> services) {
    // The counter is raised before it is read, so the names run Provider1, Provider2 and so on.
    auto provider = std::make_shared<TestProvider>("Provider" + std::to_string(++m_providers));
    // The provider is filled before it is registered, so the registry receives it with its
    // services in place.
    for (auto& service : services) provider->Add(std::move(service));
    providers.RegisterProvider(provider);
    return provider;
  }

  void Frame(float seconds = 1.0f / 60.0f) { engine->Tick(seconds); }

  // Declared first and therefore destroyed last, after the registries and the systems they hold.
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Quillarc::Framework::Services::ServiceProviderRegistry providers;
  Quillarc::Framework::Systems::SystemRegistry systems;
  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();

 private:
  int m_providers = 0;
};

}  // namespace ServicesTests
