/*
 * Sets out how the account and identity messages map to JSON. Each message class has a static
 * table, WireFields, whose entries tie a member to its name on the wire and to a second name in
 * Pascal case; requests and answers use the same kind of table. The compiler checks the members
 * but not the strings, so a misspelt wire name still builds and simply stops matching the
 * server's. Two functions give the proto texts of the link id enumerations.
 */
#include "quillarc/protocol/messages/AccountMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

std::string LinkIDTypeExtensions::ToProtoString(LinkIDType value) {
  switch (value) {
    case LinkIDType::CustomId:
      return "CUSTOM_ID";
    case LinkIDType::GameCenterId:
      return "GAME_CENTER_ID";
    case LinkIDType::GoogleId:
      return "GOOGLE_ID";
    case LinkIDType::DeviceId:
      return "DEVICE_ID";
  }
  return "???";
}

// Gives the same four texts as LinkIDTypeExtensions::ToProtoString, but for a separate
// enumeration; a kind of id added to both needs a case in both functions.
std::string NakamaLinkIDTypeExtensions::ToProtoString(NakamaLinkIDType value) {
  switch (value) {
    case NakamaLinkIDType::CustomId:
      return "CUSTOM_ID";
    case NakamaLinkIDType::GameCenterId:
      return "GAME_CENTER_ID";
    case NakamaLinkIDType::GoogleId:
      return "GOOGLE_ID";
    case NakamaLinkIDType::DeviceId:
      return "DEVICE_ID";
  }
  return "???";
}

// The initialiser of a static member lies in the scope of its class, so a table can name members
// that are closed to outside code.
const Wire::Fields<QueryCustomIDUserID> QueryCustomIDUserID::WireFields{
    Wire::Member<&QueryCustomIDUserID::m_userId>("user_id", "UserId"),
    Wire::Member<&QueryCustomIDUserID::m_queryUserId>("query_user_id", "QueryUserId"),
    Wire::Member<&QueryCustomIDUserID::m_quillarc>("quillarc", "Quillarc"),
};

const Wire::Fields<MyUserID> MyUserID::WireFields{
    Wire::Member<&MyUserID::m_customId>("custom_id", "CustomId"),
};

const Wire::Fields<QueryNakamaUserID> QueryNakamaUserID::WireFields{
    Wire::Member<&QueryNakamaUserID::m_userId>("user_id", "UserId"),
    Wire::Member<&QueryNakamaUserID::m_customId>("custom_id", "CustomId"),
    Wire::Member<&QueryNakamaUserID::m_quillarc>("quillarc", "Quillarc"),
};

// The id and its type travel as two separate fields, query_id and type.
const Wire::Fields<QueryNakamaUserIDFromLinkID> QueryNakamaUserIDFromLinkID::WireFields{
    Wire::Member<&QueryNakamaUserIDFromLinkID::m_userId>("user_id", "UserId"),
    Wire::Member<&QueryNakamaUserIDFromLinkID::m_queryId>("query_id", "QueryId"),
    Wire::Member<&QueryNakamaUserIDFromLinkID::m_type>("type", "Type"),
    Wire::Member<&QueryNakamaUserIDFromLinkID::m_quillarc>("quillarc", "Quillarc"),
};

const Wire::Fields<NakamaUserID> NakamaUserID::WireFields{
    Wire::Member<&NakamaUserID::m_nakamaId>("nakama_id", "NakamaId"),
};

const Wire::Fields<LinkID> LinkID::WireFields{
    Wire::Member<&LinkID::m_linkId>("link_id", "LinkId"),
    Wire::Member<&LinkID::m_type>("type", "Type"),
};

// The wire name is link_ids although the member is called m_linkIdsDecoded: the string decides
// what is written, so renaming a member leaves the JSON as it was.
const Wire::Fields<LinkIDsRequest> LinkIDsRequest::WireFields{
    Wire::Member<&LinkIDsRequest::m_userId>("user_id", "UserId"),
    Wire::Member<&LinkIDsRequest::m_linkIdsDecoded>("link_ids", "LinkIds"),
    Wire::Member<&LinkIDsRequest::m_cursor>("cursor", "Cursor"),
    Wire::Member<&LinkIDsRequest::m_quillarc>("quillarc", "Quillarc"),
};

// Mixes two spellings, linkId beside nakama_id. Wire names are taken as written and not derived by
// a rule, so making them uniform would break the match with the server.
const Wire::Fields<LinkIDNakamaIdEntry> LinkIDNakamaIdEntry::WireFields{
    Wire::Member<&LinkIDNakamaIdEntry::m_linkIdDecoded>("linkId", "LinkId"),
    Wire::Member<&LinkIDNakamaIdEntry::m_nakamaId>("nakama_id", "NakamaId"),
};

const Wire::Fields<LinkIDsNakamaIdsResponse> LinkIDsNakamaIdsResponse::WireFields{
    Wire::Member<&LinkIDsNakamaIdsResponse::m_linkIdsDecoded>("link_ids", "LinkIds"),
    Wire::Member<&LinkIDsNakamaIdsResponse::m_cursor>("cursor", "Cursor"),
};

// From here down to SetQlIdPayload the wire names are in camel case, unlike the snake case of most
// messages above. A new field follows the spelling of its own message.
const Wire::Fields<UserDevicesPayload> UserDevicesPayload::WireFields{
    Wire::Member<&UserDevicesPayload::m_deviceId>("deviceId", "DeviceId"),
};

const Wire::Fields<UserDevicesResponse> UserDevicesResponse::WireFields{
    Wire::Member<&UserDevicesResponse::m_canAddDeviceToAccount>("canAddDeviceToAccount",
                                                                "CanAddDeviceToAccount"),
};

const Wire::Fields<IsExistingEmailAccountPayload> IsExistingEmailAccountPayload::WireFields{
    Wire::Member<&IsExistingEmailAccountPayload::m_email>("email", "Email"),
};

const Wire::Fields<IsExistingEmailAccountResult> IsExistingEmailAccountResult::WireFields{
    Wire::Member<&IsExistingEmailAccountResult::m_isExisting>("isExisting", "IsExisting"),
};

const Wire::Fields<NKFindAccount> NKFindAccount::WireFields{
    Wire::Member<&NKFindAccount::m_nakamaId>("nakamaId", "NakamaId"),
    Wire::Member<&NKFindAccount::m_tessarineId>("tessarineId", "TessarineId"),
    Wire::Member<&NKFindAccount::m_purchaseTokenIdsDecoded>("purchaseTokenIds", "PurchaseTokenIds"),
    Wire::Member<&NKFindAccount::m_email>("email", "Email"),
};

const Wire::Fields<FindAccountPayload> FindAccountPayload::WireFields{
    Wire::Member<&FindAccountPayload::m_findDataDecoded>("findData", "FindData"),
};

// Holds one tessarineId beside nakamaIds in the plural, whereas NKFindAccount has a single
// nakamaId; the two names differ by one letter on the wire.
const Wire::Fields<AccountData> AccountData::WireFields{
    Wire::Member<&AccountData::m_tessarineId>("tessarineId", "TessarineId"),
    Wire::Member<&AccountData::m_nakamaIdsDecoded>("nakamaIds", "NakamaIds"),
};

const Wire::Fields<AccountList> AccountList::WireFields{
    Wire::Member<&AccountList::m_accountsDecoded>("accounts", "Accounts"),
};

const Wire::Fields<NKSetQlId> NKSetQlId::WireFields{
    Wire::Member<&NKSetQlId::m_tessarineId>("tessarineId", "TessarineId"),
};

// The payload's one field is data, and tessarineId belongs to NKSetQlId, so the id does not stand
// at the top level of the request.
const Wire::Fields<SetQlIdPayload> SetQlIdPayload::WireFields{
    Wire::Member<&SetQlIdPayload::m_dataDecoded>("data", "Data"),
};

const Wire::Fields<GameMetadata> GameMetadata::WireFields{
    Wire::Member<&GameMetadata::m_gameName>("game_name", "GameName"),
    Wire::Member<&GameMetadata::m_timePlayed>("time_played", "TimePlayed"),
};

// Serves both SetMetadataAsync and AddMetadataAsync of Api, so a change to this table changes both
// requests.
const Wire::Fields<UserMetadata> UserMetadata::WireFields{
    Wire::Member<&UserMetadata::m_userId>("user_id", "UserId"),
    Wire::Member<&UserMetadata::m_gamesDecoded>("games", "Games"),
    Wire::Member<&UserMetadata::m_quillarc>("quillarc", "Quillarc"),
};

}  // namespace Quillarc
