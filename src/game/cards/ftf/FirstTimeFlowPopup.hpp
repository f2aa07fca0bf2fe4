#pragma once
// Leads a new player from the hub into the season pass, whose free rail's first reward is a
// card pack, and once the player has claimed it, finds that pack, opens it through the card
// system and plays the pack opening in the game. The hub shows and hides the popup.
//
// Only the season pass's own first-time-flow claim is taken, and only the pack that reward
// grants is opened: a claim of any other slot, a pack from elsewhere or the opening of
// another pack belongs to someone else and is left alone.

#include <optional>
#include <string>
#include <vector>

#include "game/cards/Cards.hpp"
#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace CardCollection {

class CardsUI_UnlockUI;

class FirstTimeFlowPopup : public Platform::Behaviour,
                           public SKV::Managers::IFirstTimeFlowPopup,
                           public Quillarc::Framework::Systems::Inventory::IInventorySystemListener,
                           public Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemListener,
                           public Quillarc::Framework::Systems::Cards::ICardSystemListener {
 public:
  static constexpr float HideOffset = 1000.0f;
  static constexpr float LerpSpeed = 10.0f;
  using ClaimedRewardPtr = Quillarc::Framework::Systems::Cards::ClaimedRewardPtr;

  // The popup's pieces as its template lays them out; absent ones are skipped.
  struct Parts {
    Platform::Ref<Platform::UI::Button> backButton, profileButton;
    Platform::Ref<Platform::UI::CanvasGroup> profileButtonCanvasGroup, backingCanvasGroup;
    Platform::Ref<Platform::UI::RectTransform> ftfProfileButtonRectTransform;
    Platform::GameObject* panelContainer = nullptr;
    Platform::GameObject* panelObject = nullptr;
    Platform::GameObject* unlockContainer = nullptr;
    Platform::GameObject* loadingContainer = nullptr;
    CardsUI_UnlockUI* unlockUI = nullptr;
  };

  void Link(const Parts& parts);
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The container that holds the unlock panel (shown to play the sequence).
  void SetUnlockContainer(Platform::GameObject* container, CardsUI_UnlockUI* unlockUI);
  void LinkQlarcButton(Platform::GameObject* qlarc) override { _qlProfile = qlarc; }
  void Show(Platform::Transform* qlarcAnchorRectTransform) override;
  void Hide() override;
  void ProfilePressed();

  bool Visible() const noexcept override { return _visible; }
  // The toolbar anchor the popup's services button follows; null when shown without one.
  const Platform::Transform* QlarcAnchor() const { return _qlarcAnchorRectTransform.Get(); }
  Platform::GameObject* QlarcButton() const { return _qlProfile.Get(); }
  Platform::UI::Button* BackButton() const { return _backButton.Get(); }
  Platform::UI::Button* ProfileButton() const { return _profileButton.Get(); }
  CardsUI_UnlockUI* UnlockUI() const { return _unlockUI; }
  bool LinkedToSeasonPass() const noexcept { return _linkedToSeasonPass; }
  bool LoadingShown() const noexcept { return _loadingShown; }
  bool InSequence() const;
  float PanelY() const noexcept { return _panelY; }

  void OnInventoryUpdated(const std::shared_ptr<const Quillarc::Framework::Systems::Inventory::InventoryItemMap>& items,
                          const std::vector<Quillarc::Framework::Systems::Inventory::UpdatedInventoryItemData>& updated) override;
  void OnRewardsClaimed(bool success, const Quillarc::Framework::Systems::SeasonPass::ClaimRewardsPayload& payload,
                        bool fromClaimAll, const ClaimedRewardPtr& response) override;
  void OnOpenPackComplete(bool success, const std::string& packInstanceId, ClaimedRewardPtr openPackResponse) override;

  Platform::Event<bool, const ClaimedRewardPtr&> OnOpenPackCompleteEvent;
  Platform::Event<const std::shared_ptr<const Quillarc::Framework::Systems::Inventory::InventoryItemMap>&,
                  const std::vector<Quillarc::Framework::Systems::Inventory::UpdatedInventoryItemData>&>
      InventoryUpdatedEvent;

 private:
  void ConnectFTFCallback();
  void OnSeasonPassRewardClaimed(const ClaimedRewardPtr& response);
  void FTF_OpenPack(const ItemPtr& cardPack);
  bool FTF_GetUnlockItems(const ItemPtr& cardPack, const ClaimedRewardPtr& response);
  void StartUnlockSequence(const ItemPtr& cardPack, std::vector<ItemPtr> rewards);
  void UnlockPackFinished(bool goToCollectionInHub);
  void ShowLoading(bool shown);

  Platform::Ref<Platform::UI::Button> _backButton, _profileButton;
  Platform::Ref<Platform::UI::CanvasGroup> _profileButtonCanvasGroup, _backingCanvasGroup;
  Platform::Ref<Platform::UI::RectTransform> _ftfProfileButtonRectTransform;
  Platform::Ref<Platform::UI::RectTransform> _panelRectTransform;
  Platform::GameObject* _panelContainer = nullptr;
  Platform::GameObject* _loadingContainer = nullptr;
  bool _visible = false;
  float _panelY = -HideOffset;
  float _buttonAlpha = 0.0f;
  Platform::Ref<Platform::GameObject> _qlProfile;
  // Held by reference: the toolbar goes with the main menu while the popup lives on.
  Platform::Ref<Platform::Transform> _qlarcAnchorRectTransform;
  Platform::GameObject* _unlockContainer = nullptr;
  CardsUI_UnlockUI* _unlockUI = nullptr;
  bool _loadingShown = false;
  bool _connectedFTF = false;
  bool _linkedToSeasonPass = false;
  std::shared_ptr<SeasonPassSlotRewardV2> _linkedReward;
  std::string _openingPackInstance;
  std::weak_ptr<InventorySystem> _inventorySystem;
  std::weak_ptr<SeasonPassSystem> _seasonPassSystem;
  std::weak_ptr<CardSystem> _cardSystem;
  Platform::EventHandle _leaveSubscription;
  bool _leaveSubscribed = false;
};

}  // namespace CardCollection
