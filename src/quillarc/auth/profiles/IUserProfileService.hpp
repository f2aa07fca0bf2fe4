/*
 * Declares profile reads, updates and gamer tag lookups, each returning its own operation type.
 * There is no listener list here, so a caller learns the outcome from the operation it was given.
 * All five share UserProfileError, which lets one error path serve them all.
 */
#pragma once
// The profile procedures of a provider, as the profile system drives them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::UserProfile {

// One result object covers the whole batch of ids; it is shared and const, so holders can read it
// together but not edit it.
class GetPublicUserProfilesOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const PublicProfilesResult>, UserProfileError> {};
class GetPrivateUserProfileOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const UserPrivateProfile>, UserProfileError> {};
class UpdateUserProfileOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const UpdateUserProfileResult>, UserProfileError> {};
class FindUserIdByGamerTagOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const FindUserIdByGamerTagResult>, UserProfileError> {};
class GenerateRandomGamerTagsOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const GenerateRandomGamerTagsResult>,
                                                UserProfileError> {};

// Derives from the plain service base, unlike the friend and presence services, which carry
// listeners.
class IUserProfileService : public virtual IService {
 public:
  virtual std::shared_ptr<GetPublicUserProfilesOperation> GetPublic(std::vector<std::string> userIds) = 0;
  // The signed-in player's.
  virtual std::shared_ptr<GetPrivateUserProfileOperation> GetPrivate() = 0;
  virtual std::shared_ptr<UpdateUserProfileOperation> UpdateProfile(UpdateUserProfileArgs args) = 0;
  virtual std::shared_ptr<FindUserIdByGamerTagOperation> FindUserIdByGamerTag(std::string gamerTag) = 0;
  // The count is signed, so the type itself does not keep out zero or negative values.
  virtual std::shared_ptr<GenerateRandomGamerTagsOperation> GenerateRandomGamerTags(std::int32_t count) = 0;
};

}  // namespace Quillarc::Framework::Services::UserProfile
