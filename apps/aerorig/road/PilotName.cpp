/*
 * Looks up the player's profile through the profile manager and, when that profile has no name,
 * sends the stored gamer tag through the SDK's user profile system.
 */
#include "road/PilotName.hpp"

#include <any>

#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Aerorig {

bool PilotName::Step() {
  const auto* profiles = SKV::GameManager::Get<SKV::Managers::ProfileManager>();
  const SKV::Managers::ProfileManager::UserPublicProfile* profile = nullptr;
  if (!profiles || !profiles->TryGetProfile(profile) || !profile) return false;
  if (!profile->InternalDisplayName().empty()) return true;
  // Once UpdateProfile has returned true no second request goes out; after a false the next call
  // tries again.
  if (m_asked) return false;
  auto system = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem>();
  if (!system) return false;
  Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs args;
  args.SetGamerTagValue(m_name);
  // The answer reaches the profile manager, which takes the profile it carries.
  m_asked = system->UpdateProfile(std::move(args), std::any());
  // Sending is not enough: a later call returns true when the profile itself shows a name.
  return false;
}

}  // namespace Aerorig
