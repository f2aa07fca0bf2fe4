/*
 * Finds and caches the scene's manager, and holds the date and elapsed-time helpers. The main
 * thread looks the manager up per engine and publishes what it finds in one process-wide atomic,
 * which is all that other threads read. OnDestroy clears both, so neither keeps pointing at a
 * destroyed manager.
 */
#include "quillarc/root/utils/UtilManager.hpp"

#include <cmath>

#include "platform/engine/core/IsoTime.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "quillarc/root/utils/ServicesTexts.hpp"

namespace Quillarc {

using namespace std::chrono;

Platform::EngineLocal<Platform::Ref<UtilManager>> UtilManager::s_instance;
std::atomic<UtilManager*> UtilManager::s_lastFound{nullptr};

namespace {

using Ticks = DateTime::duration;

bool OnMainThread() {
  Platform::SynchronizationContext* main = Framework::MainThreadSynchronizationContext::Main();
  // Until a main context exists, any thread counts as the main one.
  return main == nullptr || main == Platform::SynchronizationContext::Current();
}

}  // namespace

UtilManager* UtilManager::Instance() {
  // The acquire pairs with the release store below, so a thread that sees the pointer also sees
  // what was written before it was published.
  if (!OnMainThread()) return s_lastFound.load(std::memory_order_acquire);
  Platform::Ref<UtilManager>* slot = s_instance.Find();
  if (UtilManager* known = slot ? slot->Get() : nullptr) return known;
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<UtilManager>& found = s_instance.Get();
  // A search that finds nothing leaves the slot null, so the next call searches again.
  found = FindFirstObjectOfType<UtilManager>();
  if (found) s_lastFound.store(found.Get(), std::memory_order_release);
  return found.Get();
}

// A second manager adds nothing, because EnsureLoaded first looks for the source by name.
void UtilManager::Awake() { ServicesTexts::EnsureLoaded(); }

void UtilManager::OnDestroy() {
  if (Platform::Ref<UtilManager>* slot = s_instance.Find(); slot && *slot == this) slot->Reset();
  UtilManager* self = this;
  // Clears the pointer only if it still names this manager, so one published since stays. The
  // exchange writes the current value into its first argument on failure, hence the local copy.
  s_lastFound.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

std::string UtilManager::ConvertDateTimeToString(DateTime time) {
  // The full fraction keeps each 100-nanosecond tick, so the text reads back as the same moment.
  return Platform::IsoTime::Format(time, Platform::IsoTime::Fraction::Full);
}

std::optional<DateTime> UtilManager::ConvertStringToDateTime(const std::string& text) {
  // Dates travel in the round-trip form; read it the same everywhere, whatever the device's
  // language.
  if (auto time = Platform::IsoTime::Parse(text)) return *time;
  Platform::Console::LogError("Error parsing date: " + text + " String was not recognized as a valid DateTime.");
  return std::nullopt;
}

std::string UtilManager::GetTimePassed(std::optional<DateTime> pastTime) const {
  return GetTimePassed(pastTime, time_point_cast<Ticks>(system_clock::now()));
}

std::string UtilManager::GetTimePassed(std::optional<DateTime> pastTime, DateTime now) const {
  if (!pastTime) return std::string();
  const double totalMinutes = duration<double, std::ratio<60>>(now - *pastTime).count();
  Platform::Console::Log("Time difference: " + Framework::FormatComposite("{0}", totalMinutes));
  const double totalHours = totalMinutes / 60.0;
  const double totalDays = totalHours / 24.0;
  auto fill = [](const Platform::LocalizedString& format, double number) {
    // Drops the sign and the fraction: 1.9 hours gives 1, and a time in the future reads like one
    // equally far in the past.
    const long long whole = static_cast<long long>(std::trunc(std::abs(number)));
    return Framework::FormatComposite(format.ToString(), whole);
  };
  // The first unit that fits wins. Exactly 60 minutes still reads as 60 minutes, 90 minutes as 1
  // hour, 100 hours as 4 days, and 120 days, divided by 30.44, as 3 months.
  if (std::abs(totalHours) <= 1.0) return fill(MINS_AGO, totalMinutes);
  if (std::abs(totalHours) < 99.0) return fill(AGO_HOURS, totalHours);
  if (std::abs(totalDays) < 99.0) return fill(AGO_DAYS, totalDays);
  return fill(AGO_MONTHS, totalDays / 30.44);
}

std::optional<std::string> UtilManager::SafeSubstring(const std::optional<std::string>& text, std::size_t length,
                                                      std::size_t startIndex) {
  // No text stays none, and text no longer than length comes back whole, whatever startIndex is.
  // Otherwise "abcdef" with length 3 and start 2 gives "cde".
  if (!text || length >= text->size()) return text;
  return text->substr(startIndex, length);
}

}  // namespace Quillarc
