/*
 * Combines a behaviour with the profile listener interface, so the label is written on Awake and
 * again on each UserChanged.
 */
#pragma once
// A label that always shows the player's display name.

#include "game/core/root/ManagerRef.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Text;
}

namespace SKV::Managers {
class ProfileManager;
}

namespace SKV {

class SavePlayerName : public Platform::Behaviour, public Managers::IProfileManagerListener {
 public:
  Platform::Ref<Platform::UI::Text> _displayNameUI;

  void UserChanged() override { Show(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show();
  // Stays null if Awake finds no manager; Show and OnDestroy then do nothing.
  ManagerRef<Managers::ProfileManager> _profileManager;
};

}  // namespace SKV
