/*
 * Ties the joystick, wheel and feed together and listens to the emote manager. Load registers the
 * element as a listener and hands it to the wheel, and a later change of the chosen emotes comes
 * back through OnChangeEmoteWheel as a refresh. Free and OnDestroy both undo the registration.
 */
#include "game/ui/emotes/EmoteUI.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/presentation/emotes/EmoteFeed.hpp"
#include "game/ui/emotes/EmoteJoystick.hpp"
#include "game/ui/emotes/EmoteWheel.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV::UI {

void EmoteUI::Load() {
  UIElement::Load();
  _emoteManager = GameManager::Get<Managers::IEmoteManager>();
  if (Managers::IEmoteManager* manager = _emoteManager.Get()) manager->AddEmoteListener(this);
  // The wheel reads the joystick's deflection through this pointer; until it is set, the
  // deflection counts as zero.
  if (EmoteWheel* wheel = emoteWheel.Get()) wheel->Initialise(this);
  auto& rect = Platform::UI::RectTransform::Of(gameObject());
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
}

void EmoteUI::Free() {
  if (Managers::IEmoteManager* manager = _emoteManager.Get()) manager->RemoveEmoteListener(this);
  // Clearing the reference keeps OnDestroy from removing the listener a second time after a free.
  _emoteManager = nullptr;
  UIElement::Free();
}

// Destroyed with its state without a free first, it still leaves the manager's listeners.
void EmoteUI::OnDestroy() {
  if (Managers::IEmoteManager* manager = _emoteManager.Get()) manager->RemoveEmoteListener(this);
  _emoteManager = nullptr;
}

void EmoteUI::DisplayEmoteJoystick() {
  if (Platform::GameObject* holder = emoteJoystickHolder.Get()) holder->SetActive(true);
  if (Platform::GameObject* stick = emoteJoystick.Get()) stick->SetActive(true);
}

void EmoteUI::HideEmoteJoystick() {
  if (Platform::GameObject* holder = emoteJoystickHolder.Get()) holder->SetActive(false);
  if (Platform::GameObject* stick = emoteJoystick.Get()) stick->SetActive(false);
  // The template makes the wheel a sibling of the holder, so hiding the stick in the middle of a
  // press would otherwise leave it open.
  if (EmoteWheel* wheel = emoteWheel.Get()) wheel->CloseEmoteWheel();
}

void EmoteUI::SetEmoteFeedAnchorPosition(const Platform::UI::RectTransform& anchor) {
  EmoteFeed* feed = emoteFeed.Get();
  if (!feed) return;
  Platform::Transform& moved = feed->transform();
  const Platform::Rect size = Platform::UI::RectTransform::Of(feed->gameObject()).rect();
  moved.SetRotation(anchor.transform().rotation());
  // The rotation has to be set before this, since it turns the offset into world space. For an
  // unturned, unscaled feed of 400 by 600 the offset is (200, 300), so the pivot ends up 200 left
  // of and 300 below the anchor.
  const Platform::Vector3 corner = moved.TransformVector({size.width * 0.5f, size.height * 0.5f, 0.0f});
  moved.SetPosition(anchor.transform().position() - corner);
}

void EmoteUI::OnChangeEmoteWheel() {
  if (EmoteWheel* wheel = emoteWheel.Get()) wheel->RefreshEmoteWheel();
}

}  // namespace SKV::UI
