/*
 * Keeps a reward mark on a profile button in step with the season pass. Enabling the button and
 * the system's callbacks lead to CheckIfBreadcrumbShown or straight to UpdateBreadcrumbs, which
 * scans the pass and switches the mark. The mark's own active state is the sole record of the
 * result, and OnClick reads it to choose which screens to open.
 */
#include "quillarc/seasonpass/ui/SeasonPassProfileButton.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::SeasonPass {

void ScreenProfileButton::Awake() {
  // The object's own state is the starting value: OnEnable writes m_shadowActive back to it, and
  // the default of false would switch off a shadow that was set to show.
  m_shadowActive = shadowObject && shadowObject->activeSelf();
  SetOnClickListener([this] { OnClick(); });
  m_system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!m_system) return;
  m_system->AddListener(this);
  if (m_system->Status() == Framework::Systems::SystemStatus::Available) CheckIfBreadcrumbShown();
}

void ScreenProfileButton::OnEnable() {
  if (Platform::GameObject* shadow = shadowObject.Get()) shadow->SetActive(m_shadowActive);
  CheckIfBreadcrumbShown();
}

void ScreenProfileButton::OnDestroy() {
  if (m_system) m_system->RemoveListener(this);
}

void ScreenProfileButton::SetShadowActive(bool active) {
  m_shadowActive = active;
  if (Platform::GameObject* shadow = shadowObject.Get()) shadow->SetActive(active);
}

void ScreenProfileButton::SetOnClickListener(std::function<void()> action) {
  Platform::UI::Button* button = profileButton.Get();
  if (!button) return;
  // Clearing first makes a new action replace the one from Awake; otherwise one click would run
  // both.
  button->onClick().Clear();
  m_click = button->onClick().Add(std::move(action));
}

void ScreenProfileButton::CheckIfBreadcrumbShown() {
  Platform::Console::Log("[Profile] Check breadcrumb");
  Platform::GameObject* mark = breadcrumb.Get();
  if (!mark) return;
  if (m_system && m_system->Status() != Framework::Systems::SystemStatus::Unavailable) {
    UpdateBreadcrumbs(m_system->CurrentSeasonPass());
    return;
  }
  Platform::Console::Log("[Profile] No season pass");
  mark->SetActive(false);
}

// One mark, not a count: something on an owned rail can be claimed now.
void ScreenProfileButton::UpdateBreadcrumbs(const std::shared_ptr<const SP::SeasonPassDataV2>& pass) {
  Platform::GameObject* mark = breadcrumb.Get();
  if (!mark) return;
  bool claimable = false;
  if (pass)
    for (const auto& [id, rail] : pass->Rails)
      if (rail && rail->IsOwned)
        for (const auto& slot : rail->SlotRewards) claimable = claimable || (slot && slot->CanClaim);
  mark->SetActive(claimable);
}

void ScreenProfileButton::OnClick() {
  // Read before the next line hides the mark; afterwards it would be false and the season pass
  // screen would not be pushed.
  const bool shown = BreadcrumbShown();
  if (Platform::GameObject* mark = breadcrumb.Get()) mark->SetActive(false);
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  screens->ToProfileScreen();
  if (shown) screens->PushScreen(ScreenType::SeasonPassScreen, nullptr, nullptr, "push");
}

}  // namespace Quillarc::UI::SeasonPass
