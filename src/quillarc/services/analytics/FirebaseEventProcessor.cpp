/*
 * Turns a validated event into SDK parameters and logs it, all on the worker thread. ProcessEvent
 * runs the base check first, then ToFirebaseParameters flattens the fields, with AddParameters
 * calling itself for nested records. A failure is logged and costs that one event, while the rest
 * of the batch goes on. OnBatchProcessed flushes afterwards.
 */
#include "quillarc/services/analytics/FirebaseEventProcessor.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework::Services::Analytics {

using Platform::Analytics::Parameter;
using Platform::Analytics::ParameterValue;
using Systems::Analytics::AnalyticsDecimal;
using Systems::Analytics::EventCollection;

namespace {

// Joins several lambdas into one visitor; the using-declaration puts their call operators into one
// overload set, from which std::visit picks by the type of the stored value.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Lets the compiler deduce the lambdas' types, which have no names to write out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

FirebaseEventProcessor::FirebaseEventProcessor(std::shared_ptr<Platform::Analytics::IAnalyticsSdk> sdk)
    : m_sdk(std::move(sdk)) {}

// The thread reads the SDK: it ends before the SDK goes.
FirebaseEventProcessor::~FirebaseEventProcessor() { Stop(); }

namespace {

// Each set field as a parameter of its name; a nested record's fields follow as parameters of
// their own names, without a prefix.
void AddParameters(const Systems::Analytics::AnalyticsEvent::FieldList& fields, std::vector<Parameter>& parameters) {
  // An unset field adds no parameter, and neither does a null record. Integers and flags both go
  // out as 64-bit integers, so Success = true becomes 1; decimals go out as text.
  for (const auto& field : fields) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](const std::string& text) { parameters.emplace_back(field.name, text); },
                   [&](std::int32_t number) { parameters.emplace_back(field.name, std::int64_t{number}); },
                   [&](std::int64_t number) { parameters.emplace_back(field.name, number); },
                   [&](bool flag) { parameters.emplace_back(field.name, std::int64_t{flag ? 1 : 0}); },
                   [&](double number) { parameters.emplace_back(field.name, number); },
                   [&](const AnalyticsDecimal& number) { parameters.emplace_back(field.name, number.ToString()); },
                   [&](const EventCollection& collection) {
                     std::optional<std::string> text = collection.ToJson();
                     // A collection without JSON text still sends its name with an empty value,
                     // unlike an unset field, which is left out.
                     parameters.emplace_back(field.name, text ? ParameterValue(*text) : ParameterValue());
                   },
                   [&](const Systems::Analytics::AnalyticsDateTime& moment) {
                     parameters.emplace_back(field.name, Platform::IsoTime::Format(moment.time, Platform::IsoTime::Fraction::Full));
                   },
                   [&](const Systems::Analytics::AnalyticsEnum& enumerator) { parameters.emplace_back(field.name, enumerator.name); },
                   [&](const Systems::Analytics::AnalyticsRecordPtr& record) {
                     if (record) AddParameters(record->fields, parameters);
                   },
               },
               field.value);
  }
}

}  // namespace

std::vector<Parameter> FirebaseEventProcessor::ToFirebaseParameters(const EventData& eventData) {
  std::vector<Parameter> parameters;
  // One extra place for GameName; nested records may still make the list grow.
  parameters.reserve(eventData.EventInfo.Fields().size() + 1);
  parameters.emplace_back("GameName", eventData.GameName);
  AddParameters(eventData.EventInfo.Fields(), parameters);
  return parameters;
}

bool FirebaseEventProcessor::ProcessEvent(const EventData& eventData) {
  if (!EventProcessor::ProcessEvent(eventData)) return false;
  const auto& event = eventData.EventInfo;
  try {
    // The conversion sits inside the try as well, so a field that fails to convert is reported
    // with the event's name and version.
    m_sdk->LogEvent(event.Name(), ToFirebaseParameters(eventData));
    return true;
  } catch (...) {
    Log::Error(this, "Failed to Log event {0}.v {1}: {2}", event.Name(), event.Version(),
               ExceptionMessage(std::current_exception()));
    return false;
  }
}

void FirebaseEventProcessor::OnBatchProcessed() {
  // The events are not kept for another attempt: the loop clears its batch right after this call.
  if (!m_sdk->Flush()) Log::Warn(this, "No analytics collector to take a batch; it is dropped");
}

}  // namespace Quillarc::Framework::Services::Analytics
