/*
 * Collects events as JSON and posts them to the collector in batches. LogEvent appends to a
 * pending list under m_lock; Flush takes the whole list, adds the client id, user id and
 * properties to each batch and starts one coroutine per batch. The answers are counted in the
 * shared Outcomes under its own lock, so they need nothing of the SDK object. The user id and
 * properties stay set from one flush to the next.
 */
#include "platform/vendors/analytics/MeasurementProtocolSdk.hpp"

#include <algorithm>
#include <chrono>

#include "platform/engine/core/Console.hpp"
#include "platform/net/Url.hpp"
#include "platform/tasks/Task.hpp"

namespace Platform::Analytics {

namespace {

// Joins several lambdas into one overload set, so std::visit picks the one that takes the
// variant's current type.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

nlohmann::ordered_json ToJson(const ParameterValue& value) {
  return std::visit(Overloaded{[](std::monostate) { return nlohmann::ordered_json(nullptr); },
                               [](const std::string& text) { return nlohmann::ordered_json(text); },
                               [](std::int64_t number) { return nlohmann::ordered_json(number); },
                               [](double number) { return nlohmann::ordered_json(number); }},
                    value);
}

// One batch on its way, with the player's session when there is one; the answer is counted
// wherever the transport gives it.
Tasks::Task<void> SendBatchAsync(std::shared_ptr<Net::IHttpTransport> http, Net::HttpRequest request,
                                 std::function<Tasks::Task<std::optional<std::string>>()> sessionToken,
                                 std::shared_ptr<MeasurementProtocolSdk::Outcomes> outcomes) {
  bool sent = false;
  std::string why;
  if (sessionToken) {
    try {
      if (auto token = co_await sessionToken().ConfigureAwait(false))
        request.headers.Set("Authorization", "Bearer " + *token);
    } catch (const std::exception& error) {
      // Sent without: the collector keeps it under no player.
      Console::LogWarning(std::string("An analytics batch goes without the player's session: ") + error.what());
    }
  }
  // A thrown transport error and a non-success status both end in the same count below, so each
  // batch leaves onTheWire whichever way it fails.
  try {
    Net::HttpResponse response = co_await http->SendAsync(std::move(request)).ConfigureAwait(false);
    sent = response.IsSuccess();
    if (!sent) why = "HTTP " + std::to_string(response.status);
  } catch (const std::exception& error) {
    why = error.what();
  }
  if (!sent) Console::LogWarning("The analytics collector did not take a batch; it is dropped: " + why);
  // Taken after the last co_await: a mutex held over a suspension could be released on another
  // thread than the one that locked it.
  std::lock_guard lock(outcomes->lock);
  --outcomes->onTheWire;
  (sent ? outcomes->sent : outcomes->failed) += 1;
}

}  // namespace

MeasurementProtocolSdk::MeasurementProtocolSdk(MeasurementProtocolOptions options,
                                               std::shared_ptr<Net::IHttpTransport> http)
    : m_options(std::move(options)), m_http(std::move(http)) {}

void MeasurementProtocolSdk::SetUserId(const std::string& userId) {
  std::lock_guard lock(m_lock);
  m_userId = userId;
}

void MeasurementProtocolSdk::SetUserProperty(const std::string& name, const std::string& value) {
  std::lock_guard lock(m_lock);
  m_userProperties[name] = {{"value", value}};
}

// The parameters are converted before the lock is taken, to keep it short. A repeated parameter
// name keeps its first position and its last value.
void MeasurementProtocolSdk::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (auto& [key, value] : parameters) params[key] = ToJson(value);
  std::lock_guard lock(m_lock);
  m_pending.push_back({{"name", name}, {"params", std::move(params)}});
}

bool MeasurementProtocolSdk::Flush() {
  std::vector<nlohmann::ordered_json> events;
  nlohmann::ordered_json head = nlohmann::ordered_json::object();
  {
    std::lock_guard lock(m_lock);
    if (m_pending.empty()) return true;
    // Swapping empties the pending list in one step, so other threads can log while the batches
    // are built; what they add waits for the next flush.
    events.swap(m_pending);
    head["client_id"] = m_options.clientId;
    if (!m_userId.empty()) head["user_id"] = m_userId;
    if (!m_userProperties.empty()) head["user_properties"] = m_userProperties;
  }
  if (!m_http || m_options.collectUrl.empty()) {
    std::lock_guard lock(m_outcomes->lock);
    // Counts batches, not events, rounding up: 60 events give (60 + 24) / 25 = 3. These events are
    // already out of the pending list and are not kept for later.
    m_outcomes->failed += static_cast<int>((events.size() + kEventsPerBatch - 1) / kEventsPerBatch);
    return false;
  }
  for (std::size_t first = 0; first < events.size(); first += kEventsPerBatch) {
    // Each batch starts from a copy of the head, since each request stands alone: 60 events go out
    // as 25, 25 and 10, all with the same ids and properties.
    nlohmann::ordered_json body = head;
    body["events"] = nlohmann::ordered_json::array();
    for (std::size_t i = first; i < std::min(events.size(), first + kEventsPerBatch); ++i)
      body["events"].push_back(std::move(events[i]));
    Send(body);
  }
  return true;
}

void MeasurementProtocolSdk::Send(const nlohmann::ordered_json& body) {
  Net::HttpRequest request;
  request.method = "POST";
  request.url = m_options.collectUrl + "?measurement_id=" + Net::PercentEncode(m_options.measurementId) +
                "&api_secret=" + Net::PercentEncode(m_options.apiSecret);
  request.headers.Set("Content-Type", "application/json");
  request.body = body.dump();
  request.timeout = std::chrono::seconds(10);
  {
    std::lock_guard lock(m_outcomes->lock);
    // Counted before the coroutine starts, because it may finish before the call returns and would
    // then take the count below zero.
    ++m_outcomes->onTheWire;
  }
  SendBatchAsync(m_http, std::move(request), m_options.sessionToken, m_outcomes);
}

int MeasurementProtocolSdk::SentBatches() const {
  std::lock_guard lock(m_outcomes->lock);
  return m_outcomes->sent;
}

int MeasurementProtocolSdk::FailedBatches() const {
  std::lock_guard lock(m_outcomes->lock);
  return m_outcomes->failed;
}

int MeasurementProtocolSdk::BatchesOnTheWire() const {
  std::lock_guard lock(m_outcomes->lock);
  return m_outcomes->onTheWire;
}

}  // namespace Platform::Analytics
