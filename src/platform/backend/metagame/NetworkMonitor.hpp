#pragma once
// Whether the network is usable for the meta-game systems: each probe address is asked with a
// HEAD request and any 2xx answer counts as online. With no probes the network is taken as
// online (the services layer has a connectivity monitor of its own and passes none).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.hpp"

namespace Platform::MetaGame {

class NetworkMonitor {
 public:
  explicit NetworkMonitor(std::vector<std::string> probeUrls = {},
                          std::shared_ptr<Net::IHttpTransport> transport = nullptr,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5));

  const std::vector<std::string>& ProbeUrls() const noexcept { return m_probeUrls; }
  // True as soon as one probe answers 2xx; false when none does (or none could be asked).
  Tasks::Task<bool> IsOnlineAsync(Tasks::CancellationToken token = {}) const;

 private:
  std::vector<std::string> m_probeUrls;
  std::shared_ptr<Net::IHttpTransport> m_transport;
  std::chrono::milliseconds m_timeout;
};

}  // namespace Platform::MetaGame
