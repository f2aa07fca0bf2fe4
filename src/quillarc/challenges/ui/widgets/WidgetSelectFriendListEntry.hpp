#pragma once
// One player in the participant picker: name, avatar, whether they are online, and a toggle
// that selects them (not interactable when the row is locked).

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/auth/profiles/UserPresenceModels.hpp"

namespace Quillarc::UI::Challenges {

class WidgetSelectFriendListEntry final : public Platform::Behaviour {
 public:
  using Profile = Framework::Services::UserProfile::UserPublicProfile;
  using Presence = Framework::Services::UserPresence::UserPresence;
  using OnToggle = std::function<void(WidgetSelectFriendListEntry&, bool)>;

  Platform::Ref<Platform::UI::Text> nameTxt;
  Platform::Ref<Platform::UI::Image> avatar;
  Platform::Ref<Platform::UI::Toggle> toggle;
  Platform::Ref<Platform::GameObject> onlineIndicator;

  void Setup(bool isSelected, bool isLocked, const Profile& profile, const Presence* presence, OnToggle onSelectionToggle);
  const std::string& UserId() const noexcept { return m_userId; }
  bool Locked() const noexcept { return m_locked; }

 protected:
  // Rows are made and set up by code within one frame: the toggle is bound as soon as it is there.
  void Awake() override { Bind(); }
  void Start() override { Bind(); }
  void Update() override;

 private:
  void Bind();
  bool Online() const;

  bool m_bound = false;
  std::optional<Presence> _userPresence;
  std::string m_userId;
  bool m_locked = false;
  OnToggle _onSelectionToggle;
};

}  // namespace Quillarc::UI::Challenges
