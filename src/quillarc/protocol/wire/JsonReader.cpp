#include "quillarc/protocol/wire/JsonReader.hpp"

namespace Quillarc::Wire {

Json ParseJson(std::string_view text) {
  if (text.size() > kMaxTextBytes)
    throw JsonException("JSON text of " + std::to_string(text.size()) + " bytes is larger than allowed.");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw JsonException(error.what());
  }
}

}  // namespace Quillarc::Wire
