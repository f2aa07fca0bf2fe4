#pragma once
// The user-name tab of the profile editor: the name part of the gamer tag. The new tag keeps
// the current tag's five-character extension ("#" and five digits; "#00000" without one);
// the server rules on what the name may be, and its verdict comes back as a popup.
//
// Listens to the profile system while enabled. Main thread only.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc {

class EditUsername : public Platform::Behaviour, public Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  using UserProfileError = Framework::Services::UserProfile::UserProfileError;

  // What follows the last "#" of the tag when that "#" is not its first character and is
  // followed by exactly five characters that read as a 32-bit integer.
  static std::optional<std::string> GamerTagExtension(const std::optional<std::string>& gamerTag);

  void SubmitNewUsername();
  // The keyboard's Done key with something typed submits.
  void OnUsernameEndEdit(const std::string& text, bool endedByDoneKey);

  void OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                            UserProfileError error, std::optional<std::string> message, std::any context,
                            Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;
  void OnUpdateProfileCompleted(std::shared_ptr<const Framework::Services::UserProfile::UpdateUserProfileResult> result,
                                UserProfileError error, std::optional<std::string> message,
                                std::any context) override;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::InputField> _inputField;
  Platform::Ref<Platform::GameObject> _usernameEntryParent;
  Platform::Ref<Platform::GameObject> _usernameSuccessfulParent;
  Platform::Ref<Platform::UI::Text> _newUsernameLabel;
  Platform::Ref<Platform::UI::Button> _confirmButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsMine(const std::any& context) const;
  void Fail(bool withPopup);
  static void ShowVerdict(UserProfileError error);

  std::shared_ptr<Framework::Systems::UserProfile::IUserProfileSystem> _profileSystem;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  // The name typed when it was submitted.
  std::string m_enteredName;
};

}  // namespace Quillarc
