#pragma once
// Reads the back-end's JSON answers into messages. Keys are matched exactly against the
// message's wire fields; other keys are skipped; a field whose key is absent, or whose value
// is null, keeps its initial value. A text that is not JSON, that is larger than
// kMaxTextBytes, or whose value does not fit its field (a string where a number belongs, a
// fraction or an out-of-range number in an integer field) raises JsonException, and nothing
// partial is returned.
//
//   std::shared_ptr<RewardPackageResponse> reward = Wire::ReadJson<RewardPackageResponse>(payload);
//
// The JSON literal null gives a null message.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "quillarc/protocol/wire/WireExceptions.hpp"
#include "quillarc/protocol/wire/WireField.hpp"

namespace Quillarc::Wire {

inline constexpr std::size_t kMaxTextBytes = 16u << 20;

// The document tree of a JSON text; JsonException when it is none.
Json ParseJson(std::string_view text);

// Fills `target` from a JSON object; null changes nothing.
template <typename T>
void ReadMessage(T& target, const Json& value) {
  if (value.is_null()) return;
  if (!value.is_object())
    throw JsonException("Expected a JSON object, found " + std::string(value.type_name()) + ".");
  for (const auto& [key, member] : value.items()) {
    if (const FieldInfo<T>* field = T::WireFields.Find(key)) field->read(target, member);
  }
}

template <typename T>
std::shared_ptr<T> ReadJson(std::string_view text) {
  Json document = ParseJson(text);
  if (document.is_null()) return nullptr;
  auto message = std::make_shared<T>();
  ReadMessage(*message, document);
  return message;
}

}  // namespace Quillarc::Wire
