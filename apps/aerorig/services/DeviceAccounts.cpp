#include "services/DeviceAccounts.hpp"
#include "services/PlatformServices.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/core/Engine.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "platform/realtime/simulation/Device.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/tasks/ThreadPool.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/ServerContext.hpp"
#include "server/http/BackendServer.hpp"

namespace Aerorig {

namespace {

// The longest the road waits on the wall clock for the services' requests between two frames.
constexpr auto kWireLimit = std::chrono::seconds(30);
constexpr auto kQuietLimit = std::chrono::seconds(5);

}  // namespace

DeviceAccounts::DeviceAccounts(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_network(Platform::Net::NetworkTransport::Create()) {}

std::filesystem::path DeviceAccounts::StoreKeyFolder() const {
  return Platform::Store::StoreSigningKey::FolderBeside(m_folder / "backend");
}

DeviceAccounts::~DeviceAccounts() { Shutdown(); }

bool DeviceAccounts::StartBackend(std::uint16_t port, std::string& error) {
  Server::ServerOptions options;
  options.dataDir = m_folder / "backend";
  options.port = port;
  options.ioThreads = 2;
  options.drawSeed = m_drawSeed;
  options.raceClock = [time = m_time] { return time->load(); };
  PlatformServices::ConfigureBackend(options);
  if (m_adjustOptions) m_adjustOptions(options);
  try {
    // The devices' store signs with the key it keeps beside the back-end; it trusts the public half.
    options.storeReceiptPublicKey = Platform::Store::StoreSigningKey::LoadOrCreate(StoreKeyFolder()).publicKeyHex;
    m_backend = std::make_unique<Server::EmbeddedBackend>(options);
  } catch (const std::exception& e) {
    error = std::string("the back-end did not start: ") + e.what();
    return false;
  }
  if (m_port == 0) {
    m_port = m_backend->Port();
    m_address = EmbeddedBackendAddress(m_backend.get());
  }
  return true;
}

void DeviceAccounts::StopBackend() { m_backend.reset(); }

std::string DeviceAccounts::UserOfSession(const std::string& sessionToken) const {
  if (!m_backend) return {};
  const std::optional<Server::SessionClaims> claims = m_backend->Backend().Context().Sessions().Verify(sessionToken);
  return claims ? claims->userId : std::string();
}

AccountServices& DeviceAccounts::Add(Platform::Realtime::Device& device) {
  Account account;
  account.device = &device;
  account.wire = PacedTransport::Create(m_network, m_network, m_turns);
  AccountServicesOptions options;
  options.backend = m_address;
  options.deviceFolder = m_folder / "devices" / device.name();
  options.storeKeyFolder = StoreKeyFolder();
  options.http = account.wire;
  options.webSockets = account.wire;
  account.services = std::make_unique<AccountServices>(std::move(options));
  m_accounts.push_back(std::move(account));
  return *m_accounts.back().services;
}

void DeviceAccounts::Settle() {
  const auto deadline = std::chrono::steady_clock::now() + kWireLimit;
  WireBell& bell = m_turns->Bell();
  const auto quiet = [&] {
    for (;;) {
      // Whatever comes back after this count wakes the wait, even if it came while looking.
      const std::uint64_t rings = bell.Rings();
      if (!OnTheWire()) return true;
      if (!bell.WaitPast(rings, deadline)) return !OnTheWire();
    }
  };
  // What the frame left working on the pool takes its turn now, not halfway through the turns.
  if (!Quillarc::Framework::ThreadPool::WaitIdle(deadline)) return;
  for (;;) {
    // One device's traffic at a time: each turn is served, and whatever it made the back-end
    // push to any device is in, before the next goes.
    while (m_turns->SendNext()) {
      if (!quiet()) return;
      for (Account& account : m_accounts) account.wire->Drain();
      if (!quiet()) return;
    }
    // Continuations that go on in the pool may still send, or post to a device's main
    // thread: the frame waits for them, else where they land would follow the wall clock.
    if (!Quillarc::Framework::ThreadPool::WaitIdle(deadline)) return;
    if (m_turns->Waiting()) continue;
    std::size_t letIn = 0;
    for (Account& account : m_accounts) {
      letIn += account.device->Run([&] { return account.wire->LetIn(); });
      // What its continuations send from the pool takes its turn before the next device's.
      if (!Quillarc::Framework::ThreadPool::WaitIdle(deadline)) return;
    }
    if (letIn == 0 && !m_turns->Waiting()) return;
  }
}

bool DeviceAccounts::OnTheWire() const {
  return std::any_of(m_accounts.begin(), m_accounts.end(), [](const Account& account) { return account.wire->OnTheWire(); });
}

void DeviceAccounts::Shutdown() {
  if (m_shutDown) return;
  m_shutDown = true;
  using Platform::Realtime::DeviceGroup;
  // Nobody lets answers in any more: from here on they come as they would without the road,
  // and what waited for its turn goes out.
  for (Account& account : m_accounts) account.wire->Unpace();
  m_turns->Unpace();
  for (Account& account : m_accounts)
    account.device->Run([&] {
      // The services' last waits on the device's clock end once the root is gone, and
      // whatever they hold goes with them.
      const auto endWaits = [&] { account.device->timers().Advance(std::chrono::hours(1)); };
      account.services->StopRoot(account.device->engine(), DeviceGroup::kStep, endWaits, &m_turns->Bell());
      endWaits();
      account.device->engine().Tick(DeviceGroup::kStep);
      // What the services still had on the wire is answered and handed to its operations, so
      // none of them waits for good on an answer that its device would never deliver.
      Platform::Engine& engine = account.device->engine();
      const auto quietBy = std::chrono::steady_clock::now() + kQuietLimit;
      for (int quietFrames = 0; quietFrames < 3 && std::chrono::steady_clock::now() < quietBy;) {
        const std::uint64_t rings = m_turns->Bell().Rings();
        engine.Tick(DeviceGroup::kStep);
        endWaits();
        const bool quiet = account.wire->RequestsInFlight() == 0 && engine.mainThreadQueue().Pending() == 0;
        quietFrames = quiet ? quietFrames + 1 : 0;
        if (account.wire->RequestsInFlight() > 0)
          m_turns->Bell().WaitPast(rings, std::min(quietBy, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
      }
    });
  for (Account& account : m_accounts) account.services->Finish();
  // While the engines still live: a socket the back-end closes now still has a queue to tell.
  m_backend.reset();
}

}  // namespace Aerorig
