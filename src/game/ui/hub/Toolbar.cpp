#include "game/ui/hub/Toolbar.hpp"

#include <string>
#include <utility>

#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/ui/framework/UIElementUtilities.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

using Managers::UIPopups;
namespace Tweening = Platform::Tweening;

namespace {

Tweening::Tweener<float> AnchoredX(Platform::UI::RectTransform& rect, float from, float to, float duration) {
  const Platform::Ref<Platform::UI::RectTransform> ref(&rect);
  return Tweening::Tween::To([ref, from] { return from; },
                             [ref](float x) {
                               if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                             },
                             to, duration);
}

Tweening::Tweener<float> Alpha(Platform::UI::CanvasGroup& group, float from, float to, float duration) {
  const Platform::Ref<Platform::UI::CanvasGroup> ref(&group);
  return Tweening::Tween::To([from] { return from; },
                             [ref](float alpha) {
                               if (ref) ref->SetAlpha(alpha);
                             },
                             to, duration);
}

}  // namespace

void Toolbar::Load() {
  _uiManager = GameManager::Get<Managers::UIManager>();
  _settingsManager = GameManager::Get<Managers::SettingsManager>();
  _sequenceShow = UIElementUtilities::CreateManualSequence(*this);
  _sequenceHide = UIElementUtilities::CreateManualSequence(*this);
  Platform::UI::RectTransform* container = _rectContainer.Get();
  Platform::UI::CanvasGroup* group = _group.Get();
  if (container && group) {
    // In from the right while it fades in; out downwards while it fades out.
    _sequenceShow.Append(Alpha(*group, 0.0f, 1.0f, 0.15f))
        .Join(AnchoredX(*container, container->rect().width, 0.0f, 0.1f));
    _sequenceHide.Append(AnchoredX(*container, 0.0f, container->rect().height, 0.1f))
        .Join(Alpha(*group, 1.0f, 0.0f, 0.15f));
  }
  if (Platform::UI::Button* button = _btnSettings.Get()) button->onClick().Add([this] { OpenPopupSettings(); });
  if (Platform::UI::Button* button = _btnDiscord.Get()) button->onClick().Add([this] { OpenPopupDiscord(); });
  if (Platform::UI::Button* button = _btnHighlights.Get()) button->onClick().Add([this] { OpenPopupHighlights(); });
  if (Platform::UI::Button* button = _btnFriends.Get()) button->onClick().Add([this] { OpenPopupFriends(); });
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) {
    Platform::UI::RectTransform* profile = GetQLAnchor();
    Platform::UI::RectTransform* inbox = _anchorRichInbox.Get();
    root->SetProfileButtonActive(profile ? &profile->transform() : nullptr, inbox ? &inbox->transform() : nullptr,
                                 false);
  }
  Sync();
  if (auto* messages = GameManager::Get<Managers::IMessageManager>()) messages->AddListener(this);
}

void Toolbar::Play(Platform::Tweening::Sequence& sequence, Completed completed) {
  if (!sequence) {
    if (completed) completed();
    return;
  }
  sequence.OnComplete(std::move(completed));
  sequence.Restart(true);
}

void Toolbar::Show(Completed completed) {
  if (IsVisible()) return;
  SetIsVisible(true);
  if (_sequenceHide.IsPlaying()) _sequenceHide.Pause();
  Play(_sequenceShow, std::move(completed));
}

void Toolbar::Hide(Completed completed) {
  if (!IsVisible()) return;
  SetIsVisible(false);
  if (_sequenceShow.IsPlaying()) _sequenceShow.Pause();
  Play(_sequenceHide, std::move(completed));
}

void Toolbar::Sync() {
  const auto* messages = GameManager::Get<Managers::IMessageManager>();
  const std::int32_t invites = messages ? messages->InboxCount(Managers::InboxCategory::ReceivedPartyInvite) : 0;
  if (Platform::UI::Text* text = _txtNotification.Get()) text->SetText(std::to_string(invites));
  if (Platform::GameObject* badge = _objNotification.Get()) badge->SetActive(invites > 0);
}

void Toolbar::Free() {
  _uiManager = nullptr;
  _sequenceShow.Kill();
  _sequenceHide.Kill();
  for (const auto& button : {_btnSettings, _btnDiscord, _btnHighlights, _btnFriends})
    if (Platform::UI::Button* b = button.Get()) b->onClick().Clear();
  if (GameManager::Instance())
    if (auto* messages = GameManager::Get<Managers::IMessageManager>()) messages->RemoveListener(this);
  UIElement::Free();
}

Platform::UI::RectTransform* Toolbar::GetQLAnchor() const {
  const Platform::UI::RectTransform* anchor = _anchorTessarine.Get();
  if (!anchor || anchor->transform().childCount() == 0) return nullptr;
  return Platform::UI::RectTransform::Find(anchor->transform().GetChild(0).gameObject());
}

void Toolbar::OpenPopupSettings() {
  if (_settingsManager) _settingsManager->OpenSettings();
}

void Toolbar::OpenPopupDiscord() {
  if (_uiManager) _uiManager->ShowPopup(UIPopups::Discord);
}

void Toolbar::OpenPopupHighlights() {
  if (_uiManager) _uiManager->ShowPopup(UIPopups::Highlights);
}

void Toolbar::OpenPopupFriends() {
  if (_uiManager) _uiManager->ShowPopup(UIPopups::Social);
}

void Toolbar::OnInboxUpdated(const Managers::Inbox*) { Sync(); }

}  // namespace SKV::UI
