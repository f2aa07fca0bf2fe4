/*
 * Opens the season pass by one of two routes and tracks its status. In the registration app it
 * raises the shared opened event with a callback that scrolls the screen it is given; elsewhere it
 * pushes the screen and scrolls it directly. Both routes then record that the pass has been
 * viewed. The two events are static, so each started instance animates, whichever one raised them.
 */
#include "quillarc/seasonpass/ui/SeasonPassOpenScreenUI.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"

namespace Quillarc::UI::SeasonPass {

// The event is created on first use, so it exists however early someone subscribes.
Platform::Event<SeasonPassOpenScreenUI::ScreenReady>& SeasonPassOpenScreenUI::OnHubPassOpened() {
  static Platform::Event<ScreenReady> event;
  return event;
}

Platform::Event<>& SeasonPassOpenScreenUI::OnHubPassClosed() {
  static Platform::Event<> event;
  return event;
}

void SeasonPassOpenScreenUI::Start() {
  // Subscribed from Start until OnDestroy, not just while enabled, so these handlers can also run
  // on a disabled button.
  m_closed = OnHubPassClosed().Add([this] { OnHubSeasonPassClosed(); });
  m_opened = OnHubPassOpened().Add([this](const ScreenReady& ready) { OnHubSeasonPassOpened(ready); });
}

void SeasonPassOpenScreenUI::OnDestroy() {
  UnregisterAsListener();
  OnHubPassClosed().Remove(m_closed);
  OnHubPassOpened().Remove(m_opened);
}

// Until the services root and its system exist.
void SeasonPassOpenScreenUI::Update() {
  if (!_isListening) RegisterAsListener();
}

void SeasonPassOpenScreenUI::RegisterAsListener() {
  if (_isListening || !QuillarcSdk::Instance()) return;
  _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!_seasonPassSystem) return;
  _seasonPassSystem->AddListener(this);
  _isListening = true;
  // Replaces the default Upcoming status at once when a pass is already loaded.
  if (const auto pass = _seasonPassSystem->CurrentSeasonPass()) UpdateStatus(*pass);
}

void SeasonPassOpenScreenUI::UnregisterAsListener() {
  if (!_isListening) return;
  if (_seasonPassSystem) _seasonPassSystem->RemoveListener(this);
  _isListening = false;
}

void SeasonPassOpenScreenUI::OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& pass) {
  if (success && pass) UpdateStatus(*pass);
}

void SeasonPassOpenScreenUI::OpenSeasonPassScreen() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) return;
  if (root->IsRegistrationApp()) {
    // The screen is not pushed here: whoever handles the event passes it to the callback, which
    // ignores null.
    OnHubPassOpened().Invoke([this](SeasonPassScreenUI* screen) { ScrollToLevelAction(screen); });
  } else {
    ScreenManager* screens = ScreenManager::Instance();
    // Returning here also skips the viewed mark, as nothing was opened.
    if (!screens) return;
    SDKScreen* screen = screens->PushScreen(ScreenType::SeasonPassScreen, nullptr, nullptr, "push");
    if (auto* ui = screen ? screen->GetComponentInChildren<SeasonPassScreenUI>(true) : nullptr)
      if (ScrollToLevelOnOpen >= 0)
        ui->ScrollToLevel(ScrollToLevelOnOpen, SeasonPassScreenUI::ScrollFocusType::Rewards, true, nullptr);
  }
  OnSeasonPassOpened();
}

// Unlike OpenSeasonPassScreen, this does not mark the pass as viewed.
void SeasonPassOpenScreenUI::OpenSeasonPassSummaryScreen() {
  if (ScreenManager* screens = ScreenManager::Instance())
    screens->PushScreen(ScreenType::SeasonPassCelebration, nullptr, nullptr, "push");
}

void SeasonPassOpenScreenUI::ScrollToLevelAction(SeasonPassScreenUI* screen) {
  if (screen && ScrollToLevelOnOpen >= 0)
    screen->ScrollToLevel(ScrollToLevelOnOpen, SeasonPassScreenUI::ScrollFocusType::Rewards, true, nullptr);
}

// The full hub card shows until this first opening.
void SeasonPassOpenScreenUI::OnSeasonPassOpened() {
  // The button can be used before registration has found the system, so it is looked up here if
  // needed.
  if (!_seasonPassSystem) _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (SP::SeasonPassStorage* storage = _seasonPassSystem ? _seasonPassSystem->Storage() : nullptr)
    storage->SetHasViewedSeasonPass(true);
}

// The callback is left unused, since this handler only animates the button.
void SeasonPassOpenScreenUI::OnHubSeasonPassOpened(const ScreenReady&) {
  if (Platform::Animator* a = animator.Get()) {
    a->SetBool("IsActive", true);
    a->SetTrigger("ToActive");
  }
  if (Platform::ParticleSystem* particles = particlesOnActive.Get()) {
    // Moved before playing, so the burst starts at this button.
    particles->transform().SetPosition(transform().position());
    particles->Play();
  }
}

void SeasonPassOpenScreenUI::OnHubSeasonPassClosed() {
  Platform::Animator* a = animator.Get();
  // A hidden or disabled button ignores the closing, which reaches it because the subscription
  // outlasts a disable.
  if (!a || !gameObject().activeInHierarchy() || !enabled()) return;
  a->SetBool("IsActive", false);
  a->SetTrigger("ToInactive");
}

}  // namespace Quillarc::UI::SeasonPass
