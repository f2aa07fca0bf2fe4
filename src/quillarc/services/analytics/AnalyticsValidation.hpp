#pragma once
// The value kinds of analytics fields and the validation rules a field may carry: required,
// a maximum length and an inclusive range. Each rule checks a value and describes itself as a
// schema fragment for the declared kind.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/core/IsoTime.hpp"
#include "quillarc/services/analytics/EventCollection.hpp"

namespace Quillarc::Framework::Systems::Analytics {

// A decimal amount (a price): sent as its text, never as a binary float.
struct AnalyticsDecimal {
  double value = 0.0;
  std::string ToString() const;
  bool operator==(const AnalyticsDecimal&) const = default;
};

// A moment: sent in universal time, in ISO 8601's round-trip form.
struct AnalyticsDateTime {
  Platform::IsoTime::TimePoint time;
  bool operator==(const AnalyticsDateTime&) const = default;
};

// An enumerator: sent as its name.
struct AnalyticsEnum {
  std::string name;
  bool operator==(const AnalyticsEnum&) const = default;
};

// A record inside an event (AnalyticsEvent.hpp): its fields become parameters of their own names.
struct AnalyticsRecord;
using AnalyticsRecordPtr = std::shared_ptr<const AnalyticsRecord>;

using AnalyticsValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool, double, AnalyticsDecimal,
                                    EventCollection, AnalyticsDateTime, AnalyticsEnum, AnalyticsRecordPtr>;

// The declared kind of a field, which the schema of a rule depends on.
enum class AnalyticsFieldKind { Text, Integer, Boolean, Float, Decimal, Collection, DateTime, Enumeration, Record };

struct AnalyticRequired {};
struct AnalyticLength {
  std::int32_t maxLength = 0;
};
struct AnalyticRange {
  std::variant<std::int32_t, double> minimum;
  std::variant<std::int32_t, double> maximum;
};
using AnalyticsRule = std::variant<AnalyticRequired, AnalyticLength, AnalyticRange>;
using AnalyticsRules = std::vector<AnalyticsRule>;

// None when the value passes, else the failure's message.
std::optional<std::string> Validate(const AnalyticsRule& rule, const AnalyticsValue& value);
// "maxLength", "maxItems", "minimum", "maximum" as the rule and kind call for; empty otherwise.
std::map<std::string, std::string> GenerateAttributeSchema(const AnalyticsRule& rule, AnalyticsFieldKind kind);

}  // namespace Quillarc::Framework::Systems::Analytics
