#pragma once
// The hub's season pass card: a full card during a live season for a player who has never
// opened the season pass on this account, a compact card otherwise, and the loading
// placeholders of both until the first pass arrives.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class SeasonPassCardController final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  // The first controller of the current device, or null.
  static SeasonPassCardController* Instance();

  // --- editor-set ---
  Platform::Ref<Platform::GameObject> m_seasonPassCardFullSkeleton;
  Platform::Ref<Platform::GameObject> m_seasonPassCardCompactSkeleton;
  Platform::Ref<Platform::GameObject> m_seasonPassCardFull;
  Platform::Ref<Platform::GameObject> m_seasonPassCardCompact;

  void RegisterAsListener();
  void UnregisterAsListener();
  void ShowSkeletons();
  // Also run by the season pass screen when it closes.
  void CheckSeasonPassHomeCardLayout();
  void OnDataReady(const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass);
  void UpdateSeasonPassCard(Platform::GameObject* cardObject);
  void UpdateSeasonPassCompactCard(Platform::GameObject* cardObject = nullptr);
  bool ShowsFullCard() const;

  void OnSeasonPassStatusChanged(SP::SeasonPassDataV2::Status newStatus) override;
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { UnregisterAsListener(); }
  void OnDestroy() override;

 private:
  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
  bool _isListening = false;
  bool _hasReceivedData = false;
};

}  // namespace Quillarc::UI::SeasonPass
