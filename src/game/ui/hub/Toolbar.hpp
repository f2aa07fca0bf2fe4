#pragma once
// The small bar of buttons on the hub and the race's screens: settings, the community popup,
// saved highlights and friends, a badge of received party invites, and the anchors under which
// the services layer places its profile and rich-inbox buttons. The screen that owns it loads,
// shows, hides, syncs and frees it.

#include "game/party/IMessageManager.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::Managers {
class SettingsManager;
class UIManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class Toolbar : public UIElement, public Managers::IMessageManagerListener {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _rectContainer;
  Platform::Ref<Platform::UI::CanvasGroup> _group;
  Platform::Ref<Platform::UI::Button> _btnSettings;
  Platform::Ref<Platform::UI::Button> _btnDiscord;
  Platform::Ref<Platform::UI::Button> _btnHighlights;
  Platform::Ref<Platform::UI::Button> _btnFriends;
  Platform::Ref<Platform::UI::RectTransform> _anchorTessarine;  // the services place theirs under its first child
  Platform::Ref<Platform::UI::RectTransform> _anchorRichInbox;
  Platform::Ref<Platform::UI::RectTransform> _anchorsTop;
  Platform::Ref<Platform::UI::RectTransform> _anchorsBtm;
  Platform::Ref<Platform::GameObject> _objNotification;
  Platform::Ref<Platform::UI::Text> _txtNotification;

  void Load() override;
  // A toolbar already shown (or hidden) does nothing, and does not call `completed`.
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Sync() override;
  void Free() override;

  // The rectangle of the services profile anchor's first child; null without one.
  Platform::UI::RectTransform* GetQLAnchor() const;

  void OpenPopupSettings();
  void OpenPopupDiscord();
  void OpenPopupHighlights();
  void OpenPopupFriends();

  void OnInboxUpdated(const Managers::Inbox* inbox) override;

 private:
  void Play(Platform::Tweening::Sequence& sequence, Completed completed);

  Managers::UIManager* _uiManager = nullptr;
  Managers::SettingsManager* _settingsManager = nullptr;
  Platform::Tweening::Sequence _sequenceShow;
  Platform::Tweening::Sequence _sequenceHide;
};

}  // namespace SKV::UI
