#pragma once
// The overlay screen (CurrencyReward) that shows currencies the player was just granted: a
// burst of tokens splashes out, the wallet panel slides in, the tokens fly into their
// currency's number, the numbers count up from the old to the new amounts, and the panel
// slides out before the screen closes itself. Gems first drop out of a prize machine. The
// economy already holds the new amounts; the amounts counted from are those less the reward.
// Everything runs on real time, as the game's time stands still under an overlay screen.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "kit/uikit/effects/AnimateNumberChange.hpp"
#include "kit/uikit/screens/WalletAnimationHandler.hpp"
#include "platform/engine/animation/SkeletonGraphic.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/rewards/ICurrencyRewardModal.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

// The index of the number view a token flies to.
AERORIG_ENUM(WalletCurrencyType, std::int32_t, (None, -1), (Crowns, 0), (Tokens, 1), (Gems, 2));
AERORIG_ENUM(GatchaAnimationSegment, std::int32_t, (Idle, 0), (InsertCoins, 1), (BallAppearence, 2), (BallRolling, 3));

struct GemGatchaSkeletonAnimationGroup {
  std::string RarityKey;
  std::string IdleAnimation;
  std::string InsertCoinsAnimation;
  std::string BallAppearenceAnimation;
  std::string RollingAnimation;
};

struct CurrencyToken {
  Platform::Ref<Platform::UI::RectTransform> Rect;
  Platform::Ref<Platform::UI::Image> Image;
  Platform::Ref<Platform::UI::CanvasGroup> Group;
  Platform::Ref<Platform::GameObject> GO;
};

class CurrencyRewardModal final : public SDKScreen, public Economy::ICurrencyRewardModal {
 public:
  using Amounts = Economy::ICurrencyRewardModal::Amounts;
  static constexpr const char* IdleGatchaAnimationDEBUG = "idle";
  static constexpr float CoinHitEventCooldown = 0.12f;
  static constexpr float GemHitEventCooldown = 0.66f;
  static constexpr const char* kGemsOverwriteKey = "Gems";

  // --- editor-set ---
  Platform::Ref<Platform::UI::RectTransform> fxLayer;
  Platform::Template currencyTokenTemplate;
  // One sprite named after each currency id.
  std::vector<std::shared_ptr<Platform::Sprite>> currencySprites;
  Platform::Ref<Platform::GameObject> darkOverlay;
  const Economy::CurrenciesConfig* _currenciesConfig = nullptr;
  Platform::Ref<Tessarine::UIKit::WalletAnimationHandler> _walletShopHandler;
  std::function<void()> _OnRewardFinished;
  std::int32_t maxTokensPerCurrency = 30;
  std::int32_t amountPerTokenHeuristic = 10;
  float splashRadius = 140.0f;
  Platform::Vector2 splashRandomYMinMax{-40.0f, 60.0f};
  float splashDuration = 0.22f;
  Platform::Tweening::Ease splashEase = Platform::Tweening::Ease::OutCirc;
  float splashPopScale = 1.25f;
  float flyDuration = 0.55f;
  Platform::Tweening::Ease flyEase = Platform::Tweening::Ease::InCubic;
  float flyStagger = 0.035f;
  Platform::Vector2 targetSpread{18.0f, 12.0f};
  float endScale = 0.8f;
  float startAlpha = 0.0f;
  float splashAlpha = 1.0f;
  float endAlpha = 0.0f;
  float startScale = 0.6f;
  float delayBeforeFly = 0.35f;
  Platform::Ref<Platform::UI::RectTransform> walletPanel;
  std::vector<Platform::Ref<AnimateNumberChange>> walletNumberAnimators;  // by WalletCurrencyType
  std::vector<Platform::Ref<Platform::UI::RectTransform>> wallAnimatorRects;
  bool startWalletOffscreen = true;
  Platform::Vector2 walletOffscreenAnchoredPos{0.0f, -400.0f};
  float walletSlideInDuration = 0.3f;
  float walletSlideOutDuration = 0.3f;
  float delayBeforeWalletSlideOut = 1.0f;
  Platform::Tweening::Ease walletSlideInEase = Platform::Tweening::Ease::OutCubic;
  Platform::Tweening::Ease walletSlideOutEase = Platform::Tweening::Ease::InCubic;
  Platform::Ref<Platform::SkeletonGraphic> gatchaSkeletonGraphic;
  std::shared_ptr<Tessarine::Audio::ISound> sfxGatchaAnimation;
  Platform::Ref<Platform::SkeletonGraphic> gemBallSkeletonGraphic;
  Platform::Ref<Platform::UI::CanvasGroup> whiteFlashGroup;
  std::vector<GemGatchaSkeletonAnimationGroup> gemGatchaAnimationKeys;
  std::shared_ptr<Tessarine::Audio::ISound> sfxCoinSplashAppear;
  std::shared_ptr<Tessarine::Audio::ISound> sfxCoinEnterWallet;

  void PlayCurrencies(const Amounts& currencies, bool usesOverlay,
                      const std::optional<Amounts>& startingCurrencyOverwrites) override;
  void PlayGemGatcha(const Amounts& gems, const std::string& gatchaRarity, bool usesOverlay) override;

  bool IsAnimating() const noexcept { return m_isAnimating; }
  // 0 below an amount of 1, else amount / heuristic rounded up, within 1 and the most per currency.
  std::int32_t TokenCount(std::int64_t amount) const;
  std::string AnimationName(GatchaAnimationSegment segment, const std::string& rarity) const;
  // Tokens made from the template so far, and tokens waiting in the pool.
  int TokensMade() const noexcept { return m_tokensMade; }
  int TokensPooled() const noexcept { return static_cast<int>(_pool.size()); }
  // The kinds of the running or last reward, in order of first appearance.
  const std::vector<WalletCurrencyType>& RewardKinds() const noexcept { return _currencyTypeIndiciesList; }
  // Tokens of the running or last reward, in all and by kind.
  int TokensOfReward() const noexcept { return static_cast<int>(_tokenToCurrencyMapping.size()); }
  int TokensOf(WalletCurrencyType kind) const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct StartValues {
    std::array<std::int64_t, 3> byKind{};
  };

  Platform::Routine PlayCoinSequence(Amounts currencies, std::optional<Amounts> overwrites, bool useDelay);
  Platform::Routine PlayGemSequence(Amounts gems, std::string rarity);
  Platform::Routine Splash(CurrencyToken token, Platform::Vector2 destination);
  Platform::Routine Fly(CurrencyToken token, Platform::Vector2 destination);
  Platform::Routine SlideWallet(bool in);
  void EndSequence();
  CurrencyToken TakeToken();
  void ReturnToken(const CurrencyToken& token);
  void PrepareNumberViews(const std::optional<Amounts>& overwrites, const Amounts& currencies, const StartValues& start);
  void PunchWallet();
  void PlaySound(const std::shared_ptr<Tessarine::Audio::ISound>& sound);
  std::shared_ptr<Platform::Sprite> SpriteFor(const std::string& currencyId) const;
  Platform::Vector2 TargetFor(WalletCurrencyType kind) const;

  bool m_isAnimating = false;
  Platform::Vector2 _walletOnPos;
  int _activeFlights = 0;
  std::vector<WalletCurrencyType> _currencyTypeIndiciesList;
  std::vector<std::int32_t> _tokenToCurrencyMapping;
  std::queue<CurrencyToken> _pool;
  std::vector<CurrencyToken> m_tokens;
  int m_tokensMade = 0;
  // Presentation only: the splash and the spread draw from their own stream, not the game's.
  Platform::RandomGenerator m_random{0x5EED};
  Platform::RoutineHandle m_sequence;
};

}  // namespace Quillarc
