/*
 * Rejects an oversized JSON text before any parsing; a text of exactly kMaxTextBytes still passes.
 */
#include "quillarc/protocol/wire/JsonReader.hpp"

namespace Quillarc::Wire {

void CheckTextSize(std::string_view text) {
  if (text.size() > kMaxTextBytes)
    throw JsonException("JSON text of " + std::to_string(text.size()) + " bytes is larger than allowed.");
}

}  // namespace Quillarc::Wire
