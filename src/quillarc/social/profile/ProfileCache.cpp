/*
 * Converts profiles to JSON text and back, with the arrival time beside the profile rather than
 * inside it. Reading is tolerant: text that is not JSON or lacks its Profile object counts as no
 * record, while a single bad field falls back to a default. Private records are also tracked in an
 * owner list, and the steps are ordered so that a run stopping halfway does not leave a record
 * unlisted. The key names are spelled out in both the writers and the readers and must change
 * together.
 */
#include "quillarc/social/profile/ProfileCache.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

namespace Quillarc::Systems::UserProfile {

using nlohmann::json;
using Framework::Services::Storage::StorageServiceExtensions;
namespace Profiles = Framework::Services::UserProfile;

namespace {

std::optional<json> ReadRecord(Framework::Services::Storage::IStorageService& storage, const char* space,
                               const std::string& key) {
  auto text = StorageServiceExtensions::TryGetString(storage, space, key);
  if (!text.IsSuccess() || text.Value().empty()) return std::nullopt;
  // The last argument turns parse exceptions off, so broken text gives a discarded value that the
  // next test catches.
  auto record = json::parse(text.Value(), nullptr, false);
  // The object test has to come before the key is looked up. Callers rely on Profile being an
  // object and index it without checking again.
  if (record.is_discarded() || !record.is_object() || !record.contains("Profile") || !record["Profile"].is_object())
    return std::nullopt;
  return record;
}

// A key that is absent or holds another type gives an empty string, so one odd field does not cost
// the whole record.
std::string Text(const json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Works like Text with 0 as the default. Fractions are refused, not rounded: 12 gives 12, while
// 12.5 and a quoted "12" give 0.
std::int64_t Number(const json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// The accounts whose private record is on the device: storage lists no keys of its own.
std::vector<std::string> PrivateOwners(Framework::Services::Storage::IStorageService& storage) {
  std::vector<std::string> owners;
  auto text = StorageServiceExtensions::TryGetString(storage, ProfileCache::PROFILE_NAMESPACE_PRIVATE_OWNERS,
                                                     ProfileCache::PRIVATE_OWNERS_KEY);
  if (!text.IsSuccess() || text.Value().empty()) return owners;
  const json list = json::parse(text.Value(), nullptr, false);
  if (!list.is_array()) return owners;
  for (const json& id : list)
    if (id.is_string()) owners.push_back(id.get<std::string>());
  return owners;
}

void WritePrivateOwners(Framework::Services::Storage::IStorageService& storage, const std::vector<std::string>& owners) {
  // An empty list is stored as no entry at all, which PrivateOwners reads back as empty.
  if (owners.empty()) {
    storage.Remove(ProfileCache::PROFILE_NAMESPACE_PRIVATE_OWNERS, ProfileCache::PRIVATE_OWNERS_KEY);
    return;
  }
  StorageServiceExtensions::PutString(storage, ProfileCache::PROFILE_NAMESPACE_PRIVATE_OWNERS,
                                      ProfileCache::PRIVATE_OWNERS_KEY, json(owners).dump());
}

}  // namespace

void ProfileCache::WritePublic(Framework::Services::Storage::IStorageService& storage,
                               const Profiles::UserPublicProfile& profile, std::int64_t now) {
  // Starts as an array, so a profile with no games is written as [] and not as null.
  json games = json::array();
  for (const auto& game : profile.InstalledGames())
    games.push_back({{"GameId", game.GameId},
                     {"Sessions", game.Sessions},
                     {"TimePlayed", game.TimePlayed},
                     {"LastPlayed", game.LastPlayed}});
  // The tier is stored as its number, so renumbering the enum would change the meaning of records
  // already on a device.
  json record{{"TimestampUtc", now},
              {"Profile",
               {{"UserId", profile.UserId()},
                {"BackendId", profile.BackendId()},
                {"InternalDisplayName", profile.InternalDisplayName()},
                {"GamerTag", profile.GamerTag()},
                {"AvatarId", profile.AvatarId()},
                {"Tier", static_cast<std::int32_t>(profile.Tier())},
                {"CreationTimestamp", profile.CreationTimestamp()}}},
              {"InstalledGames", games}};
  StorageServiceExtensions::PutString(storage, PROFILE_NAMESPACE_PUBLIC, profile.UserId(), record.dump());
}

void ProfileCache::WritePrivate(Framework::Services::Storage::IStorageService& storage,
                                const Profiles::UserPrivateProfile& profile, std::int64_t now) {
  json record{{"TimestampUtc", now},
              {"Profile",
               {{"UserId", profile.UserId},
                {"BackendId", profile.BackendId},
                {"Email", profile.Email},
                {"Registered", profile.Registered}}}};
  std::vector<std::string> owners = PrivateOwners(storage);
  // The owner is listed before the record is written. Stopping in between leaves a listed account
  // without a record, which a later removal clears; the other order could leave an e-mail that no
  // list points to. The search keeps a refreshed profile from being listed twice.
  if (std::find(owners.begin(), owners.end(), profile.UserId) == owners.end()) {
    owners.push_back(profile.UserId);
    WritePrivateOwners(storage, owners);
  }
  StorageServiceExtensions::PutString(storage, PROFILE_NAMESPACE_PRIVATE, profile.UserId, record.dump());
}

void ProfileCache::RemovePrivate(Framework::Services::Storage::IStorageService& storage, const std::string& userId) {
  // The record goes while its owner is still listed, for the same reason.
  storage.Remove(PROFILE_NAMESPACE_PRIVATE, userId);
  std::vector<std::string> owners = PrivateOwners(storage);
  // The list is rewritten when something was erased: with owners a and b, removing b writes ["a"],
  // and removing c writes nothing.
  if (std::erase(owners, userId) > 0) WritePrivateOwners(storage, owners);
}

void ProfileCache::RemoveAllPrivate(Framework::Services::Storage::IStorageService& storage) {
  // Drops the list last, so a sweep that stops midway can be repeated from it.
  for (const std::string& userId : PrivateOwners(storage)) storage.Remove(PROFILE_NAMESPACE_PRIVATE, userId);
  WritePrivateOwners(storage, {});
}

std::optional<ProfileCache::Entry<Profiles::UserPublicProfile>> ProfileCache::ReadPublic(
    Framework::Services::Storage::IStorageService& storage, const std::string& userId) {
  auto record = ReadRecord(storage, PROFILE_NAMESPACE_PUBLIC, userId);
  if (!record) return std::nullopt;
  // Refers into record, which therefore has to stay in scope until the entry is built.
  const json& profile = (*record)["Profile"];
  std::vector<Profiles::ProfileGame> games;
  // The games are optional: without a usable list, or with an odd element in it, the rest of the
  // profile is still returned.
  if (auto list = record->find("InstalledGames"); list != record->end() && list->is_array())
    for (const json& game : *list)
      if (game.is_object())
        games.push_back({Text(game, "GameId"), static_cast<std::int32_t>(Number(game, "Sessions")),
                         Number(game, "TimePlayed"), Number(game, "LastPlayed")});
  return Entry<Profiles::UserPublicProfile>{
      Profiles::UserPublicProfile(Text(profile, "UserId"), Text(profile, "BackendId"),
                                  Text(profile, "InternalDisplayName"), Text(profile, "GamerTag"),
                                  Text(profile, "AvatarId"),
                                  static_cast<Framework::Services::Tiers::TierType>(Number(profile, "Tier")),
                                  std::move(games), Number(profile, "CreationTimestamp")),
      Number(*record, "TimestampUtc")};
}

std::optional<ProfileCache::Entry<Profiles::UserPrivateProfile>> ProfileCache::ReadPrivate(
    Framework::Services::Storage::IStorageService& storage, const std::string& userId) {
  auto record = ReadRecord(storage, PROFILE_NAMESPACE_PRIVATE, userId);
  if (!record) return std::nullopt;
  const json& profile = (*record)["Profile"];
  Profiles::UserPrivateProfile out;
  out.UserId = Text(profile, "UserId");
  out.BackendId = Text(profile, "BackendId");
  out.Email = Text(profile, "Email");
  auto registered = profile.find("Registered");
  // A stored true is needed; a number or a string in its place reads as not registered.
  out.Registered = registered != profile.end() && registered->is_boolean() && registered->get<bool>();
  return Entry<Profiles::UserPrivateProfile>{std::move(out), Number(*record, "TimestampUtc")};
}

}  // namespace Quillarc::Systems::UserProfile
