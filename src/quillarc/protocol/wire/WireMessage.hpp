#pragma once
// The shape every back-end message shares. A message is a plain class whose constructor sets
// nothing (strings, lists, maps and nested messages absent, numbers 0, flags false), with one
// interface of read-only views, I + the class name. Its wire fields are listed once, in wire
// order, in its static table WireFields; writing, reading and the debugging text all walk that
// table, so a field's JSON key is written in exactly one place.

#include <string>

#include "quillarc/protocol/wire/Int64Text.hpp"
#include "quillarc/protocol/wire/JsonWriter.hpp"
#include "quillarc/protocol/wire/WireField.hpp"

namespace Quillarc {

// The root of every message interface.
class IWireMessage {
 public:
  virtual ~IWireMessage() = default;
  // For debugging: "View: value, " per view in wire order; a map view as "View: [v1,v2]".
  virtual std::string ToString() const = 0;
  // Writes the message as the server reads it, from its actual class (so a request handed
  // over as an interface is written by its own fields).
  virtual void WriteJson(Wire::JsonWriter& writer) const = 0;
};

namespace Wire {

template <typename Self, typename Interface>
class Message : public Interface {
 public:
  std::string ToString() const override {
    std::string text;
    PrintFields(static_cast<const Self&>(*this), Self::WireFields, text);
    return text;
  }

  void WriteJson(JsonWriter& writer) const override {
    WriteFields(static_cast<const Self&>(*this), Self::WireFields, writer);
  }
};

// The compact JSON text of a message; a null message is the text null.
std::string WriteJson(const IWireMessage* message);

}  // namespace Wire
}  // namespace Quillarc
