#pragma once
// The hub's way into the season pass: opens the season pass screen (or its celebration),
// scrolls it to a chosen level, records that the player has seen the season pass, and
// animates the entry button when the services' own hub app opens or closes the pass.

#include <cstdint>
#include <functional>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class SeasonPassScreenUI;

class SeasonPassOpenScreenUI final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  using ScreenReady = std::function<void(SeasonPassScreenUI*)>;
  static Platform::Event<ScreenReady>& OnHubPassOpened();
  static Platform::Event<>& OnHubPassClosed();

  SP::SeasonPassDataV2::Status SeasonPassStatus = SP::SeasonPassDataV2::Status::Upcoming;
  // --- editor-set ---
  Platform::Ref<Platform::ParticleSystem> particlesOnActive;
  Platform::Ref<Platform::Animator> animator;
  std::int32_t ScrollToLevelOnOpen = -1;

  void OpenSeasonPassScreen();
  void OpenSeasonPassSummaryScreen();
  void ScrollToLevelAction(SeasonPassScreenUI* screen);
  void UpdateStatus(const SP::SeasonPassDataV2& seasonPass) { SeasonPassStatus = seasonPass.CurrentStatus(); }

  void OnSeasonPassStatusChanged(SP::SeasonPassDataV2::Status newStatus) override { SeasonPassStatus = newStatus; }
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;

 protected:
  void Start() override;
  void OnEnable() override { RegisterAsListener(); }
  void OnDisable() override { UnregisterAsListener(); }
  void OnDestroy() override;
  void Update() override;

 private:
  void RegisterAsListener();
  void UnregisterAsListener();
  void OnSeasonPassOpened();
  void OnHubSeasonPassOpened(const ScreenReady& onScreenReady);
  void OnHubSeasonPassClosed();

  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
  bool _isListening = false;
  Platform::EventHandle m_opened, m_closed;
};

}  // namespace Quillarc::UI::SeasonPass
