#pragma once
// One analytics event as the analytics system hands it on: the event type's name and version,
// and its fields in declaration order, each with the validation rules declared on it. A field
// holds text, a 32- or 64-bit integer, a boolean, a float or double, a decimal, a collection,
// a date and time, an enumerator, or a record of its own whose fields are sent beside the
// event's. An unset field (none) is not sent.
//
// An event type describes itself with a static kEventName and kEventVersion and a Fields()
// member that lists its public fields in order:
//
//   struct TutorialStep {
//     static constexpr const char* kEventName = "TutorialStep";
//     static constexpr std::uint32_t kEventVersion = 1;
//     std::int32_t StepNumber = 0;
//     std::optional<std::string> StepName;
//     AnalyticsEvent::FieldList Fields() const { return {{"StepNumber", StepNumber}, {"StepName", StepName}}; }
//   };

#include <chrono>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/IsoTime.hpp"
#include "quillarc/services/analytics/AnalyticsValidation.hpp"
#include "quillarc/services/analytics/EventCollection.hpp"

namespace Quillarc::Framework::Systems::Analytics {

class AnalyticsEvent {
 public:
  using Value = AnalyticsValue;

  struct Field {
    Field(std::string fieldName, std::optional<std::string> text, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(text ? Value(std::move(*text)) : Value()), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, const char* text, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(std::string(text)), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, std::int32_t number, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(number), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, bool flag, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(flag), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, double number, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(number), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, AnalyticsDecimal number, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(number), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, std::optional<EventCollection> collection, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)),
          value(collection ? Value(std::move(*collection)) : Value()),
          rules(std::move(fieldRules)) {}
    Field(std::string fieldName, std::int64_t number, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(number), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, float number, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(static_cast<double>(number)), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, std::optional<Platform::IsoTime::TimePoint> time, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(time ? Value(AnalyticsDateTime{*time}) : Value()), rules(std::move(fieldRules)) {}
    Field(std::string fieldName, std::chrono::system_clock::time_point time, AnalyticsRules fieldRules = {})
        : Field(std::move(fieldName),
                std::optional<Platform::IsoTime::TimePoint>(std::chrono::time_point_cast<Platform::IsoTime::Ticks>(time)),
                std::move(fieldRules)) {}
    template <Platform::NamedEnum TEnum>
    Field(std::string fieldName, TEnum enumerator, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(AnalyticsEnum{Platform::EnumName(enumerator)}), rules(std::move(fieldRules)) {}
    // A record of its own (a type with Fields()), or none.
    template <typename TRecord>
      requires requires(const TRecord& record) { { record.Fields() } -> std::convertible_to<std::vector<Field>>; }
    Field(std::string fieldName, const std::optional<TRecord>& record, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(record ? Record(record->Fields()) : Value()), rules(std::move(fieldRules)) {}
    template <typename TRecord>
      requires requires(const TRecord& record) { { record.Fields() } -> std::convertible_to<std::vector<Field>>; }
    Field(std::string fieldName, const TRecord& record, AnalyticsRules fieldRules = {})
        : name(std::move(fieldName)), value(Record(record.Fields())), rules(std::move(fieldRules)) {}

    std::string name;
    Value value;  // monostate: not set
    AnalyticsRules rules;

   private:
    static Value Record(std::vector<Field> fields);
  };
  using FieldList = std::vector<Field>;

  AnalyticsEvent(std::string name, std::uint32_t version, FieldList fields)
      : m_name(std::move(name)), m_version(version), m_fields(std::move(fields)) {}

  template <typename TEvent>
  static AnalyticsEvent From(const TEvent& event) {
    return AnalyticsEvent(TEvent::kEventName, TEvent::kEventVersion, event.Fields());
  }

  const std::string& Name() const noexcept { return m_name; }
  std::uint32_t Version() const noexcept { return m_version; }
  const FieldList& Fields() const noexcept { return m_fields; }
  // The field's value; monostate when unset or absent.
  const Value& Get(const std::string& fieldName) const {
    static const Value kNone;
    for (const auto& field : m_fields)
      if (field.name == fieldName) return field.value;
    return kNone;
  }

 private:
  std::string m_name;
  std::uint32_t m_version;
  FieldList m_fields;
};

// A record nested in an event, copied whole when the event is: it never changes afterwards.
struct AnalyticsRecord {
  AnalyticsEvent::FieldList fields;
};

inline AnalyticsEvent::Value AnalyticsEvent::Field::Record(std::vector<Field> fields) {
  return AnalyticsEvent::Value(std::make_shared<const AnalyticsRecord>(AnalyticsRecord{std::move(fields)}));
}

}  // namespace Quillarc::Framework::Systems::Analytics
