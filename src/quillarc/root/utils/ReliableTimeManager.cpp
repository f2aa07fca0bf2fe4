/*
 * Keeps the offset between the device clock and a network time service, and adds it to the device
 * clock while it is trusted. UpdateNetworkTime measures the offset; one loop repeats that at the
 * refresh interval, the other after a failed query, and m_isUpdating keeps the loops and a resume
 * from starting a query while another runs. A pause or resume withdraws the trust until a new
 * answer arrives. The service address and the device clock are settings of the whole process,
 * while the manager is held per engine.
 */
#include "quillarc/root/utils/ReliableTimeManager.hpp"

#include <charconv>
#include <mutex>
#include <utility>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc {

using namespace std::chrono;

namespace {

// The lock guards both settings; readers copy what they need and release it before using the copy.
struct Settings {
  std::mutex lock;
  std::string url = "https://time.tessarine.com/now";
  std::function<DateTime()> clock;
};

Settings& TimeSettings() {
  static Settings settings;
  return settings;
}

// The first manager of each engine.
const Platform::EngineLocal<Platform::Ref<ReliableTimeManager>> s_instance;

// The whole body is one signed 64-bit decimal number, or it is no answer.
std::optional<std::int64_t> ParseMilliseconds(const std::string& body) {
  std::int64_t value = 0;
  const char* end = body.data() + body.size();
  auto [rest, error] = std::from_chars(body.data(), end, value);
  // Trailing characters, even a line break after the digits, leave rest short of end and reject
  // the body; a number too large for 64 bits sets error.
  if (error != std::errc() || rest != end || body.empty()) return std::nullopt;
  return value;
}

}  // namespace

ReliableTimeManager* ReliableTimeManager::Instance() {
  Platform::Ref<ReliableTimeManager>* slot = s_instance.Find();
  return slot ? slot->Get() : nullptr;
}

Framework::LockFreeEvent<bool>& ReliableTimeManager::OnReliabilityChanged() {
  static Framework::LockFreeEvent<bool> event;
  return event;
}

void ReliableTimeManager::SetTimeServiceUrl(std::string url) {
  std::lock_guard lock(TimeSettings().lock);
  TimeSettings().url = std::move(url);
}

void ReliableTimeManager::SetDeviceClock(std::function<DateTime()> clock) {
  std::lock_guard lock(TimeSettings().lock);
  TimeSettings().clock = std::move(clock);
}

DateTime ReliableTimeManager::Now() {
  std::function<DateTime()> clock;
  {
    std::lock_guard lock(TimeSettings().lock);
    clock = TimeSettings().clock;
  }
  // Called outside the lock, so a supplied clock may take its time or even call SetDeviceClock
  // without a deadlock.
  return clock ? clock() : time_point_cast<DateTime::duration>(system_clock::now());
}

void ReliableTimeManager::Awake() {
  // A later manager in the same engine removes itself before starting any loop, so only the first
  // one queries.
  if (Instance()) {
    Destroy(this);
    return;
  }
  s_instance.Get() = this;
  StartCoroutine(RefreshLoop());
  StartCoroutine(RetryLoop());
  // Both loops wait before their first query, so this one fetches the first offset without the
  // five-minute delay.
  StartCoroutine(UpdateNetworkTime());
}

void ReliableTimeManager::OnDestroy() { StopAllCoroutines(); }

void ReliableTimeManager::OnApplicationPause(bool pause) {
  // Time may have been changed while the game was away.
  ++m_pauses;
  ChangeReliability(false);
  // A query still running at the resume is left to finish: it sees that m_pauses has changed,
  // discards its answer and sets m_needsToRetry, and RetryLoop then asks again.
  if (!pause && !m_isUpdating) StartCoroutine(UpdateNetworkTime());
}

Platform::Routine ReliableTimeManager::RefreshLoop() {
  for (;;) {
    co_await Platform::WaitForSecondsRealtime{kRefreshSeconds};
    if (!m_isUpdating) co_await UpdateNetworkTime();
  }
}

Platform::Routine ReliableTimeManager::RetryLoop() {
  for (;;) {
    co_await Platform::WaitForSecondsRealtime{kRetrySeconds};
    if (m_needsToRetry && !m_isUpdating) co_await UpdateNetworkTime();
  }
}

Platform::Routine ReliableTimeManager::UpdateNetworkTime() {
  const double started = Platform::Time::realtimeSinceStartupAsDouble();
  // Remembered before the request goes out, to be compared with m_pauses once the answer is in.
  const std::uint64_t pauses = m_pauses;
  m_isUpdating = true;
  std::string url;
  {
    std::lock_guard lock(TimeSettings().lock);
    url = TimeSettings().url;
  }
  std::shared_ptr<Platform::WebRequestOperation> request = Platform::WebRequest::Get(std::move(url));
  co_await request;
  const std::optional<std::int64_t> milliseconds =
      request->response().completed ? ParseMilliseconds(request->response().body) : std::nullopt;
  // A round trip that spans a pause measures the pause too, and the device's clock may have
  // been set meanwhile: ask again rather than trust it.
  if (!milliseconds || pauses != m_pauses) {
    ChangeReliability(false);
    m_isUpdating = false;
    m_needsToRetry = true;
    co_return;
  }
  // The answer is taken as made halfway through the round trip.
  const auto elapsed = static_cast<std::int64_t>((Platform::Time::realtimeSinceStartupAsDouble() - started) * 1000.0);
  // Asked at 10.0 s and answered at 10.4 s, elapsed is 400, so 200 ms are added to the service's
  // number to give its time at arrival.
  const DateTime network = DateTime(std::chrono::milliseconds(*milliseconds + elapsed / 2));
  m_isUpdating = false;
  m_needsToRetry = false;
  // Stored before the change is raised, so a handler that calls GetTime already gets the corrected
  // time. The offset is positive when the device clock is behind.
  m_localOffset = network - Now();
  ChangeReliability(true);
}

bool ReliableTimeManager::GetTime(DateTime& time) const {
  // The time is filled in either way; false means it is the bare device clock.
  time = Now();
  if (m_isReliable) time += m_localOffset;
  return m_isReliable;
}

bool ReliableTimeManager::GetTimestamp(std::int64_t& timestamp) const {
  timestamp = ConvertDateTimeToEpochTimestamp(Now());
  // Both parts lose their fractions separately, so this can be a second behind GetTime: a clock at
  // 100.9 s with an offset of 0.9 s gives 100 here, but 101.8 s there.
  if (m_isReliable) timestamp += duration_cast<seconds>(m_localOffset).count();  // toward zero
  return m_isReliable;
}

std::int64_t ReliableTimeManager::GetTimeEpoch() const {
  std::int64_t timestamp = 0;
  GetTimestamp(timestamp);
  return timestamp;
}

std::int64_t ReliableTimeManager::ConvertDateTimeToEpochTimestamp(DateTime time) {
  // floor also rounds down before 1970: half a second before the epoch is -1, where a plain cast
  // would give 0.
  return floor<seconds>(time.time_since_epoch()).count();
}

void ReliableTimeManager::ChangeReliability(bool reliable) {
  // Handlers hear changes only, so a successful refresh while already reliable updates the offset
  // silently.
  if (reliable == m_isReliable) return;
  m_isReliable = reliable;
  OnReliabilityChanged().InvokeEach(
      [this](std::exception_ptr error) {
        // The exception arrives as a pointer and has to be rethrown to read its type and message.
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          Framework::Log::Error(this, "An OnReliabilityChanged handler failed: {0}", e.what());
        } catch (...) {
          Framework::Log::Error(this, "An OnReliabilityChanged handler failed");
        }
      },
      reliable);
}

}  // namespace Quillarc
