/*
 * Decides whether the network is usable by trying the probe addresses in turn until one answers
 * with a 2xx status.
 */
#include "platform/backend/metagame/NetworkMonitor.hpp"

namespace Platform::MetaGame {

NetworkMonitor::NetworkMonitor(std::vector<std::string> probeUrls, std::shared_ptr<Net::IHttpTransport> transport,
                               std::chrono::milliseconds timeout)
    : m_probeUrls(std::move(probeUrls)), m_transport(std::move(transport)), m_timeout(timeout) {}

Tasks::Task<bool> NetworkMonitor::IsOnlineAsync(Tasks::CancellationToken token) const {
  if (m_probeUrls.empty()) co_return true;
  if (!m_transport) co_return false;
  // Copies: the monitor may go while a probe is out.
  auto transport = m_transport;
  auto probes = m_probeUrls;
  auto timeout = m_timeout;
  // Probes go out one after another, so waits add up: three silent ones with five-second timeouts
  // can take about fifteen seconds.
  for (const std::string& url : probes) {
    Net::HttpRequest request;
    request.method = "HEAD";
    request.url = url;
    request.timeout = timeout;
    try {
      auto response = co_await transport->SendAsync(std::move(request), token);
      if (response.status >= 200 && response.status < 300) co_return true;
    } catch (const Tasks::OperationCanceledException&) {
      // Caught ahead of the general handler so that cancelling ends the check instead of moving on
      // to the next probe.
      throw;
    } catch (const std::exception&) {
      // No answer from this probe: try the next.
    }
  }
  co_return false;
}

}  // namespace Platform::MetaGame
