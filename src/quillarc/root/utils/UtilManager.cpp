#include "quillarc/root/utils/UtilManager.hpp"

#include <cmath>
#include <cstdio>
#include <regex>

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
  return main == nullptr || main == Platform::SynchronizationContext::Current();
}

}  // namespace

UtilManager* UtilManager::Instance() {
  if (!OnMainThread()) return s_lastFound.load(std::memory_order_acquire);
  Platform::Ref<UtilManager>* slot = s_instance.Find();
  if (UtilManager* known = slot ? slot->Get() : nullptr) return known;
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<UtilManager>& found = s_instance.Get();
  found = FindFirstObjectOfType<UtilManager>();
  if (found) s_lastFound.store(found.Get(), std::memory_order_release);
  return found.Get();
}

void UtilManager::Awake() { ServicesTexts::EnsureLoaded(); }

void UtilManager::OnDestroy() {
  if (Platform::Ref<UtilManager>* slot = s_instance.Find(); slot && *slot == this) slot->Reset();
  UtilManager* self = this;
  s_lastFound.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

std::string UtilManager::ConvertDateTimeToString(DateTime time) {
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss<Ticks> clock(time - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(date.year()), unsigned(date.month()),
                unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                int(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()));
  return text;
}

std::optional<DateTime> UtilManager::ConvertStringToDateTime(const std::string& text) {
  // Dates travel in the round-trip form; read it the same everywhere, whatever the device's
  // language.
  static const std::regex pattern(
      R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,7}))?)?(Z|[+-]\d{2}:?\d{2})?$)");
  std::smatch m;
  std::string problem;
  if (!std::regex_match(text, m, pattern)) {
    problem = "String was not recognized as a valid DateTime.";
  } else {
    const year_month_day date(year(std::stoi(m[1])), month(unsigned(std::stoi(m[2]))), day(unsigned(std::stoi(m[3]))));
    const int hour = std::stoi(m[4]), minute = std::stoi(m[5]), second = m[6].matched ? std::stoi(m[6]) : 0;
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
      problem = "The DateTime represented by the string is out of range.";
    } else {
      std::string fraction = m[7].matched ? m[7].str() : std::string();
      fraction.resize(7, '0');
      DateTime time = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + Ticks(std::stoll(fraction));
      if (m[8].matched && m[8].str() != "Z") {
        std::string offset = m[8].str();
        const int sign = offset[0] == '-' ? -1 : 1;
        offset.erase(std::remove(offset.begin(), offset.end(), ':'), offset.end());
        time -= sign * (hours(std::stoi(offset.substr(1, 2))) + minutes(std::stoi(offset.substr(3, 2))));
      }
      return time;
    }
  }
  Platform::Console::LogError("Error parsing date: " + text + " " + problem);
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
    const long long whole = static_cast<long long>(std::trunc(std::abs(number)));
    return Framework::FormatComposite(format.ToString(), whole);
  };
  if (std::abs(totalHours) <= 1.0) return fill(MINS_AGO, totalMinutes);
  if (std::abs(totalHours) < 99.0) return fill(AGO_HOURS, totalHours);
  if (std::abs(totalDays) < 99.0) return fill(AGO_DAYS, totalDays);
  return fill(AGO_MONTHS, totalDays / 30.44);
}

std::optional<std::string> UtilManager::SafeSubstring(const std::optional<std::string>& text, std::size_t length,
                                                      std::size_t startIndex) {
  if (!text || length >= text->size()) return text;
  return text->substr(startIndex, length);
}

}  // namespace Quillarc
