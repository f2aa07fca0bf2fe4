/*
 * Turns a tier parameter into text by its declared value type, ignoring fields filled for another
 * type.
 */
#include <charconv>

#include "quillarc/economy/tiers/TierRecords.hpp"

namespace Quillarc::Framework::Services::Tiers {

std::string TierParameterDefinition::AsString() const {
  switch (ValueType) {
    case TierParameterValueType::Integer:
      return IntValue ? std::to_string(*IntValue) : std::string();
    case TierParameterValueType::Number: {
      if (!NumberValue) return {};
      // The general form: the shortest text that reads back as the same number.
      char text[32];
      auto [end, error] = std::to_chars(text, text + sizeof text, *NumberValue);
      // std::to_chars writes no terminating null, so the text is cut at end; 2.0 gives "2" and 1.5
      // gives "1.5".
      return error == std::errc{} ? std::string(text, end) : std::string();
    }
    case TierParameterValueType::Boolean:
      return BoolValue ? (*BoolValue ? "True" : "False") : std::string();
    case TierParameterValueType::String:
      return StringValue.value_or(std::string());
  }
  // Reached only when ValueType holds none of the four named values.
  return {};
}

}  // namespace Quillarc::Framework::Services::Tiers
