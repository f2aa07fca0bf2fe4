/*
 * Writes a message into a fresh string through its virtual WriteJson, so its actual class decides
 * the fields.
 */
#include "quillarc/protocol/wire/WireMessage.hpp"

namespace Quillarc::Wire {

std::string WriteJson(const IWireMessage* message) {
  std::string text;
  JsonWriter writer(text);
  if (message)
    message->WriteJson(writer);
  else
    writer.Null();
  return text;
}

}  // namespace Quillarc::Wire
