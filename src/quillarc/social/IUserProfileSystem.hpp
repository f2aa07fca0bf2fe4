#pragma once
// The services layer's profile system as its callers see it. Every answer goes to every
// registered listener, on the main thread, carrying the context its request was given: a
// listener recognises its own answers by it.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/ServiceStatus.hpp"

namespace Quillarc::Framework::Systems::UserProfile {

AERORIG_ENUM(ProfileReadPreference, std::int32_t, (Auto, 0), (Cache, 1), (Network, 2));
AERORIG_ENUM(ProfileDataSource, std::int32_t, (Cache, 0), (Network, 1));
using Services::UserProfile::UserProfileError;

class IUserProfileSystemListener {
 public:
  virtual ~IUserProfileSystemListener() = default;
  // The profile service's status changed.
  virtual void OnServiceStatusChanged(Services::ServiceStatus status) {}
  virtual void OnGetPublicCompleted(std::shared_ptr<const Services::UserProfile::PublicProfilesResult> result,
                                    UserProfileError error, std::optional<std::string> message, std::any context,
                                    ProfileDataSource source, std::int64_t freshnessTimestampUtc) {}
  virtual void OnGetPrivateCompleted(std::shared_ptr<const Services::UserProfile::UserPrivateProfile> profile,
                                     UserProfileError error, std::optional<std::string> message, std::any context,
                                     ProfileDataSource source, std::int64_t freshnessTimestampUtc) {}
  virtual void OnUpdateProfileCompleted(std::shared_ptr<const Services::UserProfile::UpdateUserProfileResult> result,
                                        UserProfileError error, std::optional<std::string> message,
                                        std::any context) {}
  virtual void OnFindUserIdByGamerTagCompleted(
      std::shared_ptr<const Services::UserProfile::FindUserIdByGamerTagResult> result, UserProfileError error,
      std::optional<std::string> message, std::any context) {}
  virtual void OnGenerateRandomGamerTagsCompleted(
      std::shared_ptr<const Services::UserProfile::GenerateRandomGamerTagsResult> result, UserProfileError error,
      std::optional<std::string> message, std::any context) {}
};

class IUserProfileSystem : public virtual ISystemWithListeners<IUserProfileSystemListener> {
 public:
  // False when the request is refused; the answer arrives once, as OnGetPublicCompleted.
  virtual bool GetPublic(std::vector<std::string> userIds, ProfileReadPreference preference, std::any context) = 0;
  // The signed-in player's; one at a time. False when refused (no answer) or answered with a failure.
  virtual bool GetPrivate(ProfileReadPreference preference, std::any context) = 0;
  // One at a time; false when it could not start (no answer).
  virtual bool UpdateProfile(Services::UserProfile::UpdateUserProfileArgs args, std::any context) = 0;
  // False when it could not start; the failure is answered before the return.
  virtual bool FindUserIdByGamerTag(std::string gamerTag, std::any context) = 0;
  // False when the request could not start; the answer is OnGenerateRandomGamerTagsCompleted.
  virtual bool GenerateRandomGamerTags(std::int32_t count, std::any context) = 0;
};

}  // namespace Quillarc::Framework::Systems::UserProfile
