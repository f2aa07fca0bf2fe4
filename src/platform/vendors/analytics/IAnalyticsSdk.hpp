#pragma once
// The analytics SDK as the services' analytics pipeline calls it: a user id, user properties,
// and named events with ordered, typed parameters. Calls come from one worker thread at a
// time; Flush sends what was logged since the last one.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Analytics {

// A null text parameter (an empty collection) is passed on as null.
using ParameterValue = std::variant<std::monostate, std::string, std::int64_t, double>;
using Parameter = std::pair<std::string, ParameterValue>;

class IAnalyticsSdk {
 public:
  virtual ~IAnalyticsSdk() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Throws when the event cannot be taken.
  virtual void LogEvent(const std::string& name, std::vector<Parameter> parameters) = 0;
  // Sends the events logged so far as one batch; false when the collector did not take it.
  virtual bool Flush() = 0;
};

}  // namespace Platform::Analytics
