#pragma once
// One analytics event as the analytics system hands it on: the event type's name and version,
// and its fields in declaration order, each with the validation rules declared on it. An
// unset text or collection field (none) is not sent.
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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

    std::string name;
    Value value;  // monostate: not set
    AnalyticsRules rules;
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

}  // namespace Quillarc::Framework::Systems::Analytics
