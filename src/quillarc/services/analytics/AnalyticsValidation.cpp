/*
 * Checks analytics values against their declared rules and describes those rules as schema
 * entries. Validate and GenerateAttributeSchema both dispatch on the rule's alternative: the first
 * looks at the value actually held, the second at the field's declared kind. Range checks go
 * through CheckRange, and numbers in messages and schemas share one text form. Nothing here throws
 * a failure or logs it; a failed check is returned as its message.
 */
#include "quillarc/services/analytics/AnalyticsValidation.hpp"

#include <charconv>

#include "platform/engine/core/TextEncoding.hpp"

namespace Quillarc::Framework::Systems::Analytics {

namespace {

// Merges several lambdas into one visitor, so std::visit picks the lambda by the type of the
// alternative held. A new rule type needs a lambda in each visit, or the code does not compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Writes the shortest text that reads back as the same double, whatever the locale: 0.1 gives
// "0.1" and 1.0 gives "1". That form fits easily in 64 characters.
std::string NumberText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

std::string BoundText(const std::variant<std::int32_t, double>& bound) {
  return std::visit(Overloaded{[](std::int32_t v) { return std::to_string(v); }, [](double v) { return NumberText(v); }},
                    bound);
}

std::optional<std::string> CheckRange(const AnalyticRange& range, const AnalyticsValue& value) {
  // The minimum's type alone decides whether the range is for integers or floats; the maximum is
  // converted to match.
  const bool intBounds = std::holds_alternative<std::int32_t>(range.minimum);
  if (std::holds_alternative<std::monostate>(value)) return "Range restriction cannot be applied to null value";
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    if (!intBounds) return "Object is an int but min is a float";
    const std::int32_t low = std::get<std::int32_t>(range.minimum);
    // A double maximum loses its fraction here. With a minimum of 1 and a maximum of 5.9, high
    // becomes 5, so 5 passes and 6 fails, while the message still shows 5.9.
    const std::int32_t high = std::holds_alternative<std::int32_t>(range.maximum) ? std::get<std::int32_t>(range.maximum)
                                                                                   : static_cast<std::int32_t>(std::get<double>(range.maximum));
    if (*number < low || *number > high)
      return "Integer value " + std::to_string(*number) + " out of range (" + BoundText(range.minimum) + "," +
             BoundText(range.maximum) + ")";
    return std::nullopt;
  }
  if (const auto* number = std::get_if<double>(&value)) {
    if (intBounds) return "Object is a float but min is an int";
    const double low = std::get<double>(range.minimum);
    const double high = std::holds_alternative<double>(range.maximum) ? std::get<double>(range.maximum)
                                                                      : std::get<std::int32_t>(range.maximum);
    // Both ends are inclusive: for 0.0 to 1.0, the value 1.0 passes and 1.5 gives "Float value 1.5
    // out of range (0,1)".
    if (*number > high || *number < low)
      return "Float value " + NumberText(*number) + " out of range (" + BoundText(range.minimum) + "," +
             BoundText(range.maximum) + ")";
    return std::nullopt;
  }
  // Reached by text, booleans, 64-bit integers and the other alternatives; a 64-bit integer is not
  // narrowed to fit the int branch.
  return "Range attribute does not support this type";
}

}  // namespace

std::string AnalyticsDecimal::ToString() const { return NumberText(value); }

std::optional<std::string> Validate(const AnalyticsRule& rule, const AnalyticsValue& value) {
  return std::visit(
      Overloaded{
          [&](const AnalyticRequired&) -> std::optional<std::string> {
            // Only monostate counts as unset, so an empty string or an empty collection satisfies
            // the rule.
            if (std::holds_alternative<std::monostate>(value)) return "Required field not set";
            return std::nullopt;
          },
          [&](const AnalyticLength& length) -> std::optional<std::string> {
            if (const auto* text = std::get_if<std::string>(&value)) {
              // In UTF-16 units, as the text is measured where the events are read.
              const std::size_t size = Platform::UI::TextEncoding::Utf16Length(*text);
              // A length equal to the limit passes. maxLength must not be negative: the cast would
              // turn it into a huge limit that no text reaches.
              if (size > static_cast<std::size_t>(length.maxLength))
                return "String length of " + std::to_string(size) + " is larger than max Length attribute setting of " +
                       std::to_string(length.maxLength);
              return std::nullopt;
            }
            if (const auto* collection = std::get_if<EventCollection>(&value)) {
              // Counts entries, so an id added twice counts as two.
              if (collection->Count() > static_cast<std::size_t>(length.maxLength))
                return "Collection count of " + std::to_string(collection->Count()) +
                       " is larger than max Length attribute setting of " + std::to_string(length.maxLength);
              return std::nullopt;
            }
            return "Length attribute applied to unsupported type";
          },
          [&](const AnalyticRange& range) { return CheckRange(range, value); },
      },
      rule);
}

std::map<std::string, std::string> GenerateAttributeSchema(const AnalyticsRule& rule, AnalyticsFieldKind kind) {
  return std::visit(Overloaded{
                        [](const AnalyticRequired&) { return std::map<std::string, std::string>{}; },
                        [&](const AnalyticLength& length) {
                          // The same rule changes its key with the kind: a limit of 20 gives
                          // maxLength "20" for text and maxItems "20" for a collection. Other
                          // kinds get an empty map.
                          if (kind == AnalyticsFieldKind::Text)
                            return std::map<std::string, std::string>{{"maxLength", std::to_string(length.maxLength)}};
                          if (kind == AnalyticsFieldKind::Collection)
                            return std::map<std::string, std::string>{{"maxItems", std::to_string(length.maxLength)}};
                          return std::map<std::string, std::string>{};
                        },
                        [&](const AnalyticRange& range) {
                          // Bounds are written as declared, without the conversion CheckRange
                          // applies, so a maximum of 5.9 stays "5.9" even beside an integer
                          // minimum.
                          if (kind == AnalyticsFieldKind::Integer || kind == AnalyticsFieldKind::Float ||
                              kind == AnalyticsFieldKind::Decimal)
                            return std::map<std::string, std::string>{{"minimum", BoundText(range.minimum)},
                                                                      {"maximum", BoundText(range.maximum)}};
                          return std::map<std::string, std::string>{};
                        },
                    },
                    rule);
}

}  // namespace Quillarc::Framework::Systems::Analytics
