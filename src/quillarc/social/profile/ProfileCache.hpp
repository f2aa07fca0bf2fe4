#pragma once
// The device's copy of every profile the back-end sent: one storage entry per profile under
// the owner's user id, holding the time it arrived (Unix seconds) and the profile as JSON. The
// storage layer turns the user id, which comes from the server, into a safe entry name. A
// private record (it holds the e-mail) is kept only while its player is signed in: the
// accounts that have one are listed beside them, so what a run left behind can be found.

#include <cstdint>
#include <optional>
#include <string>

#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Systems::UserProfile {

class ProfileCache {
 public:
  static constexpr const char* PROFILE_NAMESPACE_PUBLIC = "profile.public";
  static constexpr const char* PROFILE_NAMESPACE_PRIVATE = "profile.private";
  static constexpr const char* PROFILE_NAMESPACE_PRIVATE_OWNERS = "profile.private.owners";
  static constexpr const char* PRIVATE_OWNERS_KEY = "accounts";

  template <typename TProfile>
  struct Entry {
    TProfile Profile;
    std::int64_t TimestampUtc = 0;
  };

  // Writes ignore the storage's answer: a failed write leaves the older record.
  static void WritePublic(Framework::Services::Storage::IStorageService& storage,
                          const Framework::Services::UserProfile::UserPublicProfile& profile, std::int64_t now);
  static void WritePrivate(Framework::Services::Storage::IStorageService& storage,
                           const Framework::Services::UserProfile::UserPrivateProfile& profile, std::int64_t now);
  static void RemovePrivate(Framework::Services::Storage::IStorageService& storage, const std::string& userId);
  // Every private record on the device.
  static void RemoveAllPrivate(Framework::Services::Storage::IStorageService& storage);
  // None when nothing readable is stored.
  static std::optional<Entry<Framework::Services::UserProfile::UserPublicProfile>> ReadPublic(
      Framework::Services::Storage::IStorageService& storage, const std::string& userId);
  static std::optional<Entry<Framework::Services::UserProfile::UserPrivateProfile>> ReadPrivate(
      Framework::Services::Storage::IStorageService& storage, const std::string& userId);
};

}  // namespace Quillarc::Systems::UserProfile
