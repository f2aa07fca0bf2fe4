#pragma once
// The race's emote interface element: the emote joystick with its wheel and the emote feed.
// The play and spectate sub-states show and hide the joystick and anchor the feed to their
// screen; a change of the chosen emotes refreshes the wheel.

#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {
class EmoteFeed;
}

namespace SKV::UI {

class EmoteJoystick;
class EmoteWheel;

class EmoteUI final : public UIElement, public Managers::IEmoteManagerListener {
 public:
  Platform::Ref<EmoteWheel> emoteWheel;
  Platform::Ref<Platform::GameObject> emoteJoystickHolder;
  Platform::Ref<Platform::GameObject> emoteJoystick;
  Platform::Ref<EmoteJoystick> joystick;
  Platform::Ref<EmoteFeed> emoteFeed;

  void Load() override;
  void Free() override;
  void DisplayEmoteJoystick();
  void HideEmoteJoystick();
  // The feed's corner half its size right of and above its pivot lands on the anchor, turned
  // as the anchor is.
  void SetEmoteFeedAnchorPosition(const Platform::UI::RectTransform& anchor);

  void OnChangeEmoteWheel() override;
  void OnEmoteReceived(EmoteItem::EMOTE, const std::string&, NetworkedShip*) override {}

 protected:
  void OnDestroy() override;

 private:
  // The root may go first at teardown: the element then has no manager left to leave.
  ManagerRef<Managers::IEmoteManager> _emoteManager;
};

}  // namespace SKV::UI
