#pragma once
// The analytics SDK of this machine: logged events are sent, a batch at each flush, to an
// analytics collector in the measurement protocol's JSON form, under the device's client id,
// with the player's identity session when there is one (the collector takes the player from
// it, not from the user id sent). A flush does not wait for the collector, nor for the session:
// the answers arrive on the transport's threads. A
// batch the collector refuses, or that cannot reach it, is dropped with a warning: analytics
// are never retried.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/IHttpTransport.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/vendors/analytics/IAnalyticsSdk.hpp"

namespace Platform::Analytics {

struct MeasurementProtocolOptions {
  std::string collectUrl;  // the collector's /mp/collect address
  std::string measurementId;
  std::string apiSecret;
  std::string clientId;  // the app instance: one per installation
  // The signed-in player's ID token; none while signed out, or when it cannot be had.
  std::function<Tasks::Task<std::optional<std::string>>()> sessionToken;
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

  // Batches the collector took and refused (or that never reached it), once answered; and
  // those still without an answer.
  int SentBatches() const;
  int FailedBatches() const;
  int BatchesOnTheWire() const;

  // What the answers of the batches on the wire count into; it outlives the SDK.
  struct Outcomes {
    mutable std::mutex lock;
    int sent = 0;
    int failed = 0;
    int onTheWire = 0;
  };

 private:
  void Send(const nlohmann::ordered_json& body);

  MeasurementProtocolOptions m_options;
  std::shared_ptr<Net::IHttpTransport> m_http;
  mutable std::mutex m_lock;
  std::string m_userId;
  nlohmann::ordered_json m_userProperties = nlohmann::ordered_json::object();
  std::vector<nlohmann::ordered_json> m_pending;
  std::shared_ptr<Outcomes> m_outcomes = std::make_shared<Outcomes>();
};

}  // namespace Platform::Analytics
