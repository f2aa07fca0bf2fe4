#pragma once
// A clock that does not trust the device: it asks a network time service for the current
// Unix time, keeps the offset between that and the device's UTC clock, and answers time
// queries with the corrected time while the offset is fresh ("reliable"). It refreshes every
// 5 minutes, retries every 5 seconds after a failure, and distrusts the offset whenever the
// application pauses or resumes. Times are 64-bit: no year-2038 wrap.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"
#include "quillarc/root/utils/UtilManager.hpp"

namespace Quillarc {

class ReliableTimeManager : public Platform::Behaviour {
 public:
  static constexpr float kRefreshSeconds = 300.0f;
  static constexpr float kRetrySeconds = 5.0f;

  // The first manager that woke, or null.
  static ReliableTimeManager* Instance();
  // Raised with the new reliability whenever it changes.
  static Framework::LockFreeEvent<bool>& OnReliabilityChanged();

  // The network time service's address; a process-wide setting of the build.
  static void SetTimeServiceUrl(std::string url);
  // The device's UTC clock; tests give a fixed one.
  static void SetDeviceClock(std::function<DateTime()> clock);

  bool IsReliable() const noexcept { return m_isReliable; }
  bool IsUpdating() const noexcept { return m_isUpdating; }
  // The device's UTC time, corrected while reliable; returns the reliability.
  bool GetTime(DateTime& time) const;
  // Whole Unix seconds of the device's clock, plus the offset's whole seconds while reliable.
  bool GetTimestamp(std::int64_t& timestamp) const;
  std::int64_t GetTimeEpoch() const;
  // Seconds since 1970-01-01 UTC, rounded toward minus infinity.
  static std::int64_t ConvertDateTimeToEpochTimestamp(DateTime time);
  void ChangeReliability(bool reliable);
  DateTime::duration LocalOffset() const noexcept { return m_localOffset; }

 protected:
  void Awake() override;
  void OnApplicationPause(bool pause) override;
  void OnDestroy() override;

 private:
  static DateTime Now();
  Platform::Routine RefreshLoop();
  Platform::Routine RetryLoop();
  Platform::Routine UpdateNetworkTime();

  DateTime::duration m_localOffset{};
  bool m_needsToRetry = false;
  bool m_isReliable = false;
  bool m_isUpdating = false;
  std::uint64_t m_pauses = 0;  // pauses and resumes so far, to tell a query that spans one
};

}  // namespace Quillarc
