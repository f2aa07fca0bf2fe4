/*
 * Mirrors the current season pass into bindable values. Initialise takes a pass and either builds
 * the experience, rail and summary sources from it or puts up empty placeholders; the event
 * handlers then refresh those sources in place, and a different pass object leads to a full
 * rebuild. Status and completion are computed here from the pass's own clock rather than taken
 * from events, so UpdateTimeLeft has to be called regularly for the start and end to be noticed.
 * The rail map is keyed by the address of the mirrored pass's rails, so it has to be rebuilt
 * whenever the pass is replaced.
 */
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"

#include <cmath>

#include "kit/databinding/DataSourceType.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDates.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRailSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRewardsSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSlotRewardSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassXpSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

using Framework::Log;

namespace {

// Gives no value when the term has no translation. UpdateDates then leaves the earlier text in
// place, and GetTimePassed returns nothing.
std::optional<std::string> Translation(const std::string& term) { return Platform::LocalizedString(term).TryTranslation(); }

std::string CurrentLanguageCode() {
  Platform::Engine* engine = Platform::Engine::Current();
  return engine ? Platform::Localization::Of(*engine).currentLanguageCode() : std::string();
}

}  // namespace

// The function-local static is built on the first call, so the registrar below can use it during
// static initialisation. Values are found by these strings, which do not follow a renamed member
// by themselves.
const DB::DataSourceType& SeasonPassDataSource::StaticType() {
  static const auto type = DB::DataSourceType::Of<SeasonPassDataSource>(
      "Quillarc.DataSources.SeasonPass.SeasonPassDataSource",
      {{"IsSeasonPassReady", &SeasonPassDataSource::IsSeasonPassReady},
       {"IsSeasonPassActive", &SeasonPassDataSource::IsSeasonPassActive},
       {"CurrentStatus", &SeasonPassDataSource::CurrentStatus},
       {"TimeLeft", &SeasonPassDataSource::TimeLeft},
       {"StartDate", &SeasonPassDataSource::StartDate},
       {"RawStartDateAndTime", &SeasonPassDataSource::RawStartDateAndTime},
       {"EndDate", &SeasonPassDataSource::EndDate},
       {"XpSource", &SeasonPassDataSource::XpSource},
       {"FreeRailSource", &SeasonPassDataSource::FreeRailSource},
       {"PremiumRailSource", &SeasonPassDataSource::PremiumRailSource},
       {"RewardsSource", &SeasonPassDataSource::RewardsSource},
       {"ShowcaseRewardLevel", &SeasonPassDataSource::ShowcaseRewardLevel},
       {"AnimationSpeed", &SeasonPassDataSource::AnimationSpeed},
       {"SeasonPassCompletionState", &SeasonPassDataSource::SeasonPassCompletionState}});
  return type;
}

static const DB::DataSourceRegistrar s_seasonPass(SeasonPassDataSource::StaticType());

// The header only forward-declares the nested source types, so construction and destruction are
// defined here, where their headers are included.
SeasonPassDataSource::SeasonPassDataSource() = default;

// Both systems were handed a raw pointer to this object, so it has to be withdrawn before the
// object goes. After Shutdown both pointers are null and nothing is left to do.
SeasonPassDataSource::~SeasonPassDataSource() {
  if (_seasonPassSystem && m_listening) _seasonPassSystem->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

// --- life cycle ---------------------------------------------------------------------------------

void SeasonPassDataSource::InitDataSource() {
  InitDataSource(QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>(),
                 QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>());
}

// May be called again with other systems: this object leaves the old ones before their pointers
// are replaced, and m_listening is cleared so that the new season pass system gets its own
// registration. No pass is fetched here; a mirrored pass arrives through OnGetCurrentSeasonPass or
// a direct Initialise.
void SeasonPassDataSource::InitDataSource(std::shared_ptr<SP::ISeasonPassSystemV2> seasonPassSystem,
                                          std::shared_ptr<Auth::IAuthenticationSystem> authenticationSystem) {
  if (_seasonPassSystem && m_listening) _seasonPassSystem->RemoveListener(this);
  m_listening = false;
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  _seasonPassSystem = std::move(seasonPassSystem);
  _authenticationSystem = std::move(authenticationSystem);
  SetSeasonPassListenerActive(true);
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
}

// Leaves the season pass system first, while its pointer is still set; SetSeasonPassListenerActive
// does nothing without one.
void SeasonPassDataSource::Shutdown() {
  SetSeasonPassListenerActive(false);
  IsSeasonPassReady.SetValue(false);
  IsSeasonPassActive.SetValue(false);
  CurrentStatus.SetValue(Status::ComingSoon);
  TimeLeft.SetNull();
  StartDate.SetNull();
  EndDate.SetNull();
  XpSource.SetValue(nullptr);
  FreeRailSource.SetValue(nullptr);
  PremiumRailSource.SetValue(nullptr);
  RewardsSource.SetValue(nullptr);
  ShowcaseRewardLevel.SetValue(0);
  AnimationSpeed.SetValue(1.0f);
  SeasonPassCompletionState.SetValue(PassCompletionState::Upcoming);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  // The bound value has already let go of the experience source, but _xpSource still holds it, so
  // its animation can be stopped before the reset below.
  if (_xpSource) _xpSource->KillAnimation(false);
  _seasonPassSystem.reset();
  _authenticationSystem.reset();
  _seasonPass.reset();
  _xpSource.reset();
  _rewardsSource.reset();
  _railSources.reset();
  _lastTimeLeftRefresh = std::chrono::system_clock::time_point::min();
  m_lastPassTime = SP::SeasonPassDataV2::Time::min();
}

// Lets a screen pause season pass events while it plays its own animation. Authentication events
// keep arriving meanwhile, so a sign-out still empties the mirror.
void SeasonPassDataSource::SetSeasonPassListenerActive(bool active) {
  if (!_seasonPassSystem) return;
  if (!active) {
    if (m_listening) _seasonPassSystem->RemoveListener(this);
    m_listening = false;
    return;
  }
  // Repeated activation registers only once, yet each one runs the catch-up below, because events
  // missed while inactive are not replayed.
  if (!m_listening) _seasonPassSystem->AddListener(this);
  m_listening = true;
  // Whatever happened while the screen animated on its own.
  if (_xpSource) _xpSource->UpdateXp(std::nullopt, false);
  if (_seasonPass) UpdateAllClaimAndLockStates(_seasonPass->CurrentLevel());
  RefreshRewards();
  UpdateSeasonPassCompletionStateAndCurrentStatus();
}

// --- the pass -----------------------------------------------------------------------------------

void SeasonPassDataSource::Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass) {
  // 1. Ready, at normal speed.
  IsSeasonPassReady.SetValue(true);
  AnimationSpeed.SetValue(1.0f);
  Log::Debug(this, "[SetupSeasonPass] Initialise() called. Missing pass: {0}, status: {1}, start: {2}", !seasonPass,
             seasonPass ? Platform::EnumName(seasonPass->CurrentStatus()) : std::string(),
             seasonPass ? seasonPass->StartDate().time_since_epoch().count() : 0);
  // 2. The pass mirrored.
  if (_xpSource) _xpSource->KillAnimation(false);
  // The old animation is stopped above, before the pass and its experience source are replaced.
  _seasonPass = std::move(seasonPass);
  // Stays as it is when there is no pass; with one, the status update at the end overwrites it.
  CurrentStatus.SetValue(Status::ComingSoon);
  // Clearing both times lets the UpdateTimeLeft below through even within a second of the last
  // refresh. It also keeps the old pass's time from being compared with the new pass's dates,
  // which could look like a start or end being crossed.
  _lastTimeLeftRefresh = std::chrono::system_clock::time_point::min();
  m_lastPassTime = SP::SeasonPassDataV2::Time::min();
  // A pass without configuration or dates takes the empty branch as well, although _seasonPass
  // then stays set.
  if (_seasonPass && StatusAt(*_seasonPass) != Status::ComingSoon) {
    // 3. Experience, the displayed rails, the summary, dates and time left.
    _xpSource = std::make_shared<Xp>();
    _xpSource->Initialise(_seasonPass);
    XpSource.SetValue(DB::DataArray<Xp>({_xpSource}));
    _railSources.reset();
    for (RailType type : DisplayedRails) {
      auto rail = _seasonPass->GetRail(type);
      // A pass may lack either rail. The map is created only when the first rail is found, so with
      // none it stays unset and the rail updates return early.
      if (!rail) continue;
      auto& value = type == RailType::Free ? FreeRailSource : PremiumRailSource;
      // The map stores the address of the bound member, not the source, so lookups read whatever
      // source the value holds at the time.
      if (!_railSources) _railSources.emplace();
      (*_railSources)[rail.get()] = &value;
      auto source = std::make_shared<Rail>();
      source->Initialise(_seasonPass, rail);
      value.SetValue(DB::DataArray<Rail>({source}));
    }
    _rewardsSource = std::make_shared<Rewards>();
    RewardsSource.SetValue(DB::DataArray<Rewards>({_rewardsSource}));
    _rewardsSource->Initialise(_seasonPass);
    UpdateDates();
    UpdateTimeLeft();
  } else {
    // 4. The empty state.
    _xpSource = std::make_shared<Xp>();
    // Blank sources are bound instead of null, so element 0 exists for the bindings.
    XpSource.SetValue(DB::DataArray<Xp>({_xpSource}));
    _rewardsSource = std::make_shared<Rewards>();
    _rewardsSource->CurrentCompactViewType.SetValue(CompactViewType::ComingSoon);
    RewardsSource.SetValue(DB::DataArray<Rewards>({_rewardsSource}));
    // Set but empty: the blank rail sources below are not registered, so claim, ownership and text
    // updates pass them by.
    _railSources.emplace();
    FreeRailSource.SetValue(DB::DataArray<Rail>({std::make_shared<Rail>()}));
    PremiumRailSource.SetValue(DB::DataArray<Rail>({std::make_shared<Rail>()}));
  }
  // 5.
  UpdateSeasonPassCompletionStateAndCurrentStatus();
}

// Both dates count as live: with a start of 1000 and an end of 2000, 999 is Upcoming, 1000 and
// 2000 are Live, and 2001 is Expired. Two zero dates mean no dates yet and are tested first, since
// they would otherwise read as long expired.
SeasonPassDataSource::Status SeasonPassDataSource::StatusAt(const SP::SeasonPassDataV2& pass) {
  if (!pass.Config || (pass.Config->StartDate == 0 && pass.Config->EndDate == 0)) return Status::ComingSoon;
  const auto now = pass.Now();
  if (now < pass.StartDate()) return Status::Upcoming;
  if (pass.EndDate() < now) return Status::Expired;
  return Status::Live;
}

void SeasonPassDataSource::UpdateSeasonPassCompletionStateAndCurrentStatus() {
  if (!_seasonPass) {
    SeasonPassCompletionState.SetValue(PassCompletionState::Upcoming);
  } else {
    const Status status = StatusAt(*_seasonPass);
    CurrentStatus.SetValue(status);
    const std::int32_t level = _seasonPass->Xp.CurrentLevel();
    // The order of the tests matters. Reaching the last level wins over the end date, so level 50
    // of 50 is Completed even after the season, while after the end level 3 gives Expired and
    // level 0 gives ExpiredNoLevels.
    PassCompletionState state = PassCompletionState::InProgress;
    // A season that has not begun is coming, not over.
    if (status == Status::ComingSoon || status == Status::Upcoming)
      state = PassCompletionState::Upcoming;
    else if (level >= _seasonPass->Xp.TotalLevels())
      state = PassCompletionState::Completed;
    else if (status == Status::Live)
      state = PassCompletionState::InProgress;
    else
      state = level < 1 ? PassCompletionState::ExpiredNoLevels : PassCompletionState::Expired;
    SeasonPassCompletionState.SetValue(state);
  }
  // CurrentStatus is not written above when there is no pass, so it is read only when there is
  // one.
  const Status shown = _seasonPass ? CurrentStatus.GetTypedValue() : Status::ComingSoon;
  // An ended season stays active if the player reached at least level 1; only one that ended
  // without a level is hidden along with those not yet begun.
  IsSeasonPassActive.SetValue(_seasonPass && shown != Status::Upcoming && shown != Status::ComingSoon &&
                              SeasonPassCompletionState.GetTypedValue() != PassCompletionState::ExpiredNoLevels);
  RefreshRewards();
}

// --- clock and language -------------------------------------------------------------------------

void SeasonPassDataSource::UpdateLanguage() {
  if (!_seasonPass) return;
  std::string language = CurrentLanguageCode();
  // The first call with a pass goes through, as no language is recorded yet. While there is no
  // pass the language is not recorded either, so a change made then is still noticed later.
  if (_previousLanguage && *_previousLanguage == language) return;
  _previousLanguage = std::move(language);
  UpdateRailText();
  UpdateDates();
}

void SeasonPassDataSource::UpdateTimeLeft() {
  if (!_seasonPass) return;
  const auto now = m_clock();
  // The minimum value marks "not refreshed yet" and must be tested first, as subtracting it from
  // the current time would overflow. The interval runs on the device's clock, while the crossing
  // tests below use the pass's clock.
  if (_lastTimeLeftRefresh != std::chrono::system_clock::time_point::min() &&
      now - _lastTimeLeftRefresh < TimeLeftRefreshInterval)
    return;
  const auto passNow = _seasonPass->Now();
  // The comparisons match StatusAt: the start counts as crossed on its exact second, the end only
  // one second after it.
  const bool crossedStart = m_lastPassTime < _seasonPass->StartDate() && passNow >= _seasonPass->StartDate();
  const bool crossedEnd = m_lastPassTime <= _seasonPass->EndDate() && passNow > _seasonPass->EndDate();
  // On the first refresh the last time is the minimum, which would make a live pass look as if it
  // had just started, so no crossing is reported then.
  if (m_lastPassTime != SP::SeasonPassDataV2::Time::min() && (crossedStart || crossedEnd))
    UpdateSeasonPassCompletionStateAndCurrentStatus();
  _lastTimeLeftRefresh = now;
  m_lastPassTime = passNow;
  if (auto text = GetTimeLeft())
    TimeLeft.SetValue(std::move(*text));
  else
    TimeLeft.SetNull();
}

std::optional<std::string> SeasonPassDataSource::GetTimeLeft() const {
  if (!_seasonPass) return std::nullopt;
  const std::string prefix = std::string(LocalizationPrefix) + "/";
  // From the back-end's time now, so the count goes down between two fetches.
  const auto now = _seasonPass->Now();
  // Uses StatusAt rather than the bound CurrentStatus, so the text does not depend on when that
  // value was last updated. Expired and ComingSoon share the same text.
  switch (StatusAt(*_seasonPass)) {
    case Status::Live:
      return GetTimePassed(_seasonPass->EndDate() - now, prefix + EndsIn);
    case Status::Upcoming:
      return GetTimePassed(_seasonPass->StartDate() - now, prefix + StartsIn);
    default:
      return Translation(prefix + NextSeasonPassSoon);
  }
}

std::optional<std::string> SeasonPassDataSource::GetTimePassed(std::chrono::duration<double> span,
                                                               const std::string& termPrefix) {
  const double seconds = span.count();
  const char* unit = "SECOND";
  // A span of zero or less, as in the very last second of a season, is shown as one second.
  double count = std::max(seconds, 1.0);
  // The unit changes only above one whole unit, and the count is rounded down. Exactly 86400
  // seconds gives 24 HOURS, 90000 seconds gives 1 DAY, 60 seconds gives 60 SECONDS and 90 seconds
  // gives 1 MINUTE.
  if (seconds / 86400.0 > 1.0) {
    unit = "DAY";
    count = seconds / 86400.0;
  } else if (seconds / 3600.0 > 1.0) {
    unit = "HOUR";
    count = seconds / 3600.0;
  } else if (seconds / 60.0 > 1.0) {
    unit = "MINUTE";
    count = seconds / 60.0;
  }
  const auto n = static_cast<std::int32_t>(std::floor(count));
  const std::string term = termPrefix + unit + (n == 1 ? "" : "S");
  auto text = Translation(term);
  if (!text) return std::nullopt;
  return Framework::FormatComposite(*text, n);
}

void SeasonPassDataSource::UpdateDates() {
  if (!_seasonPass) return;
  const std::string language = CurrentLanguageCode();
  const std::string start = SeasonPassDates::FormatDate(_seasonPass->StartDate(), language);
  const std::string end = SeasonPassDates::FormatDate(_seasonPass->EndDate(), language);
  if (auto text = Translation(StartsDate); text && !text->empty()) StartDate.SetValue(Framework::FormatComposite(*text, start));
  // Needs no translated term, so it is set even when the two texts around it are left as they
  // were.
  RawStartDateAndTime.SetValue(start + ", " + SeasonPassDates::FormatShortTime(_seasonPass->StartDate(), language));
  if (auto text = Translation(EndsDate); text && !text->empty()) EndDate.SetValue(Framework::FormatComposite(*text, end));
}

// --- rails and slots ----------------------------------------------------------------------------

void SeasonPassDataSource::UpdateRailText() {
  if (!_railSources) return;
  // Walks the bound values rather than a list of sources; the first element is the rail's source
  // and may be null.
  for (const auto& [rail, value] : *_railSources)
    if (Rail* source = value->GetTypedValue()[0]) source->UpdateRailTypeTitleTanslation();
}

void SeasonPassDataSource::UpdateAllClaimAndLockStates(std::optional<std::int32_t> currentLevel) {
  if (!_railSources) return;
  for (const auto& [rail, value] : *_railSources)
    if (Rail* source = value->GetTypedValue()[0]) source->UpdateSlotRewardsClaimAndLockStates(currentLevel);
}

SeasonPassDataSource::Rail* SeasonPassDataSource::GetRailSource(RailType railType) const {
  return _seasonPass ? GetRailSource(_seasonPass->GetRail(railType).get()) : nullptr;
}

// The rail lookups end here. A rail is matched by address, so an object with the same id from
// another pass gives null, as does a null rail.
SeasonPassDataSource::Rail* SeasonPassDataSource::GetRailSource(const SP::SeasonPassRailV2* rail) const {
  if (!_seasonPass || !rail || !_railSources) return nullptr;
  auto found = _railSources->find(rail);
  return found == _railSources->end() ? nullptr : found->second->GetTypedValue()[0];
}

// Chooses the rail by the same rule as SeasonPassRailV2::Type, a rail id containing "Premium". An
// id of "SummerPremium" with level 12 leads to entry 12 of the premium rail.
SeasonPassDataSource::SlotReward* SeasonPassDataSource::GetSlotRewardSource(
    const SP::SeasonPassSlotRewardV2::SlotRewardId& slotRewardId) const {
  return GetSlotRewardSource(slotRewardId.IsPremium() ? RailType::Premium : RailType::Free, slotRewardId.Level);
}

SeasonPassDataSource::SlotReward* SeasonPassDataSource::GetSlotRewardSource(RailType railType, std::int32_t level) const {
  Rail* source = GetRailSource(railType);
  return source ? source->Entry(level) : nullptr;
}

SeasonPassDataSource::SlotReward* SeasonPassDataSource::GetSlotRewardSource(const SP::SeasonPassRailV2* rail,
                                                                            std::int32_t level) const {
  Rail* source = GetRailSource(rail);
  return source ? source->Entry(level) : nullptr;
}

SeasonPassDataSource::Rewards* SeasonPassDataSource::GetRewardsSource() const { return _rewardsSource.get(); }
SeasonPassDataSource::Xp* SeasonPassDataSource::GetXpSource() const { return _xpSource.get(); }

void SeasonPassDataSource::RefreshRewards() {
  if (_rewardsSource) _rewardsSource->UpdateRewards();
}

void SeasonPassDataSource::RefreshExperience() {
  if (_xpSource) _xpSource->UpdateXp(std::nullopt, false);
}

// --- events -------------------------------------------------------------------------------------

void SeasonPassDataSource::OnStatusChanged(Framework::Systems::SystemStatus) {
  if (_seasonPass) UpdateAllClaimAndLockStates(_seasonPass->CurrentLevel());
}

void SeasonPassDataSource::OnSeasonPassStatusChanged(Status) {
  // The status passed in is ignored; it is worked out again from the pass's dates and clock.
  UpdateSeasonPassCompletionStateAndCurrentStatus();
  UpdateDates();
  UpdateRailText();
}

void SeasonPassDataSource::OnGetCurrentSeasonPass(bool success,
                                                  const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) {
  if (!success) {
    Initialise(nullptr);
    return;
  }
  // The same object means the pass was updated in place, so the existing sources are refreshed and
  // what the screens are bound to survives. Another object needs a rebuild, because the rail map
  // holds addresses from the old one.
  if (seasonPass != _seasonPass) {
    Initialise(seasonPass);
    return;
  }
  RefreshExperience();
  if (_seasonPass) UpdateAllClaimAndLockStates(_seasonPass->CurrentLevel());
  RefreshRewards();
}

void SeasonPassDataSource::OnXpEarned(bool success, std::int64_t, const std::optional<SP::SeasonPassXpEarnedResponse>&) {
  // The amount and totals passed in are not used; the experience source reads the pass again. Slot
  // states are left to OnLevelUnlocked.
  if (success) RefreshExperience();
}

void SeasonPassDataSource::OnLevelUnlocked(bool, const SP::SeasonPassLevelUnlockedResponse& response) {
  UpdateSeasonPassCompletionStateAndCurrentStatus();
  // Slots take the level from the event, whereas the completion state above reads it from the
  // pass. The summary is refreshed again afterwards, once the slots have changed.
  UpdateAllClaimAndLockStates(response.CurrentLevel);
  RefreshRewards();
}

void SeasonPassDataSource::OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool,
                                            const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>&) {
  if (!_railSources || !_seasonPass) return;
  // Failed or not, the slot shows what the model now says of it.
  for (const auto& [railId, levels] : payload.ClaimRewards) {
    // An unknown rail id gives a null rail, which GetRailSource turns into a null source, so that
    // claim is skipped.
    auto rail = _seasonPass->GetRail(railId);
    Rail* source = GetRailSource(rail.get());
    if (!source) continue;
    // Touches only the levels named in the claim, and among them only slots that hold a reward.
    for (std::int32_t level : levels)
      if (SlotReward* entry = source->Entry(level); entry && entry->HasReward.GetTypedValue())
        entry->UpdateSlotRewardClaimAndLockState(_seasonPass->CurrentLevel());
  }
  if (success) RefreshRewards();
}

void SeasonPassDataSource::OnRailOwnershipUpdated(const std::vector<std::shared_ptr<SP::SeasonPassRailV2>>& rails) {
  if (!_railSources) return;
  bool updated = false;
  for (const auto& rail : rails) {
    // Rails that are not displayed or belong to another pass have no source and are skipped. The
    // summary is refreshed once after the loop, and only if a rail matched.
    if (Rail* source = GetRailSource(rail.get())) {
      source->UpdateRailOwnershipAndCost();
      updated = true;
    }
  }
  if (updated) RefreshRewards();
}

void SeasonPassDataSource::OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView>) {
  // Signing out shows the empty state but leaves IsSeasonPassReady true. Both listeners stay
  // registered, so the next successful fetch fills the mirror again.
  if (state == Auth::AuthenticationState::UnAuthenticated) Initialise(nullptr);
}

}  // namespace Quillarc::DataSources::SeasonPass
