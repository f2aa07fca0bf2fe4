/*
 * Shows a list of rewards and runs a callback once the player accepts them. Load wires the button
 * once, Configure supplies the callback and the elements for one showing, and HandleButtonPress
 * closes the popup before it runs the callback. Show and Hide switch the back key off and on
 * through the interface manager.
 */
#include "game/ui/popups/RewardPopup.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV::UI {

namespace {

Managers::IUIManager* Interface() {
  return GameManager::Get<Managers::IUIManager>();
}

}  // namespace

void RewardPopup::Load() {
  UIPopupBase::Load();
  if (Platform::UI::Button* accept = _btnAccept.Get()) {
    // The listener holds a Ref and tests it, so a click after the popup is gone does nothing.
    const Platform::Ref<RewardPopup> self(this);
    m_acceptHandle = accept->onClick().Add([self] {
      if (self) self->HandleButtonPress();
    });
  }
}

void RewardPopup::Configure(std::function<void()> onAccept, const std::vector<RewardElementConfiguration>& rewards) {
  // The callback is replaced before the early return below, so it takes effect even when no
  // element can be built.
  _onAcceptCallback = std::move(onAccept);
  for (const auto& element : m_rewardElements)
    if (RewardElement* old = element.Get()) Platform::Object::Destroy(&old->gameObject());
  m_rewardElements.clear();
  if (!rewardElementTemplate || !m_scrollContent) return;
  for (const RewardElementConfiguration& reward : rewards) {
    Platform::GameObject* object =
        Platform::Object::Instantiate(rewardElementTemplate, &m_scrollContent->transform(), false);
    RewardElement* element = object ? object->GetComponent<RewardElement>() : nullptr;
    if (!element) continue;
    element->Init(reward);
    m_rewardElements.emplace_back(element);
  }
}

void RewardPopup::Show(Completed completed) {
  UIPopupBase::Show(std::move(completed));
  // Switch-offs are counted by the popup stack, so each Show needs exactly one matching Hide, or
  // the key stays off.
  if (Managers::IUIManager* ui = Interface()) ui->SetBackButtonEnabled(false);
}

void RewardPopup::Hide(Completed completed) {
  UIPopupBase::Hide(std::move(completed));
  if (Managers::IUIManager* ui = Interface()) ui->SetBackButtonEnabled(true);
}

void RewardPopup::HandleButtonPress() {
  // The callback may open this popup again: run a copy once it is closed.
  const std::function<void()> accept = _onAcceptCallback;
  if (Managers::IUIManager* ui = Interface()) ui->CloseCurrentPopup({});
  if (accept) accept();
}

void RewardPopup::Free() {
  UIPopupBase::Free();
  _onAcceptCallback = nullptr;
  // Clear drops every listener of the button, so the popup needs Load again before accept works.
  if (Platform::UI::Button* accept = _btnAccept.Get()) accept->onClick().Clear();
}

}  // namespace SKV::UI
