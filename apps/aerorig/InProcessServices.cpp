/*
 * Answers public-profile requests from inside the process, building each profile from the account
 * id alone. The outcome is settled during the call, but listeners hear it only when the engine's
 * main-thread queue runs the posted answer, so the engine must exist before a request is made.
 */
#include "InProcessServices.hpp"

#include <string>
#include <utility>

#include "platform/engine/core/Engine.hpp"

namespace Aerorig {

using namespace Quillarc::Framework;
using Systems::UserProfile::IUserProfileSystemListener;
using Systems::UserProfile::ProfileDataSource;
using Systems::UserProfile::UserProfileError;

Systems::SystemType LocalUserProfileSystem::Type() const { return Systems::SystemType::UserProfile; }
Systems::SystemStatus LocalUserProfileSystem::Status() const { return Systems::SystemStatus::Available; }

bool LocalUserProfileSystem::GetPublic(std::vector<std::string> userIds, Systems::UserProfile::ProfileReadPreference,
                                       std::any context) {
  // A caller without a session is refused, as the back-end refuses it.
  std::shared_ptr<Services::UserProfile::PublicProfilesResult> result;
  // Refusal is the starting state: the result stays null unless the check below passes. With no
  // session callback set, the caller counts as signed in.
  UserProfileError error = UserProfileError::Unauthorised;
  std::optional<std::string> message = "no session";
  if (!m_signedIn || m_signedIn()) {
    error = UserProfileError::None;
    message.reset();
    result = std::make_shared<Services::UserProfile::PublicProfilesResult>();
    // Engaged even for an empty request, which gives an empty list, not a missing one.
    result->Profiles.emplace();
    for (const auto& id : userIds) {
      const std::string name = m_pilotName ? m_pilotName(id) : "Pilot " + id;
      std::string tag = name;
      // The tag is the name without spaces: "Pilot 42" becomes "Pilot42".
      std::erase(tag, ' ');
      result->Profiles->emplace_back(id, "backend-" + id, name, tag, "avatar-01", Services::Tiers::TierType::Base,
                                     std::vector<Services::UserProfile::ProfileGame>{}, 0);
    }
  }
  // Answered a frame later, as the network would.
  Platform::Engine::Require().mainThreadQueue().Post(
      [this, alive = std::weak_ptr<int>(m_alive), result, error, message, context = std::move(context)] {
        // Must come before any use of `this`, which may be gone by the time the queue runs.
        if (alive.expired()) return;
        Listeners().Dispatch<&IUserProfileSystemListener::OnGetPublicCompleted>(
            std::shared_ptr<const Services::UserProfile::PublicProfilesResult>(result), error, message, context,
            ProfileDataSource::Network, std::int64_t{0});
      });
  // True even for a refused caller; the refusal arrives through the listeners.
  return true;
}

bool LocalUserProfileSystem::GenerateRandomGamerTags(std::int32_t, std::any) { return false; }

}  // namespace Aerorig
