#pragma once
// Reads the back-end's JSON answers into messages, in one pass over the text. Keys are
// matched exactly against the message's wire fields; other keys are skipped (and checked);
// a field whose key is absent, or whose value is null, keeps its initial value; a key given
// twice keeps its last value. A text that is not JSON, that is larger than kMaxTextBytes, or
// whose value does not fit its field (a string where a number belongs, a fraction or an
// out-of-range number in an integer field) raises JsonException, and nothing partial is
// returned.
//
//   std::shared_ptr<RewardPackageResponse> reward = Wire::ReadJson<RewardPackageResponse>(payload);
//
// The JSON literal null gives a null message.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "quillarc/protocol/wire/JsonCursor.hpp"
#include "quillarc/protocol/wire/WireExceptions.hpp"
#include "quillarc/protocol/wire/WireField.hpp"

namespace Quillarc::Wire {

inline constexpr std::size_t kMaxTextBytes = 16u << 20;

void CheckTextSize(std::string_view text);

// Fills `target` from the object at the cursor; null changes nothing.
template <typename T>
void ReadMessage(T& target, JsonCursor& cursor) {
  if (cursor.TryNull()) return;
  cursor.BeginObject();
  bool first = true;
  std::string_view key;
  std::size_t next = 0;
  while (cursor.NextMember(first, key, T::WireFields.ExpectedKey(next))) {
    if (const FieldInfo<T>* field = T::WireFields.FindFrom(key, next))
      field->read(target, cursor);
    else
      cursor.SkipValue();
  }
}

template <typename T>
std::shared_ptr<T> ReadJson(std::string_view text) {
  CheckTextSize(text);
  JsonCursor cursor(text);
  if (cursor.TryNull()) {
    cursor.Finish();
    return nullptr;
  }
  auto message = std::make_shared<T>();
  ReadMessage(*message, cursor);
  cursor.Finish();
  return message;
}

}  // namespace Quillarc::Wire
