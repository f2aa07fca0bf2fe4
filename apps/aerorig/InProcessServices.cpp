#include "InProcessServices.hpp"

#include <utility>

#include "platform/engine/core/Engine.hpp"

namespace Aerorig {

using namespace Quillarc::Framework;
using Systems::Authentication::AccountView;
using Systems::Authentication::AuthenticationState;
using Systems::Authentication::IAuthenticationSystemListener;
using Systems::UserProfile::IUserProfileSystemListener;
using Systems::UserProfile::ProfileDataSource;
using Systems::UserProfile::UserProfileError;

Systems::SystemType GuestAuthenticationSystem::Type() const { return Systems::SystemType::Authentication; }
Systems::SystemStatus GuestAuthenticationSystem::Status() const { return Systems::SystemStatus::Available; }

void GuestAuthenticationSystem::SignIn(const std::string& accountId) {
  if (m_account) SignOut();
  m_lastAccountId = accountId;
  Change(AuthenticationState::Authenticating, nullptr);
  m_account = std::make_shared<const AccountView>(accountId, "backend-" + accountId);
  Change(AuthenticationState::Authenticated, m_account);
}

bool GuestAuthenticationSystem::StartOrResume(Systems::Authentication::OperationContext context) {
  Platform::Engine::Require().mainThreadQueue().Post([this, alive = std::weak_ptr<int>(m_alive), context] {
    if (alive.expired()) return;
    if (!m_account) SignIn(m_lastAccountId);
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
        Systems::Authentication::AuthenticationResult::Success(m_state, m_account), context);
  });
  return true;
}

void GuestAuthenticationSystem::SignOut() {
  Change(AuthenticationState::SigningOut, m_account);
  m_account.reset();
  Change(AuthenticationState::UnAuthenticated, nullptr);
}

void GuestAuthenticationSystem::Change(AuthenticationState state, std::shared_ptr<const AccountView> account) {
  m_state = state;
  Listeners().Dispatch<&IAuthenticationSystemListener::OnStateChanged>(state, std::move(account));
}

Systems::SystemType LocalUserProfileSystem::Type() const { return Systems::SystemType::UserProfile; }
Systems::SystemStatus LocalUserProfileSystem::Status() const { return Systems::SystemStatus::Available; }

bool LocalUserProfileSystem::GetPublic(std::vector<std::string> userIds, Systems::UserProfile::ProfileReadPreference,
                                       std::any context) {
  auto result = std::make_shared<Services::UserProfile::PublicProfilesResult>();
  result->Profiles.emplace();
  for (const auto& id : userIds)
    result->Profiles->emplace_back(id, "backend-" + id, "Pilot " + id, "Pilot" + id, "avatar-01",
                                   Services::Tiers::TierType::Base, std::vector<Services::UserProfile::ProfileGame>{}, 0);
  // Answered a frame later, as the network would.
  Platform::Engine::Require().mainThreadQueue().Post(
      [this, alive = std::weak_ptr<int>(m_alive), result, context = std::move(context)] {
        if (alive.expired()) return;
        Listeners().Dispatch<&IUserProfileSystemListener::OnGetPublicCompleted>(
            std::shared_ptr<const Services::UserProfile::PublicProfilesResult>(result), UserProfileError::None,
            std::optional<std::string>(), context, ProfileDataSource::Network, std::int64_t{0});
      });
  return true;
}

bool LocalUserProfileSystem::GenerateRandomGamerTags(std::int32_t, std::any) { return false; }

}  // namespace Aerorig
