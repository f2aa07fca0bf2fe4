/*
 * Turns each profile call into a new operation object, starts it and hands it back under its
 * interface type. Nothing here waits for an answer or looks at the connection first: a request
 * made while the service is unavailable still yields an operation, and the outcome is read from
 * that. The provider pointer is the one piece of state, and each operation gets a copy of it.
 */
#include "quillarc/social/profile/NakamaUserProfileService.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/social/profile/NakamaUserProfileOperations.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

using Framework::AsyncOperationRunExtensions;
using Framework::Services::ServiceStatus;
namespace Profiles = Framework::Services::UserProfile;

ServiceStatus NakamaUserProfileService::Status() const {
  // The provider comes first because the other three tests go through it. A null in any of the
  // four means unavailable, not an error.
  if (!_provider || !_provider->NakamaClient() || !_provider->NakamaSessionManager() || !_provider->ConnectionManager())
    return ServiceStatus::Unavailable;
  return _provider->ConnectionManager()->Status() == ConnectionManager::ConnectionStatus::Connected
             ? ServiceStatus::Available
             : ServiceStatus::Unavailable;
}

Framework::Services::IServiceProvider* NakamaUserProfileService::Provider() const { return _provider; }

bool NakamaUserProfileService::Initialise() {
  // Looks at the pointer alone, so this succeeds before there is a connection; Status reports that
  // separately.
  if (_provider) return true;
  Framework::Log::Error(this, "Heroic labs provider is required and can't be null.");
  return false;
}

std::shared_ptr<Profiles::GetPublicUserProfilesOperation> NakamaUserProfileService::GetPublic(
    std::vector<std::string> userIds) {
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaGetPublicUserProfilesOperation>(_provider, std::move(userIds)));
}

std::shared_ptr<Profiles::GetPrivateUserProfileOperation> NakamaUserProfileService::GetPrivate() {
  return AsyncOperationRunExtensions::Run(std::make_shared<NakamaGetPrivateUserProfileOperation>(_provider));
}

std::shared_ptr<Profiles::UpdateUserProfileOperation> NakamaUserProfileService::UpdateProfile(
    Profiles::UpdateUserProfileArgs args) {
  // The arguments move into the operation, so they last as long as the request does.
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaUpdateUserProfileOperation>(_provider, std::move(args)));
}

std::shared_ptr<Profiles::FindUserIdByGamerTagOperation> NakamaUserProfileService::FindUserIdByGamerTag(
    std::string gamerTag) {
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaFindUserIdByGamerTagOperation>(_provider, std::move(gamerTag)));
}

std::shared_ptr<Profiles::GenerateRandomGamerTagsOperation> NakamaUserProfileService::GenerateRandomGamerTags(
    std::int32_t count) {
  return AsyncOperationRunExtensions::Run(std::make_shared<NakamaGenerateRandomGamerTagsOperation>(_provider, count));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
