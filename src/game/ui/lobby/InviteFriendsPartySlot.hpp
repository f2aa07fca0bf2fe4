#pragma once
// One party slot of the invite-friends view: a member's avatar and name, and the leader's
// flag. A configured member's public profile is asked for and, when it answers this slot's
// own request, replaces what the friend or party data showed.

#include <memory>
#include <string>

#include "game/core/managers/IPartySystem.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Platform {
class GameObject;
class Sprite;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class InviteFriendsPartySlot : public Platform::Behaviour,
                               public Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  AERORIG_NESTED_ENUM(Configuration, int, (None, 0), (LocalPlayer, 1), (PartyMember, 2));
  struct OperationContext {
    AERORIG_NESTED_ENUM(OperationType, int, (PublicProfile, 0));
    const InviteFriendsPartySlot* Owner = nullptr;
    OperationType Type = OperationType::PublicProfile;
  };

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> m_backgroundImage;
  Platform::Ref<Platform::UI::Image> m_iconImage;
  Platform::Ref<Platform::UI::Text> m_usernameText;
  Platform::Ref<Platform::GameObject> m_flagGameobject;
  std::shared_ptr<Platform::Sprite> m_emptyIconSprite;
  std::string m_localPlayerUsernameText;
  std::string m_emptyUsernameText;
  float m_notActiveHeight = 100.0f;
  float m_activeHeight = 80.0f;

  Configuration CurrentConfiguration() const noexcept { return m_configuration; }

  void SetAvatarSprite(std::shared_ptr<Platform::Sprite> sprite);
  void SetUsernameText(const std::string& text);
  void Clear();
  // The local player's own slot: the local-player text, its avatar when the party knows it.
  void ConfigureToLocalPlayer();
  void ConfigureToPartyMember(const PartyPresence& presence);
  void VisualUpdate();
  void ApplyProfile(const Quillarc::Framework::Services::UserProfile::UserPublicProfile& profile);

  void OnGetPublicCompleted(
      std::shared_ptr<const Quillarc::Framework::Services::UserProfile::PublicProfilesResult> result,
      Quillarc::Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
      std::any context, Quillarc::Framework::Systems::UserProfile::ProfileDataSource source,
      std::int64_t freshnessTimestampUtc) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override { VisualUpdate(); }

 private:
  std::shared_ptr<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem> m_profiles;
  Configuration m_configuration = Configuration::None;
  PartyPresence m_partyMemberUserPresence;
};

}  // namespace SKV
