/*
 * Declares a key and value pair, a payload with a tag and a data version, and a result that joins
 * an id, a tag and a presence record. Each has a read-only interface and a final class with the
 * storage and setters. The result owns its presence record and lends it out through an interface
 * pointer.
 */
#pragma once
// The gamer-tag procedures; the profile adapter finds a player by tag and reads the back-end
// id from the answer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IGamerTagContent : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Key() const = 0;
  virtual const std::optional<std::string>& Value() const = 0;
};

class GamerTagContent final : public Wire::Message<GamerTagContent, IGamerTagContent> {
 public:
  const std::optional<std::string>& Key() const override { return m_key; }
  void SetKey(std::optional<std::string> value) { m_key = std::move(value); }
  const std::optional<std::string>& Value() const override { return m_value; }
  void SetValue(std::optional<std::string> value) { m_value = std::move(value); }

  static const Wire::Fields<GamerTagContent> WireFields;

 private:
  std::optional<std::string> m_key;
  std::optional<std::string> m_value;
};

class IGamerTagPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& GamerTag() const = 0;
  virtual std::int32_t DataVersion() const = 0;
};

// The tag can be missing, but the version cannot: it is a plain number that reads as 0 until
// SetDataVersion is called.
class GamerTagPayload final : public Wire::Message<GamerTagPayload, IGamerTagPayload> {
 public:
  const std::optional<std::string>& GamerTag() const override { return m_gamerTag; }
  void SetGamerTag(std::optional<std::string> value) { m_gamerTag = std::move(value); }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }

  static const Wire::Fields<GamerTagPayload> WireFields;

 private:
  std::optional<std::string> m_gamerTag;
  std::int32_t m_dataVersion{};
};

class IGamerTagResult : public IWireMessage {
 public:
  virtual const std::optional<std::string>& NakamaId() const = 0;
  virtual const std::optional<std::string>& Gamertag() const = 0;
  // A pointer where the text getters return optionals, because an abstract type cannot be held in
  // a std::optional.
  virtual const INKPresenceData* Presence() const = 0;
};

// Note the two spellings: this class has Gamertag with a small t, the payload has GamerTag. They
// are separate names in C++ and must not be swapped.
class GamerTagResult final : public Wire::Message<GamerTagResult, IGamerTagResult> {
 public:
  const std::optional<std::string>& NakamaId() const override { return m_nakamaId; }
  void SetNakamaId(std::optional<std::string> value) { m_nakamaId = std::move(value); }
  const std::optional<std::string>& Gamertag() const override { return m_gamertag; }
  void SetGamertag(std::optional<std::string> value) { m_gamertag = std::move(value); }
  // Gives the concrete record with its optional wrapper, so has_value() tells whether a presence
  // was set.
  const std::optional<::Quillarc::NKPresenceData>& PresenceDecoded() const { return m_presenceDecoded; }
  void SetPresenceDecoded(std::optional<::Quillarc::NKPresenceData> value) {
    m_presenceDecoded = std::move(value);
  }

  // Lends the record held in m_presenceDecoded; the result object keeps ownership, so the pointer
  // must not be deleted or used after the object is gone.
  const INKPresenceData* Presence() const override {
    return Wire::NestedOf<INKPresenceData>(m_presenceDecoded);
  }

  static const Wire::Fields<GamerTagResult> WireFields;

 private:
  std::optional<std::string> m_nakamaId;
  std::optional<std::string> m_gamertag;
  // Held by value, which needs the full class definition. The include of
  // LegacyPresenceMessages.hpp can therefore not be replaced by a forward declaration.
  std::optional<::Quillarc::NKPresenceData> m_presenceDecoded;
};

}  // namespace Quillarc
