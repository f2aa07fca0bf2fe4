/*
 * Declares the class that takes card requests from the game and reports to its listeners what
 * became of them. Each kind of operation has its own request vector and its own processing step,
 * and events leave through Emit. Sign-in changes arrive through OnStateChanged, while the rules
 * are fetched in attempts run under a retry controller. Because requests outlive the call that
 * made them, the class holds its unfinished work itself and has a separate step to shut it down.
 */
#pragma once
// The card system: the card rules fetched after every sign-in, the queues of pack openings,
// crushes, forges and upgrades (any number at once, reported by the per-frame update as they
// finish), one daily-reward claim at a time, and two per-account lists on the device: the
// collected card ids and the card rewards of opened packs the player has not yet collected.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/cards/ICardSystem.hpp"
#include "quillarc/economy/cards/system/CardOperationRequests.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"

namespace Quillarc::Framework::Systems::Cards {

class CardSystem final : public SystemWithListenerBase<ICardSystemListener>,
                         public ICardSystem,
                         public Authentication::IAuthenticationSystemListener {
 public:
  static constexpr const char* RarityKey = "rarity";
  // ReadList and WriteList take such a text as the storage namespace. Changing it would leave the
  // lists already saved on a device under the old name, where a lookup by the new one does not
  // find them.
  static constexpr const char* CollectedCardIdsStorageKey = "collectedCardIds";
  static constexpr const char* CancelledCardRewardIdsStorageKey = "cancelledCardRewards";

  CardSystem();
  ~CardSystem() override;

  std::string Name() const override { return "CardSystem"; }
  SystemType Type() const override { return SystemType::Cards; }
  SystemStatus Status() const override { return _status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  // Pause and Resume have empty bodies, so pausing the game does not by itself hold back or cancel
  // a card operation.
  void Pause() override {}
  void Resume() override {}

  CardSystemConfigPtr CardSystemConfig() const override { return m_cardSystemConfig; }
  // Only swaps the pointer: _status stays as it is and no listener is told. It does not override
  // anything, so it is reached through this class and not through ICardSystem.
  void SetCardSystemConfig(CardSystemConfigPtr config) { m_cardSystemConfig = std::move(config); }
  bool GetCardSystemConfigAsync() override;
  bool OpenCardPackAsync(const std::string& packInstanceId) override;
  bool CrushCardAsync(const std::string& cardInstanceId) override;
  bool ForgeCardAsync(const std::string& cardInstanceId) override;
  bool UpgradeCardAsync(const std::string& cardInstanceId, const std::string& toRarity,
                        const std::vector<std::string>& additionalCopiesInstanceIds) override;
  // The context is a std::any, so whatever the caller puts in must be copyable.
  // WaitForDailyRewardAsync takes it by value to carry it along with the claim.
  bool ClaimDailyRewardAsync(std::any context) override;

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;

  // The "rarity" of an owned item instance; none for anything else.
  std::optional<std::string> GetCardRarity(const std::string& instanceId) const;
  // Answers in two ways, by the bool and by the optional list. An absent list is a different
  // answer from an empty one, so test the optional before reading it.
  bool MarkCardsAsCollected(const std::vector<std::string>& cards, std::optional<std::vector<std::string>>& newlyCollectedCards);
  std::optional<std::vector<std::string>> GetCancelledCardRewards() const;
  // Returns nothing, so unlike with WriteList a caller cannot learn from the return value whether
  // the list was stored.
  void SaveCancelledCardRewards(const std::vector<std::string>& cardInstanceIds);
  void RemoveCancelledCardRewards(const std::vector<std::string>& cardInstanceIds) override;
  void ResetStorage() override;

 private:
  void UpdateStatus();
  void StartConfigRefresh();
  // The outcome carries a bool, matching RetryController<bool>, so the fetched configuration
  // itself does not travel in it.
  Task<Retry::RetryOutcome<bool>> FetchConfigAttemptAsync(Retry::RetryContext context, CancellationToken token);
  void ShutdownOperations();
  // All parameters are taken by value, so the coroutine owns them across its suspensions. The
  // coroutine does not own the system it belongs to: after a suspension, the weak pointer is what
  // can tell whether that system still exists, before any member is touched.
  Task<void> WaitForDailyRewardAsync(std::shared_ptr<Services::Cards::ClaimDailyRewardOperationCancellable> operation,
                                     std::any context, std::weak_ptr<int> alive);

  void ProcessPackQueue();
  void ProcessCrushQueue();
  void ProcessForgeQueue();
  void ProcessUpgradeQueue();
  void EmitPackOpened(const Services::Cards::PackOperationRequest& request, const ClaimedRewardPtr& response);
  // Only declared here, so it can be instantiated only where its definition is visible.
  template <typename TEvent>
  void Emit(const TEvent& event);

  std::optional<std::string> ActiveAccountId() const;
  std::optional<std::vector<std::string>> ReadList(const char* storageNamespace) const;
  bool WriteList(const char* storageNamespace, const std::vector<std::string>& list);

  CardSystemConfigPtr m_cardSystemConfig;
  std::shared_ptr<Services::Storage::IStorageService> _storageService;
  SystemStatus _status = SystemStatus::Unavailable;
  std::shared_ptr<Services::Cards::ICardService> _cardService;
  std::shared_ptr<Analytics::IAnalyticsSystem> _analyticSystem;
  std::vector<Services::Cards::PackOperationRequest> _openPackOperations;
  std::vector<Services::Cards::CardOperationRequest> _crushCardOperations;
  std::vector<Services::Cards::CardOperationRequest> _forgeCardOperations;
  std::vector<Services::Cards::CardUpgradeOperationRequest> _upgradeCardOperations;
  std::shared_ptr<Services::Cards::ClaimDailyRewardOperationCancellable> _dailyRewardOperation;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Retry::RetryController<bool>> _cardsConfigRetry;
  std::shared_ptr<Retry::RetryPolicy> _cardsConfigRetryPolicy;
  // Owned here so that weak pointers to it expire with the system. It is the last member, and C++
  // destroys members in reverse order, so it goes before the others; a member added below it would
  // be destroyed earlier.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::Cards
