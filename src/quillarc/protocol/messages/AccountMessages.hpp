#pragma once
// Messages that translate between a player's identities (the services account id, which
// signs in to the back-end as its custom id; the back-end's own user id; external link ids),
// register and remove a device, and the account procedures no feature sends (e-mail in use,
// find account, cross-app account id, game play time).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

// The kinds of external id a link id names; on the wire a plain number.
AERORIG_ENUM(LinkIDType, std::int32_t, (CustomId, 0), (GameCenterId, 1), (GoogleId, 2), (DeviceId, 3));
AERORIG_ENUM(NakamaLinkIDType, std::int32_t, (CustomId, 0), (GameCenterId, 1), (GoogleId, 2), (DeviceId, 3));

// The proto names of the two enumerations; "???" for a value outside them.
class LinkIDTypeExtensions {
 public:
  static std::string ToProtoString(LinkIDType value);
};
class NakamaLinkIDTypeExtensions {
 public:
  static std::string ToProtoString(NakamaLinkIDType value);
};

class IQueryCustomIDUserID : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& QueryUserId() const = 0;
  virtual bool Quillarc() const = 0;
};

class QueryCustomIDUserID final : public Wire::Message<QueryCustomIDUserID, IQueryCustomIDUserID> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& QueryUserId() const override { return m_queryUserId; }
  void SetQueryUserId(std::optional<std::string> value) { m_queryUserId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  static const Wire::Fields<QueryCustomIDUserID> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_queryUserId;
  bool m_quillarc{};
};

class IMyUserID : public IWireMessage {
 public:
  virtual const std::optional<std::string>& CustomId() const = 0;
};

class MyUserID final : public Wire::Message<MyUserID, IMyUserID> {
 public:
  const std::optional<std::string>& CustomId() const override { return m_customId; }
  void SetCustomId(std::optional<std::string> value) { m_customId = std::move(value); }

  static const Wire::Fields<MyUserID> WireFields;

 private:
  std::optional<std::string> m_customId;
};

class IQueryNakamaUserID : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& CustomId() const = 0;
  virtual bool Quillarc() const = 0;
};

class QueryNakamaUserID final : public Wire::Message<QueryNakamaUserID, IQueryNakamaUserID> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& CustomId() const override { return m_customId; }
  void SetCustomId(std::optional<std::string> value) { m_customId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  static const Wire::Fields<QueryNakamaUserID> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_customId;
  bool m_quillarc{};
};

class IQueryNakamaUserIDFromLinkID : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& QueryId() const = 0;
  virtual std::int32_t Type() const = 0;
  virtual bool Quillarc() const = 0;
};

class QueryNakamaUserIDFromLinkID final
    : public Wire::Message<QueryNakamaUserIDFromLinkID, IQueryNakamaUserIDFromLinkID> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& QueryId() const override { return m_queryId; }
  void SetQueryId(std::optional<std::string> value) { m_queryId = std::move(value); }
  std::int32_t Type() const override { return m_type; }
  void SetType(std::int32_t value) { m_type = value; }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  static const Wire::Fields<QueryNakamaUserIDFromLinkID> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_queryId;
  std::int32_t m_type{};
  bool m_quillarc{};
};

class INakamaUserID : public IWireMessage {
 public:
  virtual const std::optional<std::string>& NakamaId() const = 0;
};

class NakamaUserID final : public Wire::Message<NakamaUserID, INakamaUserID> {
 public:
  const std::optional<std::string>& NakamaId() const override { return m_nakamaId; }
  void SetNakamaId(std::optional<std::string> value) { m_nakamaId = std::move(value); }

  static const Wire::Fields<NakamaUserID> WireFields;

 private:
  std::optional<std::string> m_nakamaId;
};

class ILinkID : public IWireMessage {
 public:
  virtual const std::optional<std::string>& LinkId() const = 0;
  virtual std::int32_t Type() const = 0;
};

class LinkID final : public Wire::Message<LinkID, ILinkID> {
 public:
  const std::optional<std::string>& LinkId() const override { return m_linkId; }
  void SetLinkId(std::optional<std::string> value) { m_linkId = std::move(value); }
  std::int32_t Type() const override { return m_type; }
  void SetType(std::int32_t value) { m_type = value; }

  static const Wire::Fields<LinkID> WireFields;

 private:
  std::optional<std::string> m_linkId;
  std::int32_t m_type{};
};

class ILinkIDsRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual Wire::ListView<ILinkID> LinkIds() const = 0;
  virtual const std::optional<std::string>& Cursor() const = 0;
  virtual bool Quillarc() const = 0;
};

class LinkIDsRequest final : public Wire::Message<LinkIDsRequest, ILinkIDsRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::vector<::Quillarc::LinkID>>& LinkIdsDecoded() const { return m_linkIdsDecoded; }
  void SetLinkIdsDecoded(std::optional<std::vector<::Quillarc::LinkID>> value) {
    m_linkIdsDecoded = std::move(value);
  }
  const std::optional<std::string>& Cursor() const override { return m_cursor; }
  void SetCursor(std::optional<std::string> value) { m_cursor = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  Wire::ListView<ILinkID> LinkIds() const override { return Wire::ListOf<ILinkID>(m_linkIdsDecoded); }

  static const Wire::Fields<LinkIDsRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::vector<::Quillarc::LinkID>> m_linkIdsDecoded;
  std::optional<std::string> m_cursor;
  bool m_quillarc{};
};

class ILinkIDNakamaIdEntry : public IWireMessage {
 public:
  virtual const ILinkID* LinkId() const = 0;
  virtual const std::optional<std::string>& NakamaId() const = 0;
};

class LinkIDNakamaIdEntry final : public Wire::Message<LinkIDNakamaIdEntry, ILinkIDNakamaIdEntry> {
 public:
  const std::optional<::Quillarc::LinkID>& LinkIdDecoded() const { return m_linkIdDecoded; }
  void SetLinkIdDecoded(std::optional<::Quillarc::LinkID> value) { m_linkIdDecoded = std::move(value); }
  const std::optional<std::string>& NakamaId() const override { return m_nakamaId; }
  void SetNakamaId(std::optional<std::string> value) { m_nakamaId = std::move(value); }

  const ILinkID* LinkId() const override { return Wire::NestedOf<ILinkID>(m_linkIdDecoded); }

  static const Wire::Fields<LinkIDNakamaIdEntry> WireFields;

 private:
  std::optional<::Quillarc::LinkID> m_linkIdDecoded;
  std::optional<std::string> m_nakamaId;
};

class ILinkIDsNakamaIdsResponse : public IWireMessage {
 public:
  virtual Wire::ListView<ILinkIDNakamaIdEntry> LinkIds() const = 0;
  virtual const std::optional<std::string>& Cursor() const = 0;
};

class LinkIDsNakamaIdsResponse final
    : public Wire::Message<LinkIDsNakamaIdsResponse, ILinkIDsNakamaIdsResponse> {
 public:
  const std::optional<std::vector<::Quillarc::LinkIDNakamaIdEntry>>& LinkIdsDecoded() const {
    return m_linkIdsDecoded;
  }
  void SetLinkIdsDecoded(std::optional<std::vector<::Quillarc::LinkIDNakamaIdEntry>> value) {
    m_linkIdsDecoded = std::move(value);
  }
  const std::optional<std::string>& Cursor() const override { return m_cursor; }
  void SetCursor(std::optional<std::string> value) { m_cursor = std::move(value); }

  Wire::ListView<ILinkIDNakamaIdEntry> LinkIds() const override {
    return Wire::ListOf<ILinkIDNakamaIdEntry>(m_linkIdsDecoded);
  }

  static const Wire::Fields<LinkIDsNakamaIdsResponse> WireFields;

 private:
  std::optional<std::vector<::Quillarc::LinkIDNakamaIdEntry>> m_linkIdsDecoded;
  std::optional<std::string> m_cursor;
};

class IUserDevicesPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& DeviceId() const = 0;
};

class UserDevicesPayload final : public Wire::Message<UserDevicesPayload, IUserDevicesPayload> {
 public:
  const std::optional<std::string>& DeviceId() const override { return m_deviceId; }
  void SetDeviceId(std::optional<std::string> value) { m_deviceId = std::move(value); }

  static const Wire::Fields<UserDevicesPayload> WireFields;

 private:
  std::optional<std::string> m_deviceId;
};

class IUserDevicesResponse : public IWireMessage {
 public:
  virtual bool CanAddDeviceToAccount() const = 0;
};

class UserDevicesResponse final : public Wire::Message<UserDevicesResponse, IUserDevicesResponse> {
 public:
  bool CanAddDeviceToAccount() const override { return m_canAddDeviceToAccount; }
  void SetCanAddDeviceToAccount(bool value) { m_canAddDeviceToAccount = value; }

  static const Wire::Fields<UserDevicesResponse> WireFields;

 private:
  bool m_canAddDeviceToAccount{};
};

class IIsExistingEmailAccountPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Email() const = 0;
};

class IsExistingEmailAccountPayload final
    : public Wire::Message<IsExistingEmailAccountPayload, IIsExistingEmailAccountPayload> {
 public:
  const std::optional<std::string>& Email() const override { return m_email; }
  void SetEmail(std::optional<std::string> value) { m_email = std::move(value); }

  static const Wire::Fields<IsExistingEmailAccountPayload> WireFields;

 private:
  std::optional<std::string> m_email;
};

class IIsExistingEmailAccountResult : public IWireMessage {
 public:
  virtual bool IsExisting() const = 0;
};

class IsExistingEmailAccountResult final
    : public Wire::Message<IsExistingEmailAccountResult, IIsExistingEmailAccountResult> {
 public:
  bool IsExisting() const override { return m_isExisting; }
  void SetIsExisting(bool value) { m_isExisting = value; }

  static const Wire::Fields<IsExistingEmailAccountResult> WireFields;

 private:
  bool m_isExisting{};
};

class INKFindAccount : public IWireMessage {
 public:
  virtual const std::optional<std::string>& NakamaId() const = 0;
  virtual const std::optional<std::string>& TessarineId() const = 0;
  virtual std::span<const std::string> PurchaseTokenIds() const = 0;
  virtual const std::optional<std::string>& Email() const = 0;
};

class NKFindAccount final : public Wire::Message<NKFindAccount, INKFindAccount> {
 public:
  const std::optional<std::string>& NakamaId() const override { return m_nakamaId; }
  void SetNakamaId(std::optional<std::string> value) { m_nakamaId = std::move(value); }
  const std::optional<std::string>& TessarineId() const override { return m_tessarineId; }
  void SetTessarineId(std::optional<std::string> value) { m_tessarineId = std::move(value); }
  const std::optional<std::vector<std::string>>& PurchaseTokenIdsDecoded() const {
    return m_purchaseTokenIdsDecoded;
  }
  void SetPurchaseTokenIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_purchaseTokenIdsDecoded = std::move(value);
  }
  const std::optional<std::string>& Email() const override { return m_email; }
  void SetEmail(std::optional<std::string> value) { m_email = std::move(value); }

  std::span<const std::string> PurchaseTokenIds() const override {
    return Wire::ViewOf(m_purchaseTokenIdsDecoded);
  }

  static const Wire::Fields<NKFindAccount> WireFields;

 private:
  std::optional<std::string> m_nakamaId;
  std::optional<std::string> m_tessarineId;
  std::optional<std::vector<std::string>> m_purchaseTokenIdsDecoded;
  std::optional<std::string> m_email;
};

class IFindAccountPayload : public IWireMessage {
 public:
  virtual const INKFindAccount* FindData() const = 0;
};

class FindAccountPayload final : public Wire::Message<FindAccountPayload, IFindAccountPayload> {
 public:
  const std::optional<::Quillarc::NKFindAccount>& FindDataDecoded() const { return m_findDataDecoded; }
  void SetFindDataDecoded(std::optional<::Quillarc::NKFindAccount> value) {
    m_findDataDecoded = std::move(value);
  }

  const INKFindAccount* FindData() const override {
    return Wire::NestedOf<INKFindAccount>(m_findDataDecoded);
  }

  static const Wire::Fields<FindAccountPayload> WireFields;

 private:
  std::optional<::Quillarc::NKFindAccount> m_findDataDecoded;
};

class IAccountData : public IWireMessage {
 public:
  virtual const std::optional<std::string>& TessarineId() const = 0;
  virtual std::span<const std::string> NakamaIds() const = 0;
};

class AccountData final : public Wire::Message<AccountData, IAccountData> {
 public:
  const std::optional<std::string>& TessarineId() const override { return m_tessarineId; }
  void SetTessarineId(std::optional<std::string> value) { m_tessarineId = std::move(value); }
  const std::optional<std::vector<std::string>>& NakamaIdsDecoded() const { return m_nakamaIdsDecoded; }
  void SetNakamaIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_nakamaIdsDecoded = std::move(value);
  }

  std::span<const std::string> NakamaIds() const override { return Wire::ViewOf(m_nakamaIdsDecoded); }

  static const Wire::Fields<AccountData> WireFields;

 private:
  std::optional<std::string> m_tessarineId;
  std::optional<std::vector<std::string>> m_nakamaIdsDecoded;
};

class IAccountList : public IWireMessage {
 public:
  virtual Wire::ListView<IAccountData> Accounts() const = 0;
};

class AccountList final : public Wire::Message<AccountList, IAccountList> {
 public:
  const std::optional<std::vector<::Quillarc::AccountData>>& AccountsDecoded() const {
    return m_accountsDecoded;
  }
  void SetAccountsDecoded(std::optional<std::vector<::Quillarc::AccountData>> value) {
    m_accountsDecoded = std::move(value);
  }

  Wire::ListView<IAccountData> Accounts() const override {
    return Wire::ListOf<IAccountData>(m_accountsDecoded);
  }

  static const Wire::Fields<AccountList> WireFields;

 private:
  std::optional<std::vector<::Quillarc::AccountData>> m_accountsDecoded;
};

class INKSetQlId : public IWireMessage {
 public:
  virtual const std::optional<std::string>& TessarineId() const = 0;
};

class NKSetQlId final : public Wire::Message<NKSetQlId, INKSetQlId> {
 public:
  const std::optional<std::string>& TessarineId() const override { return m_tessarineId; }
  void SetTessarineId(std::optional<std::string> value) { m_tessarineId = std::move(value); }

  static const Wire::Fields<NKSetQlId> WireFields;

 private:
  std::optional<std::string> m_tessarineId;
};

class ISetQlIdPayload : public IWireMessage {
 public:
  virtual const INKSetQlId* Data() const = 0;
};

class SetQlIdPayload final : public Wire::Message<SetQlIdPayload, ISetQlIdPayload> {
 public:
  const std::optional<::Quillarc::NKSetQlId>& DataDecoded() const { return m_dataDecoded; }
  void SetDataDecoded(std::optional<::Quillarc::NKSetQlId> value) { m_dataDecoded = std::move(value); }

  const INKSetQlId* Data() const override { return Wire::NestedOf<INKSetQlId>(m_dataDecoded); }

  static const Wire::Fields<SetQlIdPayload> WireFields;

 private:
  std::optional<::Quillarc::NKSetQlId> m_dataDecoded;
};

class IGameMetadata : public IWireMessage {
 public:
  virtual const std::optional<std::string>& GameName() const = 0;
  virtual float TimePlayed() const = 0;
};

class GameMetadata final : public Wire::Message<GameMetadata, IGameMetadata> {
 public:
  const std::optional<std::string>& GameName() const override { return m_gameName; }
  void SetGameName(std::optional<std::string> value) { m_gameName = std::move(value); }
  float TimePlayed() const override { return m_timePlayed; }
  void SetTimePlayed(float value) { m_timePlayed = value; }

  static const Wire::Fields<GameMetadata> WireFields;

 private:
  std::optional<std::string> m_gameName;
  float m_timePlayed{};
};

class IUserMetadata : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual Wire::ListView<IGameMetadata> Games() const = 0;
  virtual bool Quillarc() const = 0;
};

class UserMetadata final : public Wire::Message<UserMetadata, IUserMetadata> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::vector<::Quillarc::GameMetadata>>& GamesDecoded() const { return m_gamesDecoded; }
  void SetGamesDecoded(std::optional<std::vector<::Quillarc::GameMetadata>> value) {
    m_gamesDecoded = std::move(value);
  }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  Wire::ListView<IGameMetadata> Games() const override { return Wire::ListOf<IGameMetadata>(m_gamesDecoded); }

  static const Wire::Fields<UserMetadata> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::vector<::Quillarc::GameMetadata>> m_gamesDecoded;
  bool m_quillarc{};
};

}  // namespace Quillarc
