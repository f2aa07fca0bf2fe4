/*
 * Shows the configured avatar at the start, then compares its id with the profile's each frame and
 * fetches a sprite only when the two differ.
 */
#include "game/ui/layout/ChangePlayerIcon.hpp"

#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/ui/Image.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

namespace {
std::shared_ptr<Platform::Sprite> Avatar(const std::string& id) {
  // Without the SDK root there is no sprite, and the image is handed null.
  auto* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->GetAvatarSprite(id) : nullptr;
}
}  // namespace

void ChangePlayerIcon::Start() {
  m_playerIconImage = GetComponent<Platform::UI::Image>();
  if (auto* image = m_playerIconImage.Get()) image->SetSprite(Avatar(m_avatarId));
}

void ChangePlayerIcon::Update() {
  auto* image = m_playerIconImage.Get();
  const auto* profiles = GameManager::Get<Managers::ProfileManager>();
  const Quillarc::Framework::Services::UserProfile::UserPublicProfile* profile = nullptr;
  // The profile only serves to tell that one is loaded; the id comes from the manager.
  if (!image || !profiles || !profiles->TryGetProfile(profile)) return;
  const std::string avatar = profiles->AvatarId();
  if (avatar == m_avatarId) return;
  image->SetSprite(Avatar(avatar));
  m_avatarId = avatar;
}

}  // namespace SKV
