#pragma once
// The smallest services world an authentication system runs in: the device's account
// storage, an identity provider, the game back-end provider with its session service and,
// when asked, a second provider with a secondary session service; a connectivity monitor
// the test switches, and a fake clock. Listener events are recorded as short texts.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/AuthenticationEvents.hpp"
#include "quillarc/auth/FakeAuthServices.hpp"
#include "quillarc/auth/MemoryAccountStorage.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/TestSupport.hpp"

namespace QuillarcTests {

class AuthenticationTest : public Quillarc::Framework::Testing::MainThreadTest {
 protected:
  using Clock = std::chrono::system_clock;

  AuthenticationTest() { recorder.names[&caller] = "caller"; }
  ~AuthenticationTest() override { ShutDown(); }

  // Builds and initialises a system over the providers (again after a restart).
  void Start(bool withSecondary = false, Quillarc::Systems::Authentication::AuthenticationSettings settings = {}) {
    ShutDown();
    providers = Quillarc::Framework::Services::ServiceProviderRegistry();
    storageProvider = std::make_shared<FakeProvider>("Tessarine");
    storageProvider->Add(storage);
    identityProvider = std::make_shared<FakeProvider>("Firebase");
    identityProvider->Add(identity);
    backend = std::make_shared<FakeBackendProvider>("Dev");
    backend->Add(session);
    providers.RegisterProvider(storageProvider);
    providers.RegisterProvider(identityProvider);
    providers.RegisterProvider(backend);
    if (withSecondary) {
      secondaryProvider = std::make_shared<FakeProvider>("Discord");
      secondaryProvider->Add(secondary);
      providers.RegisterProvider(secondaryProvider);
    }
    system = std::make_shared<AuthenticationSystem>(monitor, std::move(settings), [this] { return Now(); });
    ASSERT_TRUE(system->Initialise(providers, systems));
    system->AddListener(&recorder);
  }

  void ShutDown() {
    if (!system) return;
    system->Shutdown();
    identity->script.ReleaseHeld();
    session->script.ReleaseHeld();
    secondary->script.ReleaseHeld();
    PumpAdvancing([] { return false; }, std::chrono::milliseconds(100), 50);
    system->RemoveListener(&recorder);
    system.reset();
  }

  // Pumps, moving the fake clocks on while idle, until the events hold a line that starts so.
  bool WaitFor(const std::string& prefix, std::size_t count = 1) {
    return PumpAdvancing([&] { return recorder.Count(prefix) >= count; }, std::chrono::milliseconds(50), 4000);
  }
  void Advance(std::chrono::milliseconds by) {
    m_now += by;
    Timers().Advance(by);
    Queue().Drain();
  }
  Clock::time_point Now() const { return Clock::time_point(std::chrono::hours(24 * 365 * 50)) + m_now; }

  std::vector<std::string> KnownIds() {
    std::vector<std::string> ids;
    auto stored = system->GetStoredAccounts();
    for (const auto& record : stored.value()) ids.push_back(record.Id);
    return ids;
  }
  std::string ActiveId() {
    auto active = system->GetStoredActiveAccount();
    return active ? active->Id : "";
  }
  // An account known both on the device and at the back-end.
  void Store(const std::string& id, std::optional<std::string> email = std::nullopt) {
    Quillarc::Framework::Systems::Authentication::AccountStore store("account_store", storage);
    ASSERT_TRUE(store.UpsertKnownAccount("Dev", AccountRecord{id, email, true}).IsSuccess());
    session->accounts[id] = email.value_or("");
  }
  void SetActive(const std::string& id) {
    Quillarc::Framework::Systems::Authentication::AccountStore store("account_store", storage);
    ASSERT_TRUE(store.SetActiveAccountId("Dev", id).IsSuccess());
  }
  // Signs the account in and forgets the events it raised.
  void SignedIn(const std::string& id) {
    ASSERT_TRUE(system->SignIn(id, {}, &caller));
    ASSERT_TRUE(WaitFor("signin"));
    ASSERT_EQ(system->CurrentState(), AuthenticationState::Authenticated);
    recorder.Clear();
    identity->calls.clear();
    session->calls.clear();
  }

  int caller = 0;
  std::shared_ptr<MemoryAccountStorage> storage = std::make_shared<MemoryAccountStorage>();
  std::shared_ptr<FakeIdentityService> identity = std::make_shared<FakeIdentityService>();
  std::shared_ptr<FakeSessionService> session = std::make_shared<FakeSessionService>("Nakama Session");
  std::shared_ptr<FakeSessionService> secondary = std::make_shared<FakeSessionService>("Discord Session");
  std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
  std::shared_ptr<FakeProvider> storageProvider, identityProvider, secondaryProvider;
  std::shared_ptr<FakeBackendProvider> backend;
  Quillarc::Framework::Services::ServiceProviderRegistry providers;
  Quillarc::Framework::Systems::SystemRegistry systems;
  std::shared_ptr<AuthenticationSystem> system;
  EventRecorder recorder;

 private:
  std::chrono::milliseconds m_now{0};
};

}  // namespace QuillarcTests
