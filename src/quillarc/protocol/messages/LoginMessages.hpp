#pragma once
// The older login: the friend list, the player's stored presence, the friends' presence and
// remote configuration in one answer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/messages/FriendMessages.hpp"
#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class ILoginContent : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Key() const = 0;
  virtual const std::optional<std::string>& Value() const = 0;
};

class LoginContent final : public Wire::Message<LoginContent, ILoginContent> {
 public:
  const std::optional<std::string>& Key() const override { return m_key; }
  void SetKey(std::optional<std::string> value) { m_key = std::move(value); }
  const std::optional<std::string>& Value() const override { return m_value; }
  void SetValue(std::optional<std::string> value) { m_value = std::move(value); }

  static const Wire::Fields<LoginContent> WireFields;

 private:
  std::optional<std::string> m_key;
  std::optional<std::string> m_value;
};

class ILoginPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& ActiveGame() const = 0;
  virtual std::int32_t DataVersion() const = 0;
};

class LoginPayload final : public Wire::Message<LoginPayload, ILoginPayload> {
 public:
  const std::optional<std::string>& ActiveGame() const override { return m_activeGame; }
  void SetActiveGame(std::optional<std::string> value) { m_activeGame = std::move(value); }
  std::int32_t DataVersion() const override { return m_dataVersion; }
  void SetDataVersion(std::int32_t value) { m_dataVersion = value; }

  static const Wire::Fields<LoginPayload> WireFields;

 private:
  std::optional<std::string> m_activeGame;
  std::int32_t m_dataVersion{};
};

class IRemoteConfigData : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Data() const = 0;
};

class RemoteConfigData final : public Wire::Message<RemoteConfigData, IRemoteConfigData> {
 public:
  const std::optional<std::string>& Data() const override { return m_data; }
  void SetData(std::optional<std::string> value) { m_data = std::move(value); }

  static const Wire::Fields<RemoteConfigData> WireFields;

 private:
  std::optional<std::string> m_data;
};

class ILoginResult : public IWireMessage {
 public:
  virtual Wire::ListView<IFriend> FriendList() const = 0;
  virtual const INKPresenceData* Presence() const = 0;
  virtual Wire::ListView<INKPresenceData> FriendPresenceList() const = 0;
  virtual const IRemoteConfigData* RemoteConfig() const = 0;
};

class LoginResult final : public Wire::Message<LoginResult, ILoginResult> {
 public:
  const std::optional<std::vector<::Quillarc::Friend>>& FriendListDecoded() const {
    return m_friendListDecoded;
  }
  void SetFriendListDecoded(std::optional<std::vector<::Quillarc::Friend>> value) {
    m_friendListDecoded = std::move(value);
  }
  const std::optional<::Quillarc::NKPresenceData>& PresenceDecoded() const { return m_presenceDecoded; }
  void SetPresenceDecoded(std::optional<::Quillarc::NKPresenceData> value) {
    m_presenceDecoded = std::move(value);
  }
  const std::optional<std::vector<::Quillarc::NKPresenceData>>& FriendPresenceListDecoded() const {
    return m_friendPresenceListDecoded;
  }
  void SetFriendPresenceListDecoded(std::optional<std::vector<::Quillarc::NKPresenceData>> value) {
    m_friendPresenceListDecoded = std::move(value);
  }
  const std::optional<::Quillarc::RemoteConfigData>& RemoteConfigDecoded() const {
    return m_remoteConfigDecoded;
  }
  void SetRemoteConfigDecoded(std::optional<::Quillarc::RemoteConfigData> value) {
    m_remoteConfigDecoded = std::move(value);
  }

  Wire::ListView<IFriend> FriendList() const override { return Wire::ListOf<IFriend>(m_friendListDecoded); }
  const INKPresenceData* Presence() const override {
    return Wire::NestedOf<INKPresenceData>(m_presenceDecoded);
  }
  Wire::ListView<INKPresenceData> FriendPresenceList() const override {
    return Wire::ListOf<INKPresenceData>(m_friendPresenceListDecoded);
  }
  const IRemoteConfigData* RemoteConfig() const override {
    return Wire::NestedOf<IRemoteConfigData>(m_remoteConfigDecoded);
  }

  static const Wire::Fields<LoginResult> WireFields;

 private:
  std::optional<std::vector<::Quillarc::Friend>> m_friendListDecoded;
  std::optional<::Quillarc::NKPresenceData> m_presenceDecoded;
  std::optional<std::vector<::Quillarc::NKPresenceData>> m_friendPresenceListDecoded;
  std::optional<::Quillarc::RemoteConfigData> m_remoteConfigDecoded;
};

}  // namespace Quillarc
