#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework {

// One probe: when it started, whom it asked and what came back. Never changes once made.
class NetworkProbeResult {
 public:
  NetworkProbeResult(std::chrono::system_clock::time_point timestampUtc, std::string endpoint,
                     std::optional<int> httpStatusCode, bool usedGetFallback,
                     std::chrono::nanoseconds roundTripTime, std::exception_ptr exception)
      : m_timestampUtc(timestampUtc),
        m_endpoint(std::move(endpoint)),
        m_httpStatusCode(httpStatusCode),
        m_usedGetFallback(usedGetFallback),
        m_roundTripTime(roundTripTime),
        m_exception(std::move(exception)) {}

  std::chrono::system_clock::time_point TimestampUtc() const noexcept { return m_timestampUtc; }
  const std::string& Endpoint() const noexcept { return m_endpoint; }
  // None when no answer came.
  const std::optional<int>& HttpStatusCode() const noexcept { return m_httpStatusCode; }
  bool UsedGetFallback() const noexcept { return m_usedGetFallback; }
  std::chrono::nanoseconds RoundTripTime() const noexcept { return m_roundTripTime; }
  // The last failure when no answer came.
  const std::exception_ptr& Exception() const noexcept { return m_exception; }

  bool IndicatesCleanConnectivity() const noexcept { return m_httpStatusCode && *m_httpStatusCode == 204; }
  // A 2xx answer other than 204: something (a captive portal, a proxy page) answered for the endpoint.
  bool IndicatesPartialConnectivity() const noexcept {
    return m_httpStatusCode && *m_httpStatusCode >= 200 && *m_httpStatusCode <= 299 &&
           *m_httpStatusCode != 204;
  }

 private:
  std::chrono::system_clock::time_point m_timestampUtc;
  std::string m_endpoint;
  std::optional<int> m_httpStatusCode;
  bool m_usedGetFallback;
  std::chrono::nanoseconds m_roundTripTime;
  std::exception_ptr m_exception;
};

}  // namespace Quillarc::Framework
