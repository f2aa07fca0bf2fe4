#pragma once
// The analytics SDK as the services' analytics pipeline calls it: a user id, user properties,
// and named events with ordered, typed parameters. Calls come from one worker thread at a
// time; Flush hands what was logged since the last one to the collector and does not wait for
// its answer, so no caller waits on the network.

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
  // Sends the events logged so far; false when they could not be handed to a collector. A
  // batch the collector refuses later is dropped by the SDK.
  virtual bool Flush() = 0;
};

}  // namespace Platform::Analytics
