#pragma once
// The connectivity monitor as the services layer's systems and root see it: its status, its
// changes (on the thread the monitor raises them on, the main thread in the game), its start
// and its disposal.

#include <memory>

#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"

namespace Quillarc::Framework {

class NetworkConnectivityMonitorView final : public INetworkConnectivityMonitor {
 public:
  // Keeps the monitor alive when given its owner.
  explicit NetworkConnectivityMonitorView(std::shared_ptr<NetworkConnectivityMonitor> owned)
      : NetworkConnectivityMonitorView(*owned) {
    m_owned = std::move(owned);
  }
  explicit NetworkConnectivityMonitorView(NetworkConnectivityMonitor& monitor) : m_monitor(monitor) {
    m_subscription = m_monitor.StatusChanged().Add(
        [this](const NetworkConnectivityMonitor&, const NetworkStatusChangedEventArgs& args) {
          m_changed.Invoke(args.PreviousStatus, args.CurrentStatus);
        });
  }
  ~NetworkConnectivityMonitorView() override { m_monitor.StatusChanged().Remove(m_subscription); }
  NetworkConnectivityMonitorView(const NetworkConnectivityMonitorView&) = delete;
  NetworkConnectivityMonitorView& operator=(const NetworkConnectivityMonitorView&) = delete;

  NetworkConnectivityStatus CurrentStatus() const override { return m_monitor.CurrentStatus(); }
  StatusChangedEvent& StatusChanged() override { return m_changed; }
  void Start() override { m_monitor.Start(); }
  void Dispose() override { m_monitor.Dispose(); }
  NetworkConnectivityMonitor& Monitor() const noexcept { return m_monitor; }

 private:
  std::shared_ptr<NetworkConnectivityMonitor> m_owned;
  NetworkConnectivityMonitor& m_monitor;
  StatusChangedEvent m_changed;
  Platform::EventHandle m_subscription;
};

}  // namespace Quillarc::Framework
