/*
 * Plays the reward animation that carries tokens into the wallet, optionally preceded by a gatcha
 * machine scene. The coin sequence takes pooled tokens, splashes them out, slides the wallet in,
 * sets its number views and flies the tokens over one after another. It then waits for the shared
 * flight counter to drop to zero, slides the wallet out and ends through EndSequence, which
 * reports completion. The gem sequence plays the machine first and then hands over to the coin
 * sequence, so both finish the same way. Waits and frame steps use real, unscaled time, so a game
 * time scale of zero doesn't stop them.
 */
#include "quillarc/economy/wallet/CurrencyRewardModal.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

namespace {

using Platform::Vector2;
using Platform::Vector3;
namespace Tw = Platform::Tweening;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
// The duration passed is 1, so t is plain progress from 0 to 1. Back-style easings can return
// values outside that range, which is why scale code clamps the result while position code lets it
// overshoot.
float Ease(Tw::Ease ease, float t) { return Tw::EaseEvaluate(ease, t, 1.0f); }

void SetScale(const CurrencyToken& token, float scale) {
  if (Platform::UI::RectTransform* rect = token.Rect.Get()) rect->transform().SetLocalScale({scale, scale, scale});
}
void SetAlpha(const CurrencyToken& token, float alpha) {
  if (Platform::UI::CanvasGroup* group = token.Group.Get()) group->SetAlpha(alpha);
}
Vector2 PositionOf(const CurrencyToken& token) {
  Platform::UI::RectTransform* rect = token.Rect.Get();
  return rect ? rect->anchoredPosition() : Vector2{};
}
void SetPosition(const CurrencyToken& token, Vector2 position) {
  if (Platform::UI::RectTransform* rect = token.Rect.Get()) rect->SetAnchoredPosition(position);
}

// Amounts come from the back-end: sums and differences stop at the ends of the range.
std::int64_t Plus(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // Adding can only pass the top of the range when b is positive, so the sign of b picks the end:
  // max + 1 stays max, min + (-1) stays min.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
std::int64_t Minus(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  // The sign test is the reverse of the one in Plus, because subtracting a negative number is what
  // overflows upwards.
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A missing economy system, an unknown id and a null entry all count as a quantity of 0, so
// callers need no checks of their own.
std::int64_t QuantityOf(const Framework::Systems::IEconomySystem* economy, const std::string& id) {
  if (!economy) return 0;
  auto found = economy->Currencies().find(id);
  return found != economy->Currencies().end() && found->second ? found->second->Quantity : 0;
}

}  // namespace

// The on-screen position must be read before the panel is moved off screen, since SlideWallet uses
// it as the end of the slide in and the start of the slide out.
void CurrencyRewardModal::Awake() {
  if (Platform::UI::RectTransform* panel = walletPanel.Get()) {
    _walletOnPos = panel->anchoredPosition();
    if (startWalletOffscreen) panel->SetAnchoredPosition(walletOffscreenAnchoredPos);
    panel->gameObject().SetActive(false);
  }
  // A null view still adds an entry, which keeps this list index for index with
  // walletNumberAnimators. TargetFor relies on that when it indexes by currency kind.
  wallAnimatorRects.clear();
  for (const auto& view : walletNumberAnimators)
    wallAnimatorRects.emplace_back(view ? view->GetComponent<Platform::UI::RectTransform>() : nullptr);
}

void CurrencyRewardModal::OnEnable() {
  for (auto* part : {gatchaSkeletonGraphic.Get(), gemBallSkeletonGraphic.Get()})
    if (part) part->gameObject().SetActive(false);
  if (Platform::UI::CanvasGroup* flash = whiteFlashGroup.Get()) flash->gameObject().SetActive(false);
}

// Divides rounding up, then limits the result to between 1 and maxTokensPerCurrency. With 10 per
// token, an amount of 25 gives (25 + 9) / 10 = 3 tokens. Amounts below 1 give none, a heuristic
// below 2 counts as 1, and a maximum below 1 still allows one token.
std::int32_t CurrencyRewardModal::TokenCount(std::int64_t amount) const {
  if (amount < 1) return 0;
  const std::int64_t per = amountPerTokenHeuristic < 2 ? 1 : amountPerTokenHeuristic;
  const std::int64_t count = (amount + per - 1) / per;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 1, std::max(1, maxTokensPerCurrency)));
}

// An unknown rarity and an empty clip name both fall back to IdleGatchaAnimationDEBUG, so a rarity
// that is only partly configured still yields a name for each segment.
std::string CurrencyRewardModal::AnimationName(GatchaAnimationSegment segment, const std::string& rarity) const {
  auto group = std::find_if(gemGatchaAnimationKeys.begin(), gemGatchaAnimationKeys.end(),
                            [&](const GemGatchaSkeletonAnimationGroup& g) { return g.RarityKey == rarity; });
  if (group == gemGatchaAnimationKeys.end()) return IdleGatchaAnimationDEBUG;
  const std::string* name = nullptr;
  switch (segment) {
    case GatchaAnimationSegment::Idle: name = &group->IdleAnimation; break;
    case GatchaAnimationSegment::InsertCoins: name = &group->InsertCoinsAnimation; break;
    case GatchaAnimationSegment::BallAppearence: name = &group->BallAppearenceAnimation; break;
    case GatchaAnimationSegment::BallRolling: name = &group->RollingAnimation; break;
  }
  return name && !name->empty() ? *name : std::string(IdleGatchaAnimationDEBUG);
}

int CurrencyRewardModal::TokensOf(WalletCurrencyType kind) const {
  return static_cast<int>(std::count(_tokenToCurrencyMapping.begin(), _tokenToCurrencyMapping.end(), static_cast<std::int32_t>(kind)));
}

// --- starting -------------------------------------------------------------------------------------

void CurrencyRewardModal::PlayCurrencies(const Amounts& currencies, bool usesOverlay,
                                         const std::optional<Amounts>& startingCurrencyOverwrites) {
  if (!fxLayer || !currencyTokenTemplate) {
    Platform::Console::LogWarning("[CurrencyAnimation] Can't play animation. fxLayer or currencyTokenTemplate is not configured.");
    // Ends as a sequence would: left pushed, the screen would hold the game's time still.
    EndSequence();
    return;
  }
  if (Platform::GameObject* overlay = darkOverlay.Get()) overlay->SetActive(usesOverlay);
  // The last argument turns on the pause between the splash and the flights, and is set only when
  // there is a delay to wait for.
  m_sequence = StartCoroutine(PlayCoinSequence(currencies, startingCurrencyOverwrites, delayBeforeFly > 0.0f));
}

void CurrencyRewardModal::PlayGemGatcha(const Amounts& gems, const std::string& gatchaRarity, bool usesOverlay) {
  if (!fxLayer || !gatchaSkeletonGraphic) {
    Platform::Console::LogWarning("[GemGatchaAnimation] Can't play animation. fxLayer or gatchaSkeletonGraphic is not configured.");
    // Same early end as in PlayCurrencies: the screen is popped and the finish callback still
    // runs, so whoever waits for it isn't left hanging.
    EndSequence();
    return;
  }
  if (Platform::GameObject* overlay = darkOverlay.Get()) overlay->SetActive(usesOverlay);
  m_sequence = StartCoroutine(PlayGemSequence(gems, gatchaRarity));
}

// --- tokens ---------------------------------------------------------------------------------------

CurrencyToken CurrencyRewardModal::TakeToken() {
  if (!_pool.empty()) {
    CurrencyToken token = _pool.front();
    _pool.pop();
    // A pooled token's object may have been destroyed in the meantime. That entry is dropped and a
    // new token is made below instead.
    if (Platform::GameObject* object = token.GO.Get()) {
      object->SetActive(true);
      return token;
    }
  }
  CurrencyToken token;
  Platform::GameObject* object = Platform::Object::Instantiate(currencyTokenTemplate, &transform());
  // The token goes back with an empty GO when instantiation fails; PlayCoinSequence checks for
  // that and skips it.
  if (!object) return token;
  ++m_tokensMade;
  token.GO = object;
  token.Rect = &Platform::UI::RectTransform::Of(*object);
  token.Image = object->GetComponent<Platform::UI::Image>();
  if (!token.Image) token.Image = &object->AddComponent<Platform::UI::Image>();
  token.Group = object->GetComponent<Platform::UI::CanvasGroup>();
  if (!token.Group) token.Group = &object->AddComponent<Platform::UI::CanvasGroup>();
  return token;
}

// Switches the object off and moves it from the effects layer back under this modal. Scale and
// alpha keep their end-of-flight values, because the next sequence sets them again before the
// splash. A destroyed object is not pooled.
void CurrencyRewardModal::ReturnToken(const CurrencyToken& token) {
  Platform::GameObject* object = token.GO.Get();
  if (!object) return;
  object->SetActive(false);
  object->transform().SetParent(&transform(), false);
  _pool.push(token);
}

// Sprites are matched by name, so a sprite must be named exactly like its currency id. A null
// result makes the sequence leave that currency out.
std::shared_ptr<Platform::Sprite> CurrencyRewardModal::SpriteFor(const std::string& currencyId) const {
  for (const auto& sprite : currencySprites)
    if (sprite && sprite->name() == currencyId) return sprite;
  return nullptr;
}

// Tokens fly as children of fxLayer, so the number view's world position is converted into that
// layer's local space. Without a layer or a view for this kind the target is the origin, {0, 0}.
Vector2 CurrencyRewardModal::TargetFor(WalletCurrencyType kind) const {
  const auto index = static_cast<std::size_t>(kind);
  Platform::UI::RectTransform* layer = fxLayer.Get();
  Platform::UI::RectTransform* view = index < wallAnimatorRects.size() ? wallAnimatorRects[index].Get() : nullptr;
  if (!layer || !view) return {};
  const Vector3 local = layer->transform().InverseTransformPoint(view->transform().position());
  return {local.x, local.y};
}

void CurrencyRewardModal::PlaySound(const std::shared_ptr<Tessarine::Audio::ISound>& sound) {
  if (!sound) return;
  if (ScreenManager* screens = ScreenManager::Instance())
    sound->Play(Tessarine::Audio::AudioManager::Instance(), screens->transform().position());
}

// --- the coin sequence ----------------------------------------------------------------------------

Platform::Routine CurrencyRewardModal::PlayCoinSequence(Amounts currencies, std::optional<Amounts> overwrites, bool useDelay) {
  m_isAnimating = true;
  auto economy = QuillarcSdk::FindSystem<Framework::Systems::IEconomySystem>();
  // These three lists are rebuilt together for each run. Entry i of _tokenToCurrencyMapping gives
  // the kind of m_tokens[i], so the two must stay the same length.
  _currencyTypeIndiciesList.clear();
  _tokenToCurrencyMapping.clear();
  m_tokens.clear();
  const std::string freeId = _currenciesConfig ? _currenciesConfig->_freeCurrencyData.Identifier : std::string();
  const std::string premiumId = _currenciesConfig ? _currenciesConfig->_premiumCurrencyData.Identifier : std::string();
  StartValues start;
  std::int64_t gemSum = 0;
  const auto overwrite = [&](const std::string& key) -> std::optional<std::int64_t> {
    if (!overwrites) return std::nullopt;
    auto found = overwrites->find(key);
    return found == overwrites->end() ? std::nullopt : std::optional(found->second);
  };
  for (const auto& [id, amount] : currencies) {
    std::shared_ptr<Platform::Sprite> sprite = SpriteFor(id);
    // A currency without a sprite is skipped entirely: it gets no tokens and doesn't count towards
    // the start values.
    if (!sprite) continue;
    WalletCurrencyType kind = WalletCurrencyType::None;
    // The premium id is tested first, then the free id, then gems. An empty configured id never
    // matches, and an amount below 1 leaves the kind at None, which drops the entry.
    if (amount >= 1 && !premiumId.empty() && id == premiumId)
      kind = WalletCurrencyType::Crowns;
    else if (amount >= 1 && !freeId.empty() && id == freeId)
      kind = WalletCurrencyType::Tokens;
    else if (amount >= 1 && _currenciesConfig && _currenciesConfig->IsGemCurrency(id))
      kind = WalletCurrencyType::Gems;
    if (kind == WalletCurrencyType::None) continue;
    const std::size_t index = static_cast<std::size_t>(kind);
    if (std::find(_currencyTypeIndiciesList.begin(), _currencyTypeIndiciesList.end(), kind) == _currencyTypeIndiciesList.end()) {
      _currencyTypeIndiciesList.push_back(kind);
      // Without an overwrite the economy's quantity is taken to include the reward already, so the
      // count starts at quantity minus amount: 150 held with a reward of 50 starts at 100.
      if (kind == WalletCurrencyType::Crowns) start.byKind[index] = overwrite(premiumId).value_or(Minus(QuantityOf(economy.get(), premiumId), amount));
      if (kind == WalletCurrencyType::Tokens) start.byKind[index] = overwrite(freeId).value_or(Minus(QuantityOf(economy.get(), freeId), amount));
    }
    if (kind == WalletCurrencyType::Gems) {
      // All gem currencies share one counter, so their rewards add up and the start is recomputed
      // for each. With a total of 12 and rewards of 3 and 2, it becomes 9 and then 7.
      gemSum = Plus(gemSum, amount);
      const std::int64_t total = economy && _currenciesConfig ? economy->GetTotalGemCount(*_currenciesConfig) : 0;
      start.byKind[index] = Minus(total, gemSum);
    }
    // Placed after the gem calculation so that a supplied gem start value wins over the computed
    // one.
    if (auto gems = overwrite(kGemsOverwriteKey)) start.byKind[static_cast<std::size_t>(WalletCurrencyType::Gems)] = *gems;
    for (std::int32_t i = 0; i < TokenCount(amount); ++i) {
      CurrencyToken token = TakeToken();
      // Skipping before both push_back calls keeps the token list and the kind list aligned.
      if (!token.GO) continue;
      if (Platform::UI::Image* image = token.Image.Get()) image->SetSprite(sprite);
      m_tokens.push_back(token);
      _tokenToCurrencyMapping.push_back(static_cast<std::int32_t>(kind));
    }
  }
  // With nothing to show, the run ends before any sound or wallet movement, but the finish
  // callback still fires.
  if (m_tokens.empty()) {
    EndSequence();
    co_return;
  }

  PlaySound(sfxCoinSplashAppear);
  std::vector<Platform::RoutineHandle> splashes;
  for (const CurrencyToken& token : m_tokens) {
    // Pooled tokens still carry the state of their last flight, so parent, position, scale and
    // alpha are all set again here.
    token.GO->transform().SetParent(&fxLayer->transform(), false);
    SetPosition(token, {0.0f, 0.0f});
    SetScale(token, startScale);
    SetAlpha(token, startAlpha);
    const Vector2 circle = m_random.insideUnitCircle();
    const float lift = m_random.Range(splashRandomYMinMax.x, splashRandomYMinMax.y);
    splashes.push_back(StartCoroutine(Splash(token, {circle.x * splashRadius, circle.y * splashRadius + lift})));
  }
  // All splashes are already running when the first is awaited, so this takes about as long as one
  // splash, not the sum of them.
  for (const Platform::RoutineHandle& splash : splashes) co_await splash;

  // Not awaited, so the wallet slides in while the steps below go on. SlideWallet waits a frame
  // before it shows the panel, which lets PrepareNumberViews set the numbers first.
  if (walletPanel) StartCoroutine(SlideWallet(true));
  PrepareNumberViews(overwrites, currencies, start);
  if (useDelay) co_await Platform::WaitForSecondsRealtime{delayBeforeFly};
  try {
    for (WalletCurrencyType kind : _currencyTypeIndiciesList) {
      const auto index = static_cast<std::size_t>(kind);
      // Relies on the values PrepareNumberViews has just stored in the views. The index check
      // covers a list with fewer views than kinds.
      if (AnimateNumberChange* view = index < walletNumberAnimators.size() ? walletNumberAnimators[index].Get() : nullptr)
        view->ForceUpdateNumberChangeWithDelay(0.5f);
    }
  } catch (...) {
    Platform::Console::LogError(
        "[PlayCoinSequence] Failed to cast index to WalletCurrencyType when playing number animators. Exception:\n" +
        Framework::ExceptionText(std::current_exception()));
  }

  WalletCurrencyType previous = WalletCurrencyType::None;
  Vector2 target;
  for (std::size_t i = 0; i < m_tokens.size(); ++i) {
    const auto kind = static_cast<WalletCurrencyType>(_tokenToCurrencyMapping[i]);
    // Starting from None makes the first token look up its target; later tokens of the same kind
    // reuse it. Only the random spread differs between them.
    if (kind != previous) {
      previous = kind;
      target = TargetFor(kind);
    }
    const Vector2 spread{m_random.Range(-targetSpread.x, targetSpread.x), m_random.Range(-targetSpread.y, targetSpread.y)};
    // Raised here before the flight starts and lowered by Fly at its end, so the wait after the
    // loop sees flights that are still in the air.
    ++_activeFlights;
    StartCoroutine(Fly(m_tokens[i], {target.x + spread.x, target.y + spread.y}));
    co_await Platform::WaitForSecondsRealtime{flyStagger};
  }
  co_await Platform::WaitUntil{[this] { return _activeFlights <= 0; }};
  if (delayBeforeWalletSlideOut > 0.0f) co_await Platform::WaitForSecondsRealtime{delayBeforeWalletSlideOut};
  // Awaited this time, so the screen isn't popped until the wallet has finished sliding out.
  if (walletPanel) co_await SlideWallet(false);
  EndSequence();
}

// Gives each wallet number view its start and end value. Kinds that were rewarded get the start
// value from the sequence; the others simply show the current balance.
void CurrencyRewardModal::PrepareNumberViews(const std::optional<Amounts>& overwrites, const Amounts& currencies,
                                             const StartValues& start) {
  auto economy = QuillarcSdk::FindSystem<Framework::Systems::IEconomySystem>();
  const std::string freeId = _currenciesConfig ? _currenciesConfig->_freeCurrencyData.Identifier : std::string();
  const std::string premiumId = _currenciesConfig ? _currenciesConfig->_premiumCurrencyData.Identifier : std::string();
  const auto economyValue = [&](WalletCurrencyType kind) -> std::int64_t {
    if (kind == WalletCurrencyType::Crowns) return QuantityOf(economy.get(), premiumId);
    if (kind == WalletCurrencyType::Tokens) return QuantityOf(economy.get(), freeId);
    return economy && _currenciesConfig ? economy->GetTotalGemCount(*_currenciesConfig) : 0;
  };
  try {
    for (std::size_t index = 0; index < walletNumberAnimators.size() && index < 3; ++index) {
      AnimateNumberChange* view = walletNumberAnimators[index].Get();
      if (!view) continue;
      const auto kind = static_cast<WalletCurrencyType>(index);
      const bool rewarded =
          std::find(_currencyTypeIndiciesList.begin(), _currencyTypeIndiciesList.end(), kind) != _currencyTypeIndiciesList.end();
      // The views count in 64 bits: a balance past 2^31 is shown as it is.
      if (!rewarded) {
        const std::int64_t value = economyValue(kind);
        // Equal previous and current values leave no difference to count through for a kind that
        // got no reward.
        view->_currentValue = value;
        view->_previousValue = value;
        view->ForceSetNumber(value);
        continue;
      }
      const std::string key = kind == WalletCurrencyType::Crowns ? premiumId
                              : kind == WalletCurrencyType::Tokens ? freeId
                                                                   : std::string(kGemsOverwriteKey);
      // The end value is start plus reward only when the same key is in both the overwrites and
      // the rewards, such as 100 + 50 = 150. Otherwise the economy's present value is used.
      std::optional<std::int64_t> current;
      if (overwrites)
        if (auto base = overwrites->find(key); base != overwrites->end())
          if (auto reward = currencies.find(key); reward != currencies.end()) current = Plus(reward->second, base->second);
      view->_previousValue = start.byKind[index];
      view->_currentValue = current.value_or(economyValue(kind));
      view->textChangeEventCooldown = kind == WalletCurrencyType::Gems ? GemHitEventCooldown : CoinHitEventCooldown;
      // Shows the start value at once, so the wallet doesn't appear with the final number before
      // the tokens land.
      view->ForceSetNumber(start.byKind[index]);
    }
  } catch (...) {
    Platform::Console::LogError(
        "[PlayCoinSequence] Failed to cast index to WalletCurrencyType when playing number animators. Exception:\n" +
        Framework::ExceptionText(std::current_exception()));
  }
}

void CurrencyRewardModal::EndSequence() {
  m_isAnimating = false;
  PopScreen();
  if (Tessarine::UIKit::WalletAnimationHandler* wallet = _walletShopHandler.Get()) wallet->ToggleCanvasVisibility(true);
  if (_OnRewardFinished) {
    // The callback is moved out and the member cleared before the call. It therefore runs once per
    // assignment, and a callback that sets a new one doesn't have it wiped afterwards.
    auto finished = std::move(_OnRewardFinished);
    _OnRewardFinished = nullptr;
    finished();
  }
}

// --- one token ------------------------------------------------------------------------------------

Platform::Routine CurrencyRewardModal::Splash(CurrencyToken token, Vector2 destination) {
  // The lower bound of 0.01 seconds keeps the division by duration valid when the configured value
  // is zero or negative.
  const float duration = std::max(splashDuration, 0.01f);
  for (float elapsed = 0.0f; elapsed < duration;) {
    const float t = Clamp01(elapsed / duration);
    const float e = Ease(splashEase, t);
    // Reads the current position each frame, not a fixed origin, so every step covers the share e
    // of the distance still left. Two steps at e = 0.5 reach 0.5 and then 0.75 of the way.
    const Vector2 at = PositionOf(token);
    SetPosition(token, {at.x + (destination.x - at.x) * e, at.y + (destination.y - at.y) * e});
    const float pop = startScale + (splashPopScale - startScale) * Clamp01(e);
    // Blends the pop scale back towards 1 by at most 60 %. With a splashPopScale of 1.5, the scale
    // nears 1.5 - 0.5 * 0.6 = 1.2 at the end, and the lines after the loop bring it to 1.
    SetScale(token, pop + (1.0f - pop) * Clamp01(0.6f * t));
    SetAlpha(token, startAlpha + (splashAlpha - startAlpha) * t);
    co_await Platform::WaitForNextFrame{};
    elapsed += Platform::Time::unscaledDeltaTime();
  }
  // The loop ends without drawing a frame at t = 1, so the exact final values are set here.
  SetPosition(token, destination);
  SetScale(token, 1.0f);
  SetAlpha(token, splashAlpha);
}

Platform::Routine CurrencyRewardModal::Fly(CurrencyToken token, Vector2 destination) {
  const float duration = std::max(flyDuration, 0.01f);
  // Position and scale are read once, after the splash has settled, so unlike the splash the
  // flight interpolates from a fixed start.
  const Vector2 from = PositionOf(token);
  const float fromScale = token.Rect ? token.Rect->transform().localScale().x : 1.0f;
  for (float elapsed = 0.0f; elapsed < duration;) {
    const float t = Clamp01(elapsed / duration);
    const float e = Ease(flyEase, t);
    SetPosition(token, {from.x + (destination.x - from.x) * e, from.y + (destination.y - from.y) * e});
    SetScale(token, fromScale + (endScale - fromScale) * Clamp01(e));
    // Only the last quarter of the flight fades.
    SetAlpha(token, splashAlpha + (endAlpha - splashAlpha) * Clamp01((t - 0.75f) * 4.0f));
    co_await Platform::WaitForNextFrame{};
    elapsed += Platform::Time::unscaledDeltaTime();
  }
  SetPosition(token, destination);
  SetScale(token, endScale);
  SetAlpha(token, endAlpha);
  PunchWallet();
  PlaySound(sfxCoinEnterWallet);
  // The token goes back to the pool before the counter drops, so once the sequence's wait for zero
  // is over every landed token has been returned.
  ReturnToken(token);
  --_activeFlights;
}

void CurrencyRewardModal::PunchWallet() {
  Platform::UI::RectTransform* panel = walletPanel.Get();
  if (!panel) return;
  // Finishes a punch still running on this panel before the scale is read. Otherwise base could be
  // a scale from mid-punch, and tokens landing in quick succession would change the wallet's size
  // for good. SetTarget below is what ties the tween to the panel.
  Tw::Tween::Kill(panel, true);
  const Vector3 base = panel->transform().localScale();
  // A 5 % punch that shakes ten times and settles back over half a second.
  Platform::Ref<Platform::UI::RectTransform> ref = panel;
  Tw::Tween::To([] { return 0.0f; },
                [ref, base](float t) {
                  if (Platform::UI::RectTransform* rect = ref.Get()) {
                    // The factor (1 - t) fades the swing to zero, so the panel ends at its base
                    // scale. At t = 0.05 the sine is 1 and the punch is 0.05 * 0.95 = 0.0475.
                    const float punch = 0.05f * (1.0f - t) * std::sin(t * 3.14159265f * 10.0f);
                    rect->transform().SetLocalScale({base.x * (1 + punch), base.y * (1 + punch), base.z * (1 + punch)});
                  }
                },
                1.0f, 0.5f)
      .SetEase(Tw::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(panel);
}

Platform::Routine CurrencyRewardModal::SlideWallet(bool in) {
  if (!walletPanel) co_return;
  co_await Platform::WaitForNextFrame{};
  // Fetched again after the frame's wait, since the panel may have been destroyed in the meantime;
  // the loop below does the same on each step.
  Platform::UI::RectTransform* panel = walletPanel.Get();
  if (!panel) co_return;
  panel->gameObject().SetActive(true);
  const Vector2 from = in ? walletOffscreenAnchoredPos : _walletOnPos;
  const Vector2 to = in ? _walletOnPos : walletOffscreenAnchoredPos;
  const float duration = std::max(in ? walletSlideInDuration : walletSlideOutDuration, 0.01f);
  const Tw::Ease ease = in ? walletSlideInEase : walletSlideOutEase;
  for (float elapsed = 0.0f; elapsed < duration;) {
    const float e = Ease(ease, Clamp01(elapsed / duration));
    if (Platform::UI::RectTransform* rect = walletPanel.Get()) rect->SetAnchoredPosition({from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e});
    co_await Platform::WaitForNextFrame{};
    elapsed += Platform::Time::unscaledDeltaTime();
  }
  if (Platform::UI::RectTransform* rect = walletPanel.Get()) rect->SetAnchoredPosition(to);
}

// --- the gem sequence -----------------------------------------------------------------------------

Platform::Routine CurrencyRewardModal::PlayGemSequence(Amounts gems, std::string rarity) {
  m_isAnimating = true;
  Platform::SkeletonGraphic* machine = gatchaSkeletonGraphic.Get();
  Platform::SkeletonGraphic* ball = gemBallSkeletonGraphic.Get();
  if (!machine) {
    EndSequence();
    co_return;
  }
  machine->gameObject().SetActive(true);
  if (ball) ball->gameObject().SetActive(false);
  machine->SetAnimation(0, AnimationName(GatchaAnimationSegment::Idle, rarity), false);
  PlaySound(sfxGatchaAnimation);
  // Starts at zero size and grows after 0.15 seconds for 0.5 seconds, so the machine is at full
  // size by 0.65 seconds, inside the 0.9 second wait.
  machine->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  Tw::DOScale(machine->transform(), 1.0f, 0.5f).SetEase(Tw::Ease::OutBack).SetDelay(0.15f).SetUpdate(true);
  co_await Platform::WaitForSecondsRealtime{0.9f};

  const std::string insert = AnimationName(GatchaAnimationSegment::InsertCoins, rarity);
  machine->SetAnimation(0, insert, false);
  co_await Platform::WaitForSecondsRealtime{machine->AnimationDuration(insert)};

  const std::string rolling = AnimationName(GatchaAnimationSegment::BallRolling, rarity);
  machine->SetAnimation(0, rolling, false);
  // Stops waiting 1.25 seconds before the rolling clip ends, so the ball's appearance overlaps its
  // tail.
  co_await Platform::WaitForSecondsRealtime{machine->AnimationDuration(rolling) - 1.25f};

  const std::string appear = AnimationName(GatchaAnimationSegment::BallAppearence, rarity);
  const float appearSeconds = machine->AnimationDuration(appear);
  if (ball) {
    ball->gameObject().SetActive(true);
    ball->SetAnimation(0, appear, false);
  }
  machine->SetAnimation(0, AnimationName(GatchaAnimationSegment::Idle, rarity), false);
  // Shrinking starts a quarter of the way into the ball's clip. For a 2 second clip it runs from
  // 0.5 to 0.9 seconds, well before the flash.
  Tw::DOScale(machine->transform(), 0.0f, 0.4f).SetEase(Tw::Ease::InBack).SetDelay(appearSeconds * 0.25f).SetUpdate(true);
  co_await Platform::WaitForSecondsRealtime{appearSeconds - 0.1f};

  if (Platform::UI::CanvasGroup* flash = whiteFlashGroup.Get()) {
    flash->SetAlpha(0.0f);
    flash->gameObject().SetActive(true);
    // Two yoyo loops of 0.2 seconds fade the flash up and back down, 0.4 seconds in all. The
    // machine and ball are hidden about 0.1 seconds in, while the flash is still rising.
    Tw::DOFade(*flash, 1.0f, 0.2f).SetEase(Tw::Ease::Linear).SetLoops(2, Tw::LoopType::Yoyo).SetUpdate(true);
  }
  co_await Platform::WaitForSecondsRealtime{0.1f};

  machine->gameObject().SetActive(false);
  if (ball) ball->gameObject().SetActive(false);
  // Not awaited, so this routine can go on to switch off the flash object a second later, when its
  // fade is over. The coin sequence owns the gems from here on.
  StartCoroutine(PlayCoinSequence(std::move(gems), std::nullopt, true));
  co_await Platform::WaitForSecondsRealtime{1.0f};
  if (Platform::UI::CanvasGroup* flash = whiteFlashGroup.Get()) flash->gameObject().SetActive(false);
}

}  // namespace Quillarc
