#pragma once
// The analytics SDK of this machine: logged events are sent, a batch at each flush, to an
// analytics collector in the measurement protocol's JSON form, under the device's client id.
// A batch the collector refuses, or that cannot reach it, is dropped: analytics are never
// retried.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/IHttpTransport.hpp"
#include "platform/vendors/analytics/IAnalyticsSdk.hpp"

namespace Platform::Analytics {

struct MeasurementProtocolOptions {
  std::string collectUrl;  // the collector's /mp/collect address
  std::string measurementId;
  std::string apiSecret;
  std::string clientId;  // the app instance: one per installation
};

class MeasurementProtocolSdk final : public IAnalyticsSdk {
 public:
  // The protocol's batch limit; a longer flush goes out as several batches.
  static constexpr std::size_t kEventsPerBatch = 25;

  MeasurementProtocolSdk(MeasurementProtocolOptions options, std::shared_ptr<Net::IHttpTransport> http);

  void SetUserId(const std::string& userId) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, std::vector<Parameter> parameters) override;
  bool Flush() override;

  // Batches sent and refused, for the log and the tests.
  int SentBatches() const;
  int FailedBatches() const;

 private:
  bool Send(const nlohmann::ordered_json& body);

  MeasurementProtocolOptions m_options;
  std::shared_ptr<Net::IHttpTransport> m_http;
  mutable std::mutex m_lock;
  std::string m_userId;
  nlohmann::ordered_json m_userProperties = nlohmann::ordered_json::object();
  std::vector<nlohmann::ordered_json> m_pending;
  int m_sent = 0;
  int m_failed = 0;
};

}  // namespace Platform::Analytics
