#pragma once
// The accounts side of a run of simulated devices in one process: the embedded back-end they
// sign in against, each device's account services over the paced network, the wait between
// two frames that lets their answers in (the wall clock runs, simulated time stands still),
// and the teardown that lets every device's services go before the back-end stops.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/AccountServices.hpp"
#include "road/PacedTransport.hpp"

namespace Platform::Net {
class NetworkTransport;
}
namespace Platform::Realtime {
class Device;
}
namespace Server {
class EmbeddedBackend;
struct ServerOptions;
}

namespace Aerorig {

class DeviceAccounts {
 public:
  // The back-end's data and each device's accounts are kept in `folder`.
  explicit DeviceAccounts(std::filesystem::path folder);
  // The back-end's card draws repeat with this seed (0: secure draws); before StartBackend.
  void SetDrawSeed(std::uint64_t seed) { m_drawSeed = seed; }
  // Changes the back-end's settings as it starts (a test's short token lifetimes); before StartBackend.
  void AdjustBackendOptions(std::function<void(Server::ServerOptions&)> adjust) { m_adjustOptions = std::move(adjust); }
  // The run's simulated time, told every frame: the races run on it, so the back-end paces
  // their experience by it rather than by the wall clock, which a simulated race outruns.
  void SetTime(double simulatedSeconds) { m_time->store(simulatedSeconds); }
  ~DeviceAccounts();
  DeviceAccounts(const DeviceAccounts&) = delete;
  DeviceAccounts& operator=(const DeviceAccounts&) = delete;

  // Starts the back-end (port 0: any free one; a restart names the first one's); false with
  // the reason when it cannot.
  bool StartBackend(std::uint16_t port, std::string& error);
  void StopBackend();
  bool BackendRunning() const noexcept { return m_backend != nullptr; }
  // The running embedded back-end; none when stopped or when the devices use another.
  Server::EmbeddedBackend* Backend() noexcept { return m_backend.get(); }
  std::uint16_t Port() const noexcept { return m_port; }

  // The services of one device, against the back-end started first; kept in
  // folder/devices/<device name>.
  AccountServices& Add(Platform::Realtime::Device& device);

  // The user whose back-end session the token is, as the real-time cloud asks when a device
  // joins a session; empty when it is none or the back-end is not running.
  std::string UserOfSession(const std::string& sessionToken) const;

  // Gives every device's traffic its turn, one at a time, and lets in what came back, until
  // nothing more goes out: the wall clock runs while anything is on the wire or the thread
  // pool still works (30 s at most), simulated time stands still. Call between two frames.
  void Settle();

  // Every device's services root goes, its last closes are delivered, then the back-end
  // stops. Call while the devices still live, once their game is shut down.
  void Shutdown();

 private:
  struct Account {
    Platform::Realtime::Device* device = nullptr;
    std::shared_ptr<PacedTransport> wire;
    std::unique_ptr<AccountServices> services;
  };
  // The platform store's folder, beside the back-end's.
  std::filesystem::path StoreKeyFolder() const;
  // A turn is not over yet.
  bool OnTheWire() const;

  std::filesystem::path m_folder;
  std::shared_ptr<Platform::Net::NetworkTransport> m_network;
  std::unique_ptr<Server::EmbeddedBackend> m_backend;
  std::uint16_t m_port = 0;
  BackendAddress m_address;
  std::vector<Account> m_accounts;
  std::shared_ptr<WireTurns> m_turns = std::make_shared<WireTurns>();  // every device's wire takes them
  // Read on the back-end's threads.
  std::shared_ptr<std::atomic<double>> m_time = std::make_shared<std::atomic<double>>(0.0);
  bool m_shutDown = false;
  std::uint64_t m_drawSeed = 0;
  std::function<void(Server::ServerOptions&)> m_adjustOptions;
};

}  // namespace Aerorig
