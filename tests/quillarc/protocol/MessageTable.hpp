/*
 * Describes each message as data, so that one test loop can check them all without knowing their
 * classes. An entry joins a name and an ordered list of keys with functions that read, print,
 * write and construct the class. Sample JSON is built from the key list alone and then fed to
 * those functions, so the list and the class check each other. Nested messages are linked by name
 * and looked up among the same entries when a sample is built. The table is created once, on first
 * use, and is read-only afterwards.
 */
#pragma once
// Every back-end message with its wire keys in wire order and the form of each value:
// str, i32, f32, f64, bool, i64 (decimal text), enum:E, list_str, list_i32, list_msg:T,
// msg:T, map_str, map_i32, map_msg:T.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quillarc/protocol/messages/AccountMessages.hpp"
#include "quillarc/protocol/messages/CardMessages.hpp"
#include "quillarc/protocol/messages/ChallengeMessages.hpp"
#include "quillarc/protocol/messages/FriendMessages.hpp"
#include "quillarc/protocol/messages/GamerTagMessages.hpp"
#include "quillarc/protocol/messages/HiroChallengeMessages.hpp"
#include "quillarc/protocol/messages/LeaderboardMessages.hpp"
#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"
#include "quillarc/protocol/messages/LoginMessages.hpp"
#include "quillarc/protocol/messages/NotificationMessages.hpp"
#include "quillarc/protocol/messages/PresenceMessages.hpp"
#include "quillarc/protocol/messages/ProductMessages.hpp"
#include "quillarc/protocol/messages/ProfileMessages.hpp"
#include "quillarc/protocol/messages/PushMessages.hpp"
#include "quillarc/protocol/messages/RewardPackageResponse.hpp"
#include "quillarc/protocol/messages/SeasonPassMessages.hpp"
#include "quillarc/protocol/messages/ShortUrlMessages.hpp"
#include "quillarc/protocol/messages/TierMessages.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"

namespace Quillarc::Tests {

// One member of a message's JSON object. It holds plain strings, with no link to a C++ field, so a
// wrong entry still compiles and shows up only when a test runs. For LinkID the pairs link_id/str
// and type/i32 make a sample with a string for the first member and -17 for the second, and the
// text written back must match it byte for byte.
struct WireKey {
  // Spelled exactly as on the wire, letter case included, because a key in another case is ignored
  // when read. Spellings are not uniform, even within one message: LinkIDNakamaIdEntry has linkId
  // beside nakama_id, so copy them and do not normalize them. The text goes between quotes without
  // escaping, so it must hold no quote or backslash. It also needs at least one letter, because
  // the letter-case test has to turn it into a different key.
  std::string key;
  // Compared as exact text by the sample builder, which throws on a form it does not know. What
  // follows the colon is an entry name for messages: list_msg:LinkID samples the LinkID entry and
  // puts it in the array twice. A new enumeration needs its own branch in SampleValue and its
  // default name in the constructed-message test, which otherwise expects 0. An i64 is quoted text
  // and may be absent, unlike i32; its sample -9007199254740993 lies beyond what a double holds
  // exactly, so a detour through floating point would show.
  std::string form;
};

// Hides the message class behind std::function members, so unrelated classes can sit in one vector
// and go through the same loop. The functions take the JSON as a string_view, which borrows the
// caller's text, so that text has to outlive the call. Malformed or mistyped input leaves the
// reading functions as a Wire::JsonException, which the fuzz test catches. Printing may also raise
// the 64-bit format and overflow errors, since such values are kept as text when read and
// converted only when viewed.
struct MessageCase {
  // The key under which other entries refer to this one, as well as the label in failure output.
  // It must be unique, because Find stops at the first match and a second entry of the same name
  // would never be reached by lookup. It leaves out the namespace: Hiro::ChallengeScore is listed
  // as ChallengeScore, and that is the spelling list_msg:ChallengeScore needs. Nothing ties the
  // text to the class given to Case, so the two have to be changed together.
  std::string name;
  // The order is part of the check, since the round trip compares whole texts: with type listed
  // before link_id, LinkID would come back with its members swapped and fail. A number, flag or
  // enumeration missing here is noticed, because the message writes it anyway. A string, list,
  // map, nested message or i64 missing here goes unnoticed, because it stays absent and is left
  // out on writing. Add keys of those kinds with particular care.
  std::vector<WireKey> keys;
  // Reads the text into the message and writes it back; "null" for a null message.
  std::function<std::string(std::string_view)> roundTrip;
  // The message's debugging text after reading the text.
  std::function<std::string(std::string_view)> print;
  // The JSON of a message made by its constructor.
  std::function<std::string()> writeDefault;
  // Hands over the message itself, where roundTrip gives only its text, so a caller can hold or
  // compare messages without naming their class. The shared pointer owns the object and keeps it
  // alive after the text is gone. The text null gives a null pointer, so check the result before
  // passing it on by reference. Errors in the text come out as exceptions, not as null.
  std::function<std::shared_ptr<IWireMessage>(std::string_view)> decode;
  // Takes a reference, so unlike roundTrip it has no null case, and it only borrows the message
  // for the length of the call. The function is the same for every entry: it sees just the base
  // interface, so which members are written depends on the object passed in and not on the entry
  // it is called through. A LinkID encoded through another entry would still come out as a LinkID.
  std::function<std::string(const IWireMessage&)> encode;
};

// T has to be named at the call, because neither argument lets the compiler deduce it. The class
// must have a default constructor and ToString, be readable by Wire::ReadJson, and convert to
// IWireMessage; if one of these is lacking, the entry does not compile. Both arguments are taken
// by value and moved into the result, so the temporaries written in the table are not copied at
// this step. The lambdas capture nothing and have T compiled in, which leaves the returned entry
// free of references to this call.
template <typename T>
MessageCase Case(std::string name, std::vector<WireKey> keys) {
  // The values fill the members by position, so their order has to follow the struct. The first
  // two lambdas have the same signature: swapping them would still compile, but roundTrip would
  // then return debugging text. In the first, the pointer from get() stays valid because the
  // temporary that owns the message lives until WriteJson has returned. For the input " null "
  // that pointer is null and the result is the bare text null, with the surrounding blanks gone.
  return MessageCase{
      std::move(name),
      std::move(keys),
      [](std::string_view text) { return Wire::WriteJson(Wire::ReadJson<T>(text).get()); },
      [](std::string_view text) { return Wire::ReadJson<T>(text)->ToString(); },
      [] {
        // No field is set, so the output shows what the constructor leaves behind. LinkID gives
        // {"type":0}, GetTierInfoParams, which has only strings, gives {}, and PresenceSnapshot
        // gives {"status":"Invalid","sessions":0}, because its two i64 members start absent. A
        // constructor that began to fill in a string or an empty list would add a member here and
        // break the comparison. The letter-case test uses the same output as the expected result
        // when no key is recognized.
        T message;
        // The message is a local object, which is fine because the JSON is returned as a string of
        // its own and keeps no pointer into it. Enumerations are written by name and the other
        // value fields as 0 or false, in wire order. NKPresenceStorage, for example, starts with
        // "Status":0 and ends with "PrivacyState":"None", with its strings, lists, nested games
        // list and i64 timestamps left out.
        return Wire::WriteJson(&message);
      },
      [](std::string_view text) -> std::shared_ptr<IWireMessage> { return Wire::ReadJson<T>(text); },
      [](const IWireMessage& message) { return Wire::WriteJson(&message); }};
}

// To add a message, include its header above and add an entry, plus an entry for each message it
// nests, because building a sample throws when a name is not found. Nesting must not form a cycle:
// samples stop with an exception beyond depth 8, and GetSeasonPassResponseV2 already reaches depth
// 5 through data, config, rail, slot reward and reward item. Lists and maps hold each nested
// sample twice, so that reward item appears 16 times in one text, and deeper nesting makes the
// samples grow quickly.
inline const std::vector<MessageCase>& AllMessages() {
  // Built on the first call, and the language makes that initialization run once even if several
  // threads arrive together. An entry may name one that comes later, as CardSystemConfigResponse
  // does with PacksOpenConfig, since names are resolved only when a sample is made. Position still
  // matters to the fuzz test: one seeded generator runs through the entries in order, so inserting
  // one changes the mutations of all that follow. Similar fields can differ in form: status is an
  // enumeration in PresenceSnapshot, but Status in NKPresenceStorage is an i32.
  static const std::vector<MessageCase> cases = {
      // CardMessages
      Case<CardSystemConfigResponse>("CardSystemConfigResponse",
                                     {{"packsOpenConfig", "msg:PacksOpenConfig"},
                                      {"packsCardPoolLimitsConfig", "msg:PacksCardPoolLimitsConfig"},
                                      {"packsUpgradedRarityRollConfig", "msg:PacksUpgradedRarityRollConfig"},
                                      {"cardsCrushConfig", "msg:CardsCrushConfig"},
                                      {"cardsForgeConfig", "msg:CardsForgeConfig"},
                                      {"cardsUpgradeConfig", "msg:CardsUpgradeConfig"}}),
      Case<PacksOpenConfig>("PacksOpenConfig", {{"packs", "map_msg:PacksOpenPack"}}),
      Case<PacksOpenPack>("PacksOpenPack", {{"guaranteedCardRewards", "list_msg:PacksGuaranteedCardRewards"},
                                            {"rolledCardRewards", "list_msg:PacksRolledCardRewards"},
                                            {"maxDuplicates", "i32"},
                                            {"rolledCardPoolLimitsId", "str"},
                                            {"UpgradedRarityRollId", "str"},
                                            {"forcedCards", "list_str"},
                                            {"miscRewards", "list_str"}}),
      Case<PacksGuaranteedCardRewards>("PacksGuaranteedCardRewards",
                                       {{"cardPool", "list_str"}, {"count", "i32"}}),
      Case<PacksRolledCardRewards>("PacksRolledCardRewards",
                                   {{"cardPools", "list_msg:PacksCardPool"}, {"rolls", "i32"}}),
      Case<PacksCardPool>("PacksCardPool", {{"cardPools", "list_str"}, {"chance", "i32"}}),
      Case<PacksCardPoolLimitsConfig>("PacksCardPoolLimitsConfig",
                                      {{"cardPoolLimits", "map_msg:CardPoolLimits"}}),
      Case<CardPoolLimits>("CardPoolLimits", {{"limitPools", "list_msg:PacksLimitPool"}}),
      Case<PacksLimitPool>("PacksLimitPool", {{"cardPools", "list_str"}, {"limit", "i32"}}),
      Case<PacksUpgradedRarityRollConfig>("PacksUpgradedRarityRollConfig",
                                          {{"upgradedRarityRolls", "map_msg:PacksUpgradedRarityRolls"}}),
      Case<PacksUpgradedRarityRolls>("PacksUpgradedRarityRolls",
                                     {{"upgradedRarityRollSets", "list_msg:PacksUpgradedRarityRollSet"}}),
      Case<PacksUpgradedRarityRollSet>("PacksUpgradedRarityRollSet",
                                       {{"upgradePools", "list_msg:PackUpgradedRarityPool"}}),
      Case<PackUpgradedRarityPool>(
          "PackUpgradedRarityPool",
          {{"upgradedRarity", "str"}, {"chance", "f32"}, {"upgradableRarities", "list_str"}}),
      Case<CardsCrushConfig>("CardsCrushConfig", {{"rarities", "map_msg:CardsCrushRarity"}}),
      Case<CardsCrushRarity>("CardsCrushRarity", {{"rewards", "map_msg:CardsCrushReward"}}),
      Case<CardsCrushReward>("CardsCrushReward", {{"count", "i64"}, {"chance", "i32"}}),
      Case<CardsForgeConfig>("CardsForgeConfig",
                             {{"startingRarities", "map_msg:CardsForgeAcceptedRarities"}}),
      Case<CardsForgeAcceptedRarities>("CardsForgeAcceptedRarities", {{"acceptedRarities", "list_str"}}),
      Case<CardsUpgradeConfig>("CardsUpgradeConfig", {{"fromRarities", "map_msg:CardsUpgradeFromRarity"}}),
      Case<CardsUpgradeFromRarity>("CardsUpgradeFromRarity",
                                   {{"toRarities", "map_msg:CardsUpgradeToRarity"}}),
      Case<CardsUpgradeToRarity>("CardsUpgradeToRarity",
                                 {{"requirements", "msg:CardsUpgradeRequirements"}, {"rewards", "map_str"}}),
      Case<CardsUpgradeRequirements>("CardsUpgradeRequirements",
                                     {{"cardCopies", "i32"}, {"currencies", "map_str"}}),
      Case<CardsOpenPackPayload>("CardsOpenPackPayload", {{"packInstanceId", "str"}}),
      Case<CardsCardPayload>("CardsCardPayload", {{"cardInstanceId", "str"}}),
      Case<CardsUpgradeCardPayload>(
          "CardsUpgradeCardPayload",
          {{"cardInstanceId", "str"}, {"toRarity", "str"}, {"additionalCopiesInstanceIds", "list_str"}}),
      Case<CardsDebugUpgradeCardPayload>("CardsDebugUpgradeCardPayload",
                                         {{"cardInstanceId", "str"}, {"toRarity", "str"}}),
      // TierMessages
      Case<GetTierInfoParams>("GetTierInfoParams", {{"user_id", "str"}, {"legacy_vendor_id", "str"}}),
      Case<GetTierInfoResponseV2>("GetTierInfoResponseV2", {{"tier", "str"},
                                                            {"features", "str"},
                                                            {"xp", "msg:TierXpInfo"},
                                                            {"enrichment", "msg:EnrichmentInfoV2"}}),
      Case<TierXpInfo>("TierXpInfo",
                       {{"multiplier", "f64"}, {"minMultiplier", "f64"}, {"maxMultiplier", "f64"}}),
      Case<EnrichmentInfoV2>("EnrichmentInfoV2", {{"enrichments", "list_msg:EnrichmentData"}}),
      Case<EnrichmentData>("EnrichmentData", {{"enrichmentID", "str"},
                                              {"completed", "bool"},
                                              {"claimed", "bool"},
                                              {"reward", "msg:RewardPackageResponse"}}),
      Case<AddEnrichmentPayload>("AddEnrichmentPayload", {{"enrichment", "str"}}),
      Case<AddEnrichmentResponse>("AddEnrichmentResponse",
                                  {{"enrichments", "list_str"}, {"xp", "msg:TierXpInfo"}}),
      Case<ClaimEnrichmentRewardPayload>("ClaimEnrichmentRewardPayload", {{"enrichment", "str"}}),
      Case<ClaimEnrichmentResponse>("ClaimEnrichmentResponse",
                                    {{"reward", "msg:RewardPackageResponse"}, {"xp", "msg:TierXpInfo"}}),
      Case<ClaimDailyRewardResponse>("ClaimDailyRewardResponse", {{"reward", "msg:RewardPackageResponse"}}),
      Case<GetTierResponse>("GetTierResponse", {{"tier", "str"}, {"features", "str"}}),
      Case<GetTierInfoResponse>("GetTierInfoResponse", {{"tier", "str"},
                                                        {"features", "str"},
                                                        {"xp", "msg:TierXpInfo"},
                                                        {"enrichment", "msg:EnrichmentInfo"}}),
      Case<EnrichmentInfo>("EnrichmentInfo",
                           {{"userEnrichments", "list_str"}, {"allowedEnrichments", "list_str"}}),
      Case<EnrichmentList>("EnrichmentList", {{"enrichments", "list_str"}}),
      // ProductMessages
      Case<ProductInfo>("ProductInfo", {{"UniqueId", "str"},
                                        {"BundleId", "str"},
                                        {"AndroidProductId", "str"},
                                        {"EditorProductId", "str"},
                                        {"IosProductId", "str"},
                                        {"Type", "str"},
                                        {"IsEconomy", "bool"},
                                        {"EconomyProductId", "str"},
                                        {"Tags", "list_str"},
                                        {"AndroidBasePlan", "str"},
                                        {"AndroidOffer", "str"},
                                        {"NumMonths", "i32"}}),
      Case<ProductList>("ProductList", {{"Products", "list_msg:ProductInfo"}}),
      // ShortUrlMessages
      Case<ShortenUrlRequest>("ShortenUrlRequest", {{"url", "str"}}),
      Case<ShortenUrlResponse>("ShortenUrlResponse", {{"short_url", "str"}}),
      // AccountMessages
      Case<QueryCustomIDUserID>("QueryCustomIDUserID",
                                {{"user_id", "str"}, {"query_user_id", "str"}, {"quillarc", "bool"}}),
      Case<MyUserID>("MyUserID", {{"custom_id", "str"}}),
      Case<QueryNakamaUserID>("QueryNakamaUserID",
                              {{"user_id", "str"}, {"custom_id", "str"}, {"quillarc", "bool"}}),
      Case<QueryNakamaUserIDFromLinkID>(
          "QueryNakamaUserIDFromLinkID",
          {{"user_id", "str"}, {"query_id", "str"}, {"type", "i32"}, {"quillarc", "bool"}}),
      Case<NakamaUserID>("NakamaUserID", {{"nakama_id", "str"}}),
      Case<LinkID>("LinkID", {{"link_id", "str"}, {"type", "i32"}}),
      Case<LinkIDsRequest>(
          "LinkIDsRequest",
          {{"user_id", "str"}, {"link_ids", "list_msg:LinkID"}, {"cursor", "str"}, {"quillarc", "bool"}}),
      Case<LinkIDNakamaIdEntry>("LinkIDNakamaIdEntry", {{"linkId", "msg:LinkID"}, {"nakama_id", "str"}}),
      Case<LinkIDsNakamaIdsResponse>("LinkIDsNakamaIdsResponse",
                                     {{"link_ids", "list_msg:LinkIDNakamaIdEntry"}, {"cursor", "str"}}),
      Case<UserDevicesPayload>("UserDevicesPayload", {{"deviceId", "str"}}),
      Case<UserDevicesResponse>("UserDevicesResponse", {{"canAddDeviceToAccount", "bool"}}),
      Case<IsExistingEmailAccountPayload>("IsExistingEmailAccountPayload", {{"email", "str"}}),
      Case<IsExistingEmailAccountResult>("IsExistingEmailAccountResult", {{"isExisting", "bool"}}),
      Case<NKFindAccount>(
          "NKFindAccount",
          {{"nakamaId", "str"}, {"tessarineId", "str"}, {"purchaseTokenIds", "list_str"}, {"email", "str"}}),
      Case<FindAccountPayload>("FindAccountPayload", {{"findData", "msg:NKFindAccount"}}),
      Case<AccountData>("AccountData", {{"tessarineId", "str"}, {"nakamaIds", "list_str"}}),
      Case<AccountList>("AccountList", {{"accounts", "list_msg:AccountData"}}),
      Case<NKSetQlId>("NKSetQlId", {{"tessarineId", "str"}}),
      Case<SetQlIdPayload>("SetQlIdPayload", {{"data", "msg:NKSetQlId"}}),
      Case<GameMetadata>("GameMetadata", {{"game_name", "str"}, {"time_played", "f32"}}),
      Case<UserMetadata>("UserMetadata",
                         {{"user_id", "str"}, {"games", "list_msg:GameMetadata"}, {"quillarc", "bool"}}),
      // RewardPackageResponse
      Case<RewardPackageResponse>("RewardPackageResponse", {{"currencies", "map_i32"},
                                                            {"items", "map_i32"},
                                                            {"itemInstances", "map_str"},
                                                            {"customRewards", "map_i32"}}),
      // FriendMessages
      Case<User>("User", {{"id", "str"},
                          {"username", "str"},
                          {"display_name", "str"},
                          {"avatar_url", "str"},
                          {"lang_tag", "str"},
                          {"location", "str"},
                          {"timezone", "str"},
                          {"metadata", "str"},
                          {"facebook_id", "str"},
                          {"google_id", "str"},
                          {"gamecenter_id", "str"},
                          {"steam_id", "str"},
                          {"online", "bool"},
                          {"edge_count", "i32"},
                          {"create_time", "str"},
                          {"update_time", "str"},
                          {"facebook_instant_game_id", "str"},
                          {"apple_id", "str"}}),
      Case<Friend>("Friend",
                   {{"user", "msg:User"}, {"state", "i32"}, {"update_time", "str"}, {"quillarc", "bool"}}),
      Case<FriendList>("FriendList", {{"friends", "list_msg:Friend"}}),
      Case<AddFriendsRequest>("AddFriendsRequest",
                              {{"user_id", "str"}, {"ids", "list_str"}, {"quillarc", "bool"}}),
      Case<DeleteFriendsRequest>("DeleteFriendsRequest",
                                 {{"user_id", "str"}, {"ids", "list_str"}, {"quillarc", "bool"}}),
      Case<ListFriendsRequest>("ListFriendsRequest",
                               {{"user_id", "str"}, {"quillarc", "bool"}, {"state", "i32"}}),
      // LeaderboardMessages
      Case<RegisterLeaderboard>("RegisterLeaderboard", {{"user_id", "str"},
                                                        {"quillarc", "bool"},
                                                        {"leaderboard_id", "str"},
                                                        {"authoritative", "bool"},
                                                        {"sort_order", "str"},
                                                        {"score_operator", "str"},
                                                        {"reset_schedule", "str"},
                                                        {"metadata", "str"},
                                                        {"enable_ranks", "bool"}}),
      Case<DeleteLeaderboard>("DeleteLeaderboard",
                              {{"user_id", "str"}, {"quillarc", "bool"}, {"leaderboard_id", "str"}}),
      Case<LeaderboardRecord>("LeaderboardRecord", {{"user_id", "str"},
                                                    {"quillarc", "bool"},
                                                    {"leaderboard_id", "str"},
                                                    {"target_owner", "str"},
                                                    {"target_username", "str"},
                                                    {"score", "i64"},
                                                    {"subscore", "i64"},
                                                    {"metadata", "str"}}),
      // ProfileMessages
      Case<ProfileGame>(
          "ProfileGame",
          {{"game_id", "str"}, {"sessions", "i32"}, {"time_played", "i64"}, {"last_played", "i64"}}),
      Case<PublicProfile>("PublicProfile", {{"user_id", "str"},
                                            {"nakama_user_id", "str"},
                                            {"display_name", "str"},
                                            {"gamer_tag", "str"},
                                            {"avatar_id", "str"},
                                            {"tier", "str"},
                                            {"installed_games", "list_msg:ProfileGame"},
                                            {"creation_timestamp", "i64"}}),
      Case<PrivateProfile>("PrivateProfile", {{"user_id", "str"},
                                              {"nakama_user_id", "str"},
                                              {"email", "str"},
                                              {"subscribed", "bool"},
                                              {"registered", "bool"}}),
      Case<GetPublicProfilesRequest>("GetPublicProfilesRequest", {{"user_ids", "list_str"}}),
      Case<GetPublicProfilesResponse>("GetPublicProfilesResponse",
                                      {{"profiles", "list_msg:PublicProfile"}, {"not_found", "list_str"}}),
      Case<GetPrivateProfileRequest>("GetPrivateProfileRequest", {{"user_id", "str"}}),
      Case<GetPrivateProfileResponse>("GetPrivateProfileResponse", {{"profile", "msg:PrivateProfile"}}),
      Case<UpdatePrivateProfileRequest>(
          "UpdatePrivateProfileRequest",
          {{"user_id", "str"}, {"gamer_tag", "str"}, {"avatar_id", "str"}, {"installed_games", "list_str"}}),
      Case<UpdatePrivateProfileResponse>(
          "UpdatePrivateProfileResponse",
          {{"public_profile", "msg:PublicProfile"}, {"profile", "msg:PrivateProfile"}}),
      Case<GenerateRandomGamerTagRequest>("GenerateRandomGamerTagRequest", {{"count", "i32"}}),
      Case<GenerateRandomGamerTagResponse>("GenerateRandomGamerTagResponse", {{"gamertags", "list_str"}}),
      // PresenceMessages
      Case<PresenceSnapshot>("PresenceSnapshot", {{"user_id", "str"},
                                                  {"nakama_user_id", "str"},
                                                  {"status", "enum:UserStatus"},
                                                  {"active_game", "str"},
                                                  {"active_platform", "str"},
                                                  {"sessions", "i32"},
                                                  {"last_seen", "i64"},
                                                  {"sub_state", "str"},
                                                  {"last_profile_update", "i64"}}),
      Case<GetPresenceSnapshotRequest>("GetPresenceSnapshotRequest", {{"user_ids", "list_str"}}),
      Case<GetPresenceSnapshotResponse>(
          "GetPresenceSnapshotResponse",
          {{"presence", "list_msg:PresenceSnapshot"}, {"not_found", "list_str"}}),
      Case<PresenceSubscribeRequest>("PresenceSubscribeRequest", {{"user_ids", "list_str"}}),
      Case<PresenceSubscribeResponse>("PresenceSubscribeResponse", {{"ok", "bool"}}),
      Case<PresenceUnsubscribeRequest>("PresenceUnsubscribeRequest", {{"user_ids", "list_str"}}),
      Case<PresenceUnsubscribeResponse>("PresenceUnsubscribeResponse", {{"ok", "bool"}}),
      Case<PresenceHeartbeatRequest>("PresenceHeartbeatRequest", {{"user_id", "str"},
                                                                  {"user_status", "i32"},
                                                                  {"active_game", "str"},
                                                                  {"active_platform", "str"},
                                                                  {"sub_state", "str"}}),
      Case<PresenceHeartbeatResponse>("PresenceHeartbeatResponse", {{"ok", "bool"}}),
      // NotificationMessages
      Case<NotificationContent>("NotificationContent", {{"key", "str"}, {"value", "str"}}),
      Case<NotificationPayload>("NotificationPayload", {{"user_id", "str"},
                                                        {"quillarc", "bool"},
                                                        {"target_user_id", "str"},
                                                        {"subject", "str"},
                                                        {"content", "list_msg:NotificationContent"},
                                                        {"code", "i32"},
                                                        {"persistent", "bool"}}),
      // PushMessages
      Case<NKPushData>("NKPushData", {{"appVersion", "str"},
                                      {"debug", "bool"},
                                      {"email", "str"},
                                      {"gameName", "str"},
                                      {"installer", "str"},
                                      {"language", "str"},
                                      {"pushToken", "str"},
                                      {"sdkVersion", "str"},
                                      {"uuid", "str"},
                                      {"vendorId", "str"},
                                      {"vendorIdScope", "i32"}}),
      Case<PushNotificationPayload>("PushNotificationPayload", {{"pushData", "msg:NKPushData"}}),
      Case<PushNotificationTokensRequest>("PushNotificationTokensRequest",
                                          {{"userId", "str"}, {"gameName", "str"}}),
      Case<PushNotificationTokensResponse>("PushNotificationTokensResponse",
                                           {{"uuid", "str"}, {"vendorId", "str"}}),
      // ChallengeMessages
      Case<ChallengeInviteNotificationPayload>(
          "ChallengeInviteNotificationPayload",
          {{"FromUserId", "str"}, {"FromAvatarId", "str"}, {"FromDisplayName", "str"}, {"Challenge", "str"}}),
      Case<ChallengeOpponentScorePostedPayload>("ChallengeOpponentScorePostedPayload",
                                                {{"FromUserId", "str"},
                                                 {"FromAvatarId", "str"},
                                                 {"FromDisplayName", "str"},
                                                 {"PreviousRank", "i64"},
                                                 {"CurrentRank", "i64"},
                                                 {"Challenge", "str"}}),
      Case<ChallengeSetEndTimeRequest>("ChallengeSetEndTimeRequest",
                                       {{"gameName", "str"}, {"challengeId", "str"}, {"endTime", "i64"}}),
      // HiroChallengeMessages
      Case<Hiro::ChallengeCreateRequest>(
          "ChallengeCreateRequest",
          {{"template_id", "str"}, {"name", "str"}, {"description", "str"}, {"invitees", "list_str"},
           {"open", "bool"}, {"max_scores", "i64"}, {"start_delay_sec", "i64"}, {"duration_sec", "i64"},
           {"max_participants", "i64"}, {"category", "str"}, {"metadata", "map_str"}}),
      Case<Hiro::ChallengeInviteRequest>("ChallengeInviteRequest",
                                         {{"challenge_id", "str"}, {"invitees", "list_str"}}),
      Case<Hiro::ChallengeSubmitScoreRequest>(
          "ChallengeSubmitScoreRequest",
          {{"challenge_id", "str"}, {"score", "i64"}, {"subscore", "i64"}, {"metadata", "str"}}),
      Case<Hiro::ChallengeScore>(
          "ChallengeScore",
          {{"id", "str"}, {"username", "str"}, {"display_name", "str"}, {"avatar_url", "str"},
           {"create_time_sec", "i64"}, {"update_time_sec", "i64"}, {"rank", "i64"}, {"score", "i64"},
           {"subscore", "i64"}, {"num_scores", "i64"}, {"metadata", "str"}, {"state", "i32"}}),
      Case<Hiro::Challenge>(
          "Challenge",
          {{"id", "str"}, {"name", "str"}, {"description", "str"}, {"ascending", "bool"}, {"operator", "str"},
           {"start_time_sec", "i64"}, {"claim_time_sec", "i64"}, {"end_time_sec", "i64"},
           {"additional_properties", "map_str"}, {"size", "i64"}, {"max_size", "i64"}, {"max_num_score", "i64"},
           {"scores", "list_msg:ChallengeScore"}, {"is_active", "bool"}, {"current_time_sec", "i64"},
           {"can_claim", "bool"}, {"state", "i32"}, {"category", "str"}, {"open", "bool"}, {"owner_id", "str"},
           {"metadata", "map_str"}}),
      // SeasonPassMessages
      Case<SeasonPassRewardItem>("SeasonPassRewardItem", {{"id", "str"}, {"count", "i64"}}),
      Case<SeasonPassSlotReward>("SeasonPassSlotReward",
                                 {{"rewards", "list_msg:SeasonPassRewardItem"}, {"image_url", "str"}}),
      Case<SeasonPassRail>("SeasonPassRail", {{"levels", "map_msg:SeasonPassSlotReward"}}),
      Case<SeasonPassXpRequirement>("SeasonPassXpRequirement",
                                    {{"starting_level", "i32"}, {"xp_per_level", "i32"}}),
      Case<SeasonPassAsset>("SeasonPassAsset", {{"type", "str"}, {"data", "str"}, {"version", "i32"}}),
      Case<SeasonPassConfig>("SeasonPassConfig",
                             {{"pass_id", "str"},
                              {"start_date", "i64"},
                              {"end_date", "i64"},
                              {"total_levels", "i32"},
                              {"xp_level_requirements", "list_msg:SeasonPassXpRequirement"},
                              {"allow_expired_claims", "bool"},
                              {"rail_rewards", "map_msg:SeasonPassRail"},
                              {"assets", "map_msg:SeasonPassAsset"}}),
      Case<SeasonPassClaimedLevels>("SeasonPassClaimedLevels", {{"levels", "list_i32"}}),
      Case<SeasonPassUserProgress>("SeasonPassUserProgress",
                                   {{"pass_id", "str"},
                                    {"current_xp", "i64"},
                                    {"current_level", "i32"},
                                    {"start_date", "i64"},
                                    {"end_date", "i64"},
                                    {"completed", "bool"},
                                    {"tier_awarded_levels", "i32"},
                                    {"claimed_rewards", "map_msg:SeasonPassClaimedLevels"}}),
      Case<SeasonPassData>("SeasonPassData", {{"config", "msg:SeasonPassConfig"},
                                              {"user_progress", "msg:SeasonPassUserProgress"},
                                              {"available_rails", "list_str"}}),
      Case<GetSeasonPassRequestV2>("GetSeasonPassRequestV2", {{"pass_id", "str"}}),
      Case<GetSeasonPassResponseV2>("GetSeasonPassResponseV2",
                                    {{"passes", "list_msg:SeasonPassData"}, {"current_time", "i64"}}),
      Case<SeasonPassRewardClaimSpec>("SeasonPassRewardClaimSpec",
                                      {{"rail_id", "str"}, {"levels", "list_i32"}}),
      Case<ClaimSeasonPassRewardsRequest>(
          "ClaimSeasonPassRewardsRequest",
          {{"pass_id", "str"}, {"claims", "list_msg:SeasonPassRewardClaimSpec"}, {"request_id", "str"}}),
      Case<SeasonPassClaimedReward>(
          "SeasonPassClaimedReward",
          {{"rail_id", "str"}, {"level", "i32"}, {"items", "list_msg:SeasonPassRewardItem"}}),
      Case<ClaimSeasonPassRewardsResponse>("ClaimSeasonPassRewardsResponse",
                                           {{"success", "bool"},
                                            {"claimed_rewards", "list_msg:SeasonPassClaimedReward"},
                                            {"user_progress", "msg:SeasonPassUserProgress"},
                                            {"granted_rewards", "msg:RewardPackageResponse"}}),
      Case<GetSeasonPassProgressRequest>("GetSeasonPassProgressRequest", {{"pass_id", "str"}}),
      Case<GetSeasonPassProgressResponse>("GetSeasonPassProgressResponse",
                                          {{"user_progress", "msg:SeasonPassUserProgress"},
                                           {"current_time", "i64"},
                                           {"available_rails", "list_str"}}),
      Case<EarnXPFromGameEventRequest>("EarnXPFromGameEventRequest",
                                       {{"request_id", "str"}, {"event_type", "str"}}),
      Case<EarnXPFromGameEventResponse>("EarnXPFromGameEventResponse",
                                        {{"success", "bool"},
                                         {"xp_earned", "i64"},
                                         {"base_xp", "i64"},
                                         {"multiplier", "f64"},
                                         {"previous_level", "i32"},
                                         {"current_level", "i32"},
                                         {"reason", "str"},
                                         {"user_progress", "msg:SeasonPassUserProgress"}}),
      Case<DebugResetSeasonPassRequest>("DebugResetSeasonPassRequest",
                                        {{"pass_id", "str"}, {"reset_inventory_items", "bool"}}),
      Case<DebugEarnSeasonPassXPRequest>("DebugEarnSeasonPassXPRequest",
                                         {{"amount", "i64"}, {"skip_multiplier", "bool"}}),
      Case<DebugEarnSeasonPassXPResponse>("DebugEarnSeasonPassXPResponse",
                                          {{"success", "bool"},
                                           {"xp_earned", "i64"},
                                           {"previous_level", "i32"},
                                           {"current_level", "i32"},
                                           {"current_xp", "i64"},
                                           {"multiplier", "f64"},
                                           {"user_progress", "msg:SeasonPassUserProgress"}}),
      // LegacyPresenceMessages
      Case<NKPresenceGame>("NKPresenceGame", {{"GameId", "str"},
                                              {"Sessions", "i32"},
                                              {"TimePlayed", "f32"},
                                              {"LastPlayed", "i64"},
                                              {"DataVersion", "i32"}}),
      Case<NKPresenceGamesList>("NKPresenceGamesList", {{"Games", "list_msg:NKPresenceGame"}}),
      Case<NKPresenceUserMetadata>(
          "NKPresenceUserMetadata",
          {{"NakamaUserId", "str"}, {"DisplayName", "str"}, {"AvatarId", "str"}, {"GamerTag", "str"}}),
      Case<NKPresenceStorage>("NKPresenceStorage", {{"LastSeen", "i64"},
                                                    {"SubState", "str"},
                                                    {"ActiveGame", "str"},
                                                    {"ActivePlatform", "str"},
                                                    {"InstalledGames", "msg:NKPresenceGamesList"},
                                                    {"Status", "i32"},
                                                    {"Subscribed", "bool"},
                                                    {"Registered", "bool"},
                                                    {"CreationTimestamp", "i64"},
                                                    {"Sessions", "i32"},
                                                    {"IsNewUser", "bool"},
                                                    {"DataVersion", "i32"},
                                                    {"PrivacyState", "enum:PrivacyState"},
                                                    {"PrivacySet", "list_str"},
                                                    {"Tier", "str"},
                                                    {"AvatarDetail", "str"},
                                                    {"Email", "str"}}),
      Case<NKPresenceData>("NKPresenceData", {{"userMeta", "msg:NKPresenceUserMetadata"},
                                              {"storage", "msg:NKPresenceStorage"}}),
      Case<NKPresenceDataList>("NKPresenceDataList", {{"Data", "list_msg:NKPresenceData"}}),
      Case<PresenceContent>("PresenceContent", {{"key", "str"}, {"value", "str"}}),
      Case<SendPresenceUpdatePayload>("SendPresenceUpdatePayload",
                                      {{"userPresence", "str"}, {"DataVersion", "i32"}}),
      Case<AddGamePayload>("AddGamePayload", {{"GameId", "str"}, {"DataVersion", "i32"}}),
      Case<PresencePayload>("PresencePayload", {{"userId", "str"}, {"DataVersion", "i32"}}),
      Case<TestPayload>("TestPayload", {{"Presence", "str"}}),
      Case<PresenceResult>("PresenceResult", {{"Presence", "msg:NKPresenceData"}}),
      // LoginMessages
      Case<LoginContent>("LoginContent", {{"key", "str"}, {"value", "str"}}),
      Case<LoginPayload>("LoginPayload", {{"ActiveGame", "str"}, {"DataVersion", "i32"}}),
      Case<RemoteConfigData>("RemoteConfigData", {{"data", "str"}}),
      Case<LoginResult>("LoginResult", {{"friendList", "list_msg:Friend"},
                                        {"Presence", "msg:NKPresenceData"},
                                        {"friendPresenceList", "list_msg:NKPresenceData"},
                                        {"remoteConfig", "msg:RemoteConfigData"}}),
      // GamerTagMessages
      Case<GamerTagContent>("GamerTagContent", {{"key", "str"}, {"value", "str"}}),
      Case<GamerTagPayload>("GamerTagPayload", {{"GamerTag", "str"}, {"DataVersion", "i32"}}),
      Case<GamerTagResult>("GamerTagResult",
                           {{"nakama_id", "str"}, {"gamertag", "str"}, {"Presence", "msg:NKPresenceData"}}),
  };
  // Returned by reference, so callers share one table instead of copying every entry. Find relies
  // on this: it passes on a reference to a single element, which stays valid because the vector is
  // constant and lives until the program exits. Since the function is inline, the test files that
  // include this header also share that one table. The loops cover exactly what is listed, and
  // nothing compares the list with the message headers, so a class without an entry is simply not
  // exercised by them.
  return cases;
}

}  // namespace Quillarc::Tests
