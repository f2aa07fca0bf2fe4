/*
 * Plays a player's dealings with the season pass and prints them, reading the live UI objects and
 * checking them against the pass's data. Frame, Hub and HubCard report toasts and card states as
 * they change. FirstLook walks a short visit before racing and Screen the full visit, each as a
 * state machine polled with the current time, whose waits on the UI are mostly bounded by a
 * patience limit. The first look leaves the experience it saw in m_firstLookXp, from which Screen
 * judges where the bar should start on reopening. Close is the way out of Screen's steps, for
 * failures and for the normal end.
 */
#include "narrators/SeasonPassNarrator.hpp"

#include <algorithm>

#include "game/ui/results/SeasonPassToastUI.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRewardsSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassXpSource.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardCompactUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardController.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOnboardingScreen.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOpenScreenUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassProfileButton.hpp"
#include "quillarc/seasonpass/ui/SeasonPassTemplates.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassCelebrationUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardClaimUI.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"

namespace Aerorig {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
using Quillarc::UI::SeasonPass::SeasonPassLevelNotchUI;
using Quillarc::UI::SeasonPass::SeasonPassScreenUI;
using Quillarc::UI::SeasonPass::SeasonPassCelebrationUI;
using Quillarc::UI::SeasonPass::SeasonPassRewardDisplayUI;
using Quillarc::UI::SeasonPass::SeasonPassSlotRewardClaimUI;

namespace {

// A player gives up on a season pass screen that shows nothing after this long.
constexpr double kPatience = 10.0;
// Seconds the Closing step holds before the visit counts as done.
constexpr double kSettle = 0.25;
// Seconds the player looks at the filled track before pressing the info button.
constexpr double kLook = 0.5;

// Null unless the display is active and not marked for destruction. One on its way out thus counts
// as closed, which WatchDisplay relies on to move on.
SeasonPassRewardDisplayUI* OpenDisplay() {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  bool active = false;
  auto* display = screens ? screens->GetScreen<SeasonPassRewardDisplayUI>(Quillarc::ScreenType::SeasonPassRewardDisplay, active) : nullptr;
  return active && display && !display->gameObject().IsDestroyPending() ? display : nullptr;
}

// The same test as for the reward display; WatchCelebration takes null, once the summary has been
// seen, as the sign that it closed.
SeasonPassCelebrationUI* OpenCelebration() {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  bool active = false;
  auto* celebration = screens ? screens->GetScreen<SeasonPassCelebrationUI>(Quillarc::ScreenType::SeasonPassCelebration, active) : nullptr;
  return active && celebration && !celebration->gameObject().IsDestroyPending() ? celebration : nullptr;
}

// Null without a screen manager or while the screen is not active. The steps look the screen up
// anew on each call, so no pointer to it is held across frames.
SeasonPassScreenUI* OpenScreen() {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  bool active = false;
  auto* screen = screens ? screens->GetScreen<SeasonPassScreenUI>(Quillarc::ScreenType::SeasonPassScreen, active) : nullptr;
  return active ? screen : nullptr;
}

// First direct child of that name which is not about to be destroyed; grandchildren are not
// searched. Skipping the dying ones matters when a list is rebuilt, as old and new children can
// carry the same name in one frame.
Platform::GameObject* Live(Platform::Transform& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Platform::GameObject& child = parent.GetChild(i).gameObject();
    // A list's children are their template's clones.
    const std::string& own = child.GetName();
    if (!child.IsDestroyPending() && (own == name || own == std::string(name) + "(Clone)")) return &child;
  }
  return nullptr;
}

// The text a child shows, found by its path of names below `from`.
std::string Shown(Platform::GameObject* from, std::initializer_list<std::string_view> path) {
  // Once one name of the path is missing, `from` stays null for the rest, and the result is the
  // same empty string as for a child without a text.
  for (std::string_view name : path) from = from ? Live(from->transform(), name) : nullptr;
  const auto* text = from ? from->GetComponent<Platform::UI::Text>() : nullptr;
  return text ? text->text() : std::string();
}

// '"Free" rail: 30 slots, 30 rewards, marked as the pass says', from the slots the track
// shows; the marks are checked against the pass rather than counted, since the season's
// totals grow from one start of the road to the next.
std::string RailLine(Platform::GameObject& content, std::string_view listName, const SP::SeasonPassDataV2& pass,
                     SP::SeasonPassRailV2::RailType type) {
  // Walks Track, Viewport, Content, the named list, Rail and Slots one level at a time; a missing
  // link leaves the rest null and ends in "not shown".
  Platform::GameObject* list = Live(content.transform(), "Track");
  for (std::string_view name : {"Viewport", "Content"}) list = list ? Live(list->transform(), name) : nullptr;
  list = list ? Live(list->transform(), listName) : nullptr;
  Platform::GameObject* rail = list ? Live(list->transform(), "Rail") : nullptr;
  Platform::GameObject* slots = rail ? Live(rail->transform(), "Slots") : nullptr;
  const auto model = pass.GetRail(type);
  if (!slots || !model) return std::string(listName) + ": not shown";
  int count = 0, rewards = 0, wrong = 0;
  for (int i = 0; i < slots->transform().childCount(); ++i) {
    Platform::GameObject& slot = slots->transform().GetChild(i).gameObject();
    if (slot.IsDestroyPending()) continue;
    ++count;
    // The count was raised just before, so slots are numbered from 1: the first living child is
    // compared with the pass's slot 1. Children about to be destroyed do not shift the numbers.
    const SP::SeasonPassSlotRewardV2* modelSlot = model->GetSlot(count);
    Platform::GameObject* reward = Live(slot.transform(), "Reward");
    const bool shown = reward && reward->activeSelf();
    // A reward shown where the pass has none, or missing where it has one, counts as wrong once;
    // its marks are not looked at, since the next line skips the slot.
    if (shown != (modelSlot != nullptr)) ++wrong;
    if (!shown || !modelSlot) continue;
    ++rewards;
    auto on = [&](std::string_view name) {
      Platform::GameObject* mark = Live(reward->transform(), name);
      return mark && mark->activeSelf();
    };
    // The lock follows from the slot's level and the pass's current level alone; whether the rail
    // is owned plays no part here.
    const bool locked = !SP::SeasonPassDataV2::IsRewardUnlocked(modelSlot->Level, pass.CurrentLevel());
    // One reward adds at most one to the wrong ones, however many of its three marks differ.
    if (on("Claimable") != modelSlot->CanClaim || on("Locked") != locked || on("Claimed") != modelSlot->IsClaimed) ++wrong;
  }
  std::string line = "\"" + Shown(rail, {"Title"}) + "\" rail";
  // The price is named only when the rail shows one and its Owned mark is off; the text "-.--"
  // counts as no price.
  if (const std::string cost = Shown(rail, {"Cost"}); !cost.empty() && cost != "-.--" && !Live(rail->transform(), "Owned")->activeSelf())
    line += " at " + cost + " " + Shown(rail, {"Currency"});
  line += ": " + std::to_string(count) + " slots, " + std::to_string(rewards) + " rewards, " +
          (wrong == 0 ? std::string("each marked as the pass says") : std::to_string(wrong) + " marked otherwise than the pass");
  return line;
}

// Whether a card's level and experience texts are the pass's.
std::string LevelCheck(const std::string& level, const std::string& xp, const SP::SeasonPassDataV2& pass) {
  const std::int32_t current = pass.CurrentLevel();
  // Both numbers of the experience text are relative to the current level: with 1200 XP in all,
  // level 3 reached at 1000 and level 4 at 1500, the expected text is "200/500 XP".
  const std::int64_t reached = pass.GetTotalXpForLevel(current);
  const std::string expected = "Level " + std::to_string(current);
  const std::string expectedXp =
      std::to_string(pass.CurrentXP() - reached) + "/" + std::to_string(pass.GetTotalXpForLevel(current + 1) - reached) + " XP";
  if (level == expected && xp == expectedXp) return "the level and experience of the pass";
  return "\"" + level + "\", \"" + xp + "\" against " + expected + ", " + expectedXp;
}

}  // namespace

// What the road prints depends only on this race: the season's totals grow from one start of
// the road to the next, and the same seed must print the same road.
void SeasonPassNarrator::Frame(Platform::GameObject* toastObject) {
  // Called before the early return below, because animations go on playing in frames where no new
  // toast has started.
  ToastAnimations(toastObject);
  auto* toast = toastObject ? toastObject->GetComponent<SKV::UI::SeasonPassToastUI>() : nullptr;
  // One line for each change of the start count, however many frames the toast stays up.
  if (!toast || toast->ToastsStarted() == m_toasts) return;
  m_toasts = toast->ToastsStarted();
  const auto& segments = toast->Segments();
  std::int32_t reached = 0;
  bool full = false;
  for (const auto& segment : segments) {
    // Counts the segments that end on a new level: three segments of which the first two reach one
    // give "3 segments, 2 levels reached".
    reached += segment.reachesLevel ? 1 : 0;
    full = full || segment.full;
  }
  std::string line = "season pass toast: +" + std::to_string(toast->EarnedXp()) + " XP, x" +
                     SKV::UI::SeasonPassToastUI::MultiplierText(toast->Multiplier()) + ", the bar fills in " +
                     std::to_string(segments.size()) + (segments.size() == 1 ? " segment" : " segments");
  if (reached > 0) line += ", " + std::to_string(reached) + (reached == 1 ? " level" : " levels") + " reached";
  if (full) line += ", the season is complete";
  m_say(line);
}

// Each level the toast reaches plays its level-up, which the player hears.
void SeasonPassNarrator::ToastAnimations(Platform::GameObject* toastObject) {
  auto* toast = toastObject ? toastObject->GetComponent<SKV::UI::SeasonPassToastUI>() : nullptr;
  if (!toast) return;
  const auto& played = toast->AnimationsPlayed();
  const auto& sounds = toast->SoundsPlayed();
  const std::string levelUpSound = toast->_sfxLevelUp ? toast->_sfxLevelUp->name() : std::string();
  // The toast's list of played animations is read on from where the last call stopped, so each
  // entry is handled once.
  for (; m_toastAnimations < played.size(); ++m_toastAnimations) {
    if (played[m_toastAnimations] != SKV::UI::SeasonPassToastUI::LevelUpAnimationName) continue;
    ++m_levelUps;
    // The level-up sound starts with its animation, one play each.
    const auto heard = std::count(sounds.begin(), sounds.end(), levelUpSound);
    // The sound is compared by its total number of plays: the second level-up needs at least two
    // in the list, so one play cannot serve for both. A toast with no sound set gives an empty
    // name and reads as "without its sound".
    m_say(std::string("season pass toast: a level is reached, \"") + SKV::UI::SeasonPassToastUI::LevelUpAnimationName +
          "\" plays " + (!levelUpSound.empty() && heard >= m_levelUps ? "with the level-up sound" : "without its sound"));
  }
}

// Builds the whole line on each call and prints it only when it differs from the last one, so a
// new status, a changed price or a premium rail that becomes owned is told without tracking each
// of them.
void SeasonPassNarrator::Hub() {
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  if (!pass) return;
  std::string card = "season pass card: " + pass->Id() + ", " + Platform::EnumName(pass->CurrentStatus()) + ", " +
                     std::to_string(pass->TotalLevels()) + " levels of " +
                     std::to_string(pass->GetXpRequirementForLevel(1)) + " XP and more";
  if (const auto premium = pass->GetRail(SP::SeasonPassRailV2::RailType::Premium)) {
    std::string currency;
    std::int64_t price = 0;
    // Fills currency and price by reference; a currency still empty afterwards is told as not
    // priced.
    premium->GetCost(currency, price);
    if (premium->IsOwned)
      card += ", premium owned";
    else
      card += currency.empty() ? ", premium not priced" : ", premium " + std::to_string(price) + " " + currency;
  }
  if (card == m_card) return;
  m_card = card;
  m_say(card);
}

// The first call only places the card and returns, which leaves it until the next call to set
// itself up. Later calls compare the card's line and the breadcrumb with what was told last and
// print only the differences.
void SeasonPassNarrator::HubCard() {
  if (!m_hubCard) {
    // The hub menu carries the card; the game's hub is placed once, as its scene would.
    m_hubCard = Platform::Object::Instantiate(Quillarc::UI::SeasonPass::SeasonPassHubCardTemplate());
    return;
  }
  auto* controller = m_hubCard->GetComponent<Quillarc::UI::SeasonPass::SeasonPassCardController>();
  if (!controller) return;
  Platform::GameObject* full = Live(m_hubCard->transform(), "FullCard");
  const bool fullShown = full && full->activeSelf();
  // The full card goes first; the compact one is looked at only while the full one is missing or
  // inactive.
  Platform::GameObject* card = fullShown ? full : Live(m_hubCard->transform(), "CompactCard");
  if (card && card->activeSelf()) {
    std::string state;
    // Should several of these be active, the last in this order names the state; with none active
    // it stays empty.
    for (const char* name : {"Live", "Upcoming", "Expired", "ComingSoon", "Completed"})
      if (Platform::GameObject* o = Live(card->transform(), name); o && o->activeSelf()) state = name;
    auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
    auto pass = system ? system->CurrentSeasonPass() : nullptr;
    if (!pass) return;
    std::string line = std::string("season pass hub card: ") + (fullShown ? "full" : "compact") + ", \"" +
                       Shown(card, {"Title"}) + "\", " + state + ", " + LevelCheck(Shown(card, {"Level"}), Shown(card, {"Xp"}), *pass);
    if (auto* compact = card->GetComponentInChildren<Quillarc::UI::SeasonPass::SeasonPassCardCompactUI>()) {
      auto* source = Quillarc::DataSources::SeasonPass::SeasonPassDataSource::Instance();
      auto* rewards = source ? source->GetRewardsSource() : nullptr;
      Platform::GameObject* variant = compact->CurrentVariant();
      // The variant's Name text must equal the enum name of the view type the rewards source
      // holds. A missing source or variant counts as not picked.
      const bool picked = rewards && variant && Shown(variant, {"Name"}) == Platform::EnumName(rewards->CurrentCompactViewType.GetTypedValue());
      line += picked ? ", in the variant the reward summary picks" : ", not in the reward summary's variant";
    }
    if (line != m_hubCardLine) {
      m_hubCardLine = line;
      m_say(line);
    }
  }
  if (auto* button = Platform::Object::FindFirstObjectOfType<Quillarc::UI::SeasonPass::ScreenProfileButton>()) {
    const int shown = button->BreadcrumbShown() ? 1 : 0;
    if (shown != m_breadcrumb) {
      m_breadcrumb = shown;
      m_say(shown ? "profile button: the breadcrumb shows a season pass reward to claim" : "profile button: no breadcrumb");
    }
  }
}

// Total experience the bar stands for, put together from the level and the experience within it
// that the data source holds: level 3, reached at 1000, with 200 in it gives 1200. While triggers
// play this can differ from the pass's own total, and that difference is what Screen reports on.
// Empty when there is no source to read.
std::optional<std::int64_t> SeasonPassNarrator::BarXp(const SP::SeasonPassDataV2& pass) {
  auto* source = Quillarc::DataSources::SeasonPass::SeasonPassDataSource::Instance();
  auto* xp = source ? source->GetXpSource() : nullptr;
  if (!xp) return std::nullopt;
  return pass.GetTotalXpForLevel(xp->CurrentLevel.GetTypedValue()) + xp->CurrentLevelXp.GetTypedValue();
}

void SeasonPassNarrator::OpenFromHub() {
  // The hub's season pass entry, as the hub menu carries it.
  if (!m_entry) m_entry = &Platform::GameObject::Create("HubSeasonPassEntry");
  // The component is added on the first opening and reused later, so opening the screen again does
  // not add a second one.
  auto* entry = m_entry->GetComponent<Quillarc::UI::SeasonPass::SeasonPassOpenScreenUI>();
  if (!entry) entry = &m_entry->AddComponent<Quillarc::UI::SeasonPass::SeasonPassOpenScreenUI>();
  entry->OpenSeasonPassScreen();
}

// Returns true once the look is over and false while it needs more frames. The way is Waiting,
// Profile, Waiting again, Open, Done; without a profile button in the hub, Waiting leads straight
// to Open.
bool SeasonPassNarrator::FirstLook(double now) {
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  const auto pass = system ? system->CurrentSeasonPass() : nullptr;
  switch (m_look) {
    case Look::Waiting:
      // Without a pass (offline, or none running) there is nothing to look at.
      if (!pass) {
        // Zero stands for a wait not yet begun. The patience runs from the first call that finds
        // no pass: begun at 3 seconds, the look ends once the clock is past 13, with nothing
        // opened.
        if (m_lookSince == 0.0) m_lookSince = now;
        if (now - m_lookSince > kPatience) m_look = Look::Done;
        return m_look == Look::Done;
      }
      // The hub's profile button comes first: it opens the player's profile.
      if (auto* button = m_profileSeen ? nullptr
                                       : Platform::Object::FindFirstObjectOfType<Quillarc::UI::SeasonPass::ScreenProfileButton>()) {
        // Remembered before the tap, so that Waiting, entered again after the profile, goes on to
        // the season pass instead of tapping the button a second time.
        m_profileSeen = true;
        m_say("-- before racing, the player taps the profile button in the hub");
        button->OnClick();
        m_look = Look::Profile;
        m_lookSince = now;
        return false;
      }
      m_say("-- before racing, the player looks at the season pass");
      OpenFromHub();
      m_look = Look::Open;
      m_lookSince = now;
      return false;
    case Look::Profile: {
      Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
      Quillarc::SDKScreen* top = screens ? screens->PeekScreen() : nullptr;
      Platform::GameObject* screen = top ? &top->gameObject() : nullptr;
      const std::string name = Shown(screen, {"Player", "PlayerCard", "Name"});
      // The player's card is made over the frames after the screen opens.
      if (name.empty() && now - m_lookSince <= kPatience) return false;
      // Reached with a name on the card or with the patience used up. In the second case the type
      // of the top screen tells a profile that did not open from one whose card stayed empty.
      if (!top || top->Type() != Quillarc::ScreenType::ProfileScreen) {
        m_say("profile: the profile screen did not open");
      } else {
        // The tag's number is the back-end's pick: the road names the name before it.
        const std::string email = Shown(screen, {"Player", "PlayerCard", "Email"});
        // Cuts at the last '#': "pilot#7#1234" becomes "pilot#7". With no '#' the position is
        // npos, and substr then keeps the whole name.
        const std::size_t hash = name.rfind('#');
        m_say("profile screen: " + (name.empty() ? std::string("no name") : name.substr(0, hash)) +
              (hash == std::string::npos ? ", no tag number" : ", with its tag number") + ", " +
              (email.empty() ? std::string("no e-mail address") : email) + ", " +
              (Shown(screen, {"Player", "PlayerCard", "AccountAgeUnit"}).empty() ? "no account age" : "its account's age"));
        m_say("-- the player closes the profile");
        if (Platform::GameObject* close = Live(screen->transform(), "Close"))
          if (auto* button = close->GetComponent<Platform::UI::Button>()) button->onClick().Invoke();
      }
      // Taken whether or not the profile opened; the season pass comes next either way.
      m_look = Look::Waiting;
      return false;
    }
    case Look::Open: {
      SeasonPassScreenUI* screen = OpenScreen();
      // Queued triggers (the experience of earlier races) have their moment first.
      const bool ready = screen && pass && screen->IsInitialised() && !screen->IsAnimating() && now - m_lookSince > 1.5;
      // Even a screen that is ready at once is left alone until 1.5 seconds have passed. One still
      // not ready after the patience is told as such and the look ends.
      if (!ready) {
        if (now - m_lookSince <= kPatience) return false;
        m_say("season pass screen: the track never filled");
      } else {
        Platform::GameObject* content = Live(screen->transform(), "Content");
        Platform::GameObject* xp = content ? Live(content->transform(), "XpBlock") : nullptr;
        Platform::GameObject* bar = xp ? Live(xp->transform(), "Xp") : nullptr;
        bar = bar ? Live(bar->transform(), "XpBar") : nullptr;
        const std::string levelXp = Shown(bar, {"LevelXp"}) + "/" + Shown(bar, {"Required"}) + " XP";
        m_say("season pass screen, first look: the bar shows " + LevelCheck(Shown(bar, {"Level"}), levelXp, *pass));
        // Kept for Screen, where it marks the visit as a second one and gives the experience the
        // bar should start from. It stays unset when the track never filled, and Screen then skips
        // its comparison.
        m_firstLookXp = pass->CurrentXP();
      }
      m_say("-- the player closes the season pass");
      if (screen) screen->HideSeasonPassScreen();
      m_look = Look::Done;
      return true;
    }
    case Look::Done:
      return true;
  }
  return true;
}

// Raises the remembered experience to what the storage has as last seen, and the maximum keeps it
// from falling. With 1200 from the first look and 1350 stored, Screen counts only what lies above
// 1350 as new. Without a first look nothing changes.
void SeasonPassNarrator::SeenElsewhere() {
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  const SP::SeasonPassStorage* storage = system ? system->Storage() : nullptr;
  if (m_firstLookXp && storage && storage->LastSeenXp())
    m_firstLookXp = std::max<std::int64_t>(*m_firstLookXp, *storage->LastSeenXp());
}

// Moves at most one step per call: Waiting, Opening, Looking, Introduction, Claiming, Showing,
// Celebrating, Closing, Done. A step that fails goes to Closing through Close and skips those
// between.
void SeasonPassNarrator::Screen(double now) {
  // Kept for Close, which takes no time of its own but has to restart m_since.
  m_now = now;
  switch (m_step) {
    case Step::Waiting: {
      auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
      // Stays in Waiting while there is no pass, with nothing opened or printed.
      if (!system || !system->CurrentSeasonPass()) return;
      m_say(m_firstLookXp ? "-- the player opens the season pass again" : "-- the player opens the season pass");
      OpenFromHub();
      m_step = Step::Opening;
      m_since = now;
      return;
    }
    case Step::Opening: {
      SeasonPassScreenUI* screen = OpenScreen();
      auto openSystem = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
      auto openPass = openSystem ? openSystem->CurrentSeasonPass() : nullptr;
      // Opened again after a first look, the screen starts from what the player saw then and
      // its queued triggers play the new experience in, while the game's clock stands still.
      if (m_firstLookXp && screen && openPass && screen->IsInitialised()) {
        // Where the bar stands as the triggers start is where the player left it.
        if (!m_sawTriggers && screen->IsAnimating()) m_reopenedAt = BarXp(*openPass);
        // Updated after the bar was read above, so the starting point is taken in the first
        // animating frame alone and not overwritten while the bar fills.
        m_sawTriggers = m_sawTriggers || screen->IsAnimating();
        // New experience but no animation so far: the screen can be initialised before its
        // triggers start and would pass for ready below. Waiting ends with the patience, and the
        // line then says the triggers never played.
        if (openPass->CurrentXP() > *m_firstLookXp && !m_sawTriggers && now - m_since < kPatience) return;
      }
      // Waits for the animations to end as well, so that the bar's end position is read at rest.
      const bool ready = screen && screen->IsInitialised() && !screen->IsAnimating();
      if (!ready) {
        if (now - m_since > kPatience) Close("season pass screen: the track never filled");
        return;
      }
      if (m_firstLookXp && openPass) {
        // With nothing to play the bar starts where it rests.
        if (!m_reopenedAt) m_reopenedAt = BarXp(*openPass);
        const std::int32_t level = openPass->CurrentLevel();
        // The bar is expected to start no further back than the level before the current one. At
        // level 5, with level 4 reached at 1500, a player who last saw 1200 XP gets it from 1500,
        // and one who last saw 1700 from 1700. The inner maximum keeps level 0 from asking for
        // level -1.
        const std::int64_t expectedStart = std::max(openPass->GetTotalXpForLevel(std::max(level - 1, 0)), *m_firstLookXp);
        const std::int64_t gained = openPass->CurrentXP() - *m_firstLookXp;
        std::string line = "season pass screen, opened again: ";
        // A starting point that could not be read compares unequal to the number and is printed as
        // -1.
        line += m_reopenedAt == expectedStart ? "the bar starts from what the player saw last"
                                              : "the bar starts at " + std::to_string(m_reopenedAt.value_or(-1)) + " XP";
        if (gained <= 0)
          line += ", nothing new to play";
        else if (m_sawTriggers)
          line += ", the queued triggers play the new " + std::to_string(gained) + " XP in";
        else
          line += ", the queued triggers never played the new " + std::to_string(gained) + " XP";
        // BarXp is read afresh here, after the animations, whereas m_reopenedAt holds where the
        // bar stood before them.
        line += BarXp(*openPass) == openPass->CurrentXP() ? ", and it ends on the pass's experience"
                                                          : ", and it ends short of the pass's experience";
        m_say(line);
      }
      Platform::GameObject* content = Live(screen->transform(), "Content");
      if (!content || !content->activeSelf()) return;
      Platform::GameObject* xp = Live(content->transform(), "XpBlock");
      Platform::GameObject* bar = xp ? Live(xp->transform(), "Xp") : nullptr;
      bar = bar ? Live(bar->transform(), "XpBar") : nullptr;
      auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
      auto pass = system ? system->CurrentSeasonPass() : nullptr;
      if (!pass) return;
      // Stays -1 when no notch is in the Current state, and is then printed as it is.
      std::int32_t current = -1;
      for (const auto& notch : screen->LevelNotches())
        if (notch && notch->CurrentState() == SeasonPassLevelNotchUI::AnimationState::Current) current = notch->LevelIdOrMinusOne();
      const std::string levelXp = Shown(bar, {"LevelXp"}) + "/" + Shown(bar, {"Required"}) + " XP";
      m_say("season pass screen: " + Shown(content, {"Header", "TimeLeft"}) + "; " + Shown(content, {"Header", "StartDate"}) +
            ", " + Shown(content, {"Header", "EndDate"}) + "; the bar shows " + LevelCheck(Shown(bar, {"Level"}), levelXp, *pass) +
            "; " + std::to_string(screen->LevelNotches().size()) + " level notches, " +
            (current == pass->CurrentLevel() ? "the current one at the pass's level" : "the current one " + std::to_string(current)));
      auto* source = Quillarc::DataSources::SeasonPass::SeasonPassDataSource::Instance();
      auto* rewards = source ? source->GetRewardsSource() : nullptr;
      // Two nested objects both carry the name Summary, so the path has it twice.
      const std::string showcase = Shown(content, {"Showcase", "Summary", "Summary", "Showcase"});
      // The showcase text must name the level the source gives, and that level must lie beyond the
      // current one: at level 12 of 30, level 20 passes and 10 does not. On the last level one is
      // subtracted, so at 30 of 30 a showcase of level 30 still passes.
      const bool nextTenth = rewards && showcase == "Level " + std::to_string(rewards->GetCurrentShowcaseLevel()) &&
                             rewards->GetCurrentShowcaseLevel() > pass->CurrentLevel() - (pass->CurrentLevel() >= pass->TotalLevels() ? 1 : 0);
      m_say("season pass screen: " + RailLine(*content, "FreeRail", *pass, SP::SeasonPassRailV2::RailType::Free) + "; " +
            RailLine(*content, "PremiumRail", *pass, SP::SeasonPassRailV2::RailType::Premium) + "; " +
            (nextTenth ? std::string("the showcase points at the next tenth level") : "the showcase shows \"" + showcase + "\""));
      m_step = Step::Looking;
      m_since = now;
      return;
    }
    case Step::Looking: {
      // The player looks at the track a moment before opening the introduction.
      if (now - m_since < kLook) return;
      SeasonPassScreenUI* screen = OpenScreen();
      Platform::GameObject* content = screen ? Live(screen->transform(), "Content") : nullptr;
      Platform::GameObject* header = content ? Live(content->transform(), "Header") : nullptr;
      Platform::GameObject* info = header ? Live(header->transform(), "Info") : nullptr;
      auto* button = info ? info->GetComponent<Platform::UI::Button>() : nullptr;
      // A missing button is not told here: the introduction then stays closed, and
      // WatchIntroduction ends the visit with its own line.
      if (button) button->Press();
      // An empty title tells WatchIntroduction that the page has not been turned yet.
      m_introTitle.clear();
      m_step = Step::Introduction;
      m_since = now;
      return;
    }
    case Step::Introduction:
      WatchIntroduction(now);
      return;
    case Step::Claiming:
      WatchClaim(now);
      return;
    case Step::Showing:
      WatchDisplay(now);
      return;
    case Step::Celebrating:
      WatchCelebration(now);
      return;
    case Step::Closing:
      // A moment for what the hub shows next to open before the player thinks of quitting.
      if (now - m_since > kSettle) m_step = Step::Done;
      return;
    case Step::Done:
      return;
  }
}

void SeasonPassNarrator::WatchIntroduction(double now) {
  SeasonPassScreenUI* screen = OpenScreen();
  Platform::GameObject* panel = screen ? Live(screen->transform(), "Onboarding") : nullptr;
  auto* intro = panel ? panel->GetComponent<Quillarc::UI::SeasonPass::SeasonPassOnboardingScreen>() : nullptr;
  Platform::UI::ScrollSnap* pages = intro ? intro->_simpleScroll.Get() : nullptr;
  // There is no patience for the panel itself: if it is not open by the first call after the
  // press, the visit ends.
  if (!panel || !panel->activeSelf() || !pages) {
    Close("season pass screen: the introduction did not open");
    return;
  }
  // The carousel lays its pages out the frame after the introduction switches it on.
  const std::string title = Shown(panel, {"Title"});
  const bool laidOut = pages->enabled() && pages->panelCount() > 1;
  // Entered while no title is kept: it stores the first page's title and turns the page, and later
  // calls compare with that title.
  if (laidOut && m_introTitle.empty()) {
    m_introTitle = title;
    pages->GoToNextPanel();
    return;
  }
  // Either sign is enough for a turned page: another title, or panel index 1 selected, which
  // covers two pages titled alike.
  if (!laidOut || (title == m_introTitle && pages->selectedPanel() != 1)) {
    if (now - m_since > kPatience) Close("season pass screen: the introduction's pages never turned");
    return;
  }
  m_say("season pass introduction: \"" + m_introTitle + "\", then \"" + title + "\" on page " +
        std::to_string(pages->selectedPanel() + 1) + " of " + std::to_string(pages->panelCount()));
  if (Platform::GameObject* close = Live(panel->transform(), "Close"))
    if (auto* button = close->GetComponent<Platform::UI::Button>()) button->Press();
  // False when no slot fits or the screen or pass is gone; the visit then ends without a reward
  // display or a summary.
  if (!TapReward()) {
    Close("season pass screen: no reward to claim or preview");
    return;
  }
  m_step = Step::Claiming;
  m_since = now;
}

// Presses one slot's button, either to claim or, with nothing to claim, to preview a locked
// reward. The slot is remembered by rail id and level instead of by pointer, so WatchClaim can
// look it up in the pass as it stands after the claim.
bool SeasonPassNarrator::TapReward() {
  SeasonPassScreenUI* screen = OpenScreen();
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  const auto pass = system ? system->CurrentSeasonPass() : nullptr;
  if (!screen || !pass) return false;
  const auto claimable = pass->GetClaimableRewards();
  // Rewards on a rail the player does not own do not count: if the only claimable ones are on an
  // unowned premium rail, the preview is taken.
  const bool claim = std::any_of(claimable.begin(), claimable.end(), [&](const auto& slot) {
    const auto rail = slot ? pass->GetRail(slot->RailID) : nullptr;
    return rail && rail->IsOwned;
  });
  // Nothing to claim: the next level still locked, brought into the track's window first.
  if (!claim && pass->CurrentLevel() < pass->TotalLevels())
    screen->ScrollToLevel(pass->CurrentLevel() + 1, SeasonPassScreenUI::ScrollFocusType::None, false, nullptr);
  // The rows are searched in their order and the first slot that fits wins. Slots without items
  // are passed over, as the display would have no reward to give a page to.
  for (const auto& row : screen->SlotRewards())
    for (const auto& slot : row) {
      SeasonPassSlotRewardClaimUI* widget = slot.Get();
      if (!widget || !widget->SlotReward() || !widget->SlotReward()->Items || widget->SlotReward()->Items->empty()) continue;
      // For a preview the rail must be owned and the reward locked and unclaimed, so that the tap
      // has nothing to claim.
      const bool wanted = claim ? widget->CanClaim() : widget->IsOwned() && widget->IsLocked() && !widget->IsClaimed();
      if (!wanted) continue;
      m_railId = widget->SlotReward()->RailID;
      m_level = widget->SlotReward()->Level;
      const std::string rail = widget->SlotReward()->Id().IsPremium() ? "premium" : "free";
      m_say(claim ? "-- the player taps the first reward to claim, on the " + rail + " rail"
                  : "-- nothing to claim yet: the player taps the next locked reward, on the " + rail + " rail");
      // The tap reaches the slot's button once the track's window of active rows holds it.
      widget->SetActivator(true);
      widget->_button->Press();
      return true;
    }
  return false;
}

// The display waits in its claiming state until the back-end answers, then shows a page per
// reward; what the pages name is checked against what the slot gives.
void SeasonPassNarrator::WatchClaim(double now) {
  SeasonPassRewardDisplayUI* display = OpenDisplay();
  if (!display) {
    if (now - m_since > kPatience) Close("season pass reward display: never opened");
    return;
  }
  const auto pages = display->Pages();
  // A claim also needs its rewards, while a preview needs only its pages. The time still runs from
  // the tap, so opening and filling share one patience of 10 seconds.
  if (display->WaitingForClaimResponse() || pages.empty() || (display->IsClaim() && display->Rewards() == nullptr)) {
    if (now - m_since > kPatience) Close("season pass reward display: no rewards shown");
    return;
  }
  // The pass is fetched again now that the display has its answer, so the slot's flags are read as
  // they stand after the claim.
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  auto rail = pass ? pass->GetRail(m_railId) : nullptr;
  const SP::SeasonPassSlotRewardV2* slot = rail ? rail->GetSlot(m_level) : nullptr;
  // Each page titled; a currency's with its amount.
  std::size_t titled = 0, expected = 0;
  if (slot && slot->Items) {
    expected = slot->Items->size();
    for (Platform::GameObject* page : pages) {
      const std::string title = Shown(page, {"Title"});
      if (title.empty()) continue;
      // A currency's title must begin with its amount and a space: for a count of 50, "50 Coins"
      // passes and "500 Coins" does not.
      const bool currency = std::any_of(slot->Items->begin(), slot->Items->end(), [&](const SP::RewardItem& item) {
        return (item.ID == "FreeCurrency" || item.ID == "PremiumCurrency") && title.rfind(std::to_string(item.Count) + " ", 0) == 0;
      });
      const bool item = std::any_of(slot->Items->begin(), slot->Items->end(),
                                    [](const SP::RewardItem& i) { return i.ID != "FreeCurrency" && i.ID != "PremiumCurrency"; });
      if (currency || item) ++titled;
    }
  }
  // Both flags must have changed: the slot is marked claimed and can no longer be claimed. For a
  // preview the check is the reverse, that IsClaimed is still off.
  const bool claimed = slot && slot->IsClaimed && !slot->CanClaim;
  const std::string outcome = display->IsPreview() ? (slot && !slot->IsClaimed ? "the slot stays locked" : "the slot changed")
                                                   : claimed ? "the slot is claimed" : "the slot is not marked claimed";
  m_say(std::string("season pass reward display: ") + (display->IsPreview() ? "a preview, " : "") + std::to_string(pages.size()) +
        (pages.size() == 1 ? " page" : " pages") + " for " +
        (expected == pages.size() && titled == pages.size() ? std::string("the slot's rewards, each titled as it is named")
                                                           : std::to_string(titled) + " titled of the slot's " + std::to_string(expected) + " rewards") +
        "; " + outcome);
  // The last page's close button ends the display.
  Platform::GameObject* last = pages.back();
  Platform::GameObject* close = Live(last->transform(), "Close");
  auto* button = close ? close->GetComponent<Platform::UI::Button>() : nullptr;
  m_say("-- the player closes the reward display");
  // If the last page has no active close button, the display's own close action is called, so the
  // step has asked for closing either way.
  if (button && close->activeSelf())
    button->Press();
  else
    display->btnAction_close(true);
  m_step = Step::Showing;
  m_since = now;
}

void SeasonPassNarrator::WatchDisplay(double now) {
  // The patience restarted with the close press, so it covers only the time the display takes to
  // go away.
  if (OpenDisplay()) {
    if (now - m_since > kPatience) Close("season pass reward display: never closed");
    return;
  }
  SeasonPassScreenUI* screen = OpenScreen();
  if (!screen) {
    Close("season pass screen: gone with the reward display");
    return;
  }
  m_say("-- the player opens the season summary");
  screen->OpenSummaryScreen();
  m_step = Step::Celebrating;
  // Two clocks start together: m_since limits the whole summary, opening included, and m_lastPress
  // spaces the presses.
  m_since = m_lastPress = now;
}


// The summary counts what the owned rails give up to the current level; the player steps
// through its carousel to the end, which closes it.
void SeasonPassNarrator::WatchCelebration(double now) {
  SeasonPassCelebrationUI* celebration = OpenCelebration();
  if (!celebration) {
    // No summary on screen means two things: before it was seen it is still opening, and
    // afterwards it has closed, which is the normal end. In that case Close gets an empty line and
    // prints no failure.
    if (!m_summaryShown && now - m_since < kPatience) return;
    Close(m_summaryShown ? "" : "season summary: never opened");
    return;
  }
  if (!m_summaryShown) {
    m_summaryShown = true;
    auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
    const auto pass = system ? system->CurrentSeasonPass() : nullptr;
    const auto expected = SeasonPassCelebrationUI::GetAllEarnableRewardsUpToLevelV2(pass.get(), pass ? pass->CurrentLevel() : 0);
    std::size_t slots = 0;
    for (auto* slot : celebration->GetComponentsInChildren<Quillarc::UI::SeasonPass::SeasonPassSummaryRewardSlot>(true))
      if (slot && !slot->gameObject().IsDestroyPending()) ++slots;
    // The number of slots and each item's count must agree with the pass: if it gives 2 of one
    // item and 1 of another, two slots are needed and the summary must hold 2 and 1.
    bool counted = slots == expected.size();
    for (const auto& [id, count] : expected) counted = counted && celebration->RewardSummary().Get(id) && *celebration->RewardSummary().Get(id) == count;
    m_say(std::string("season summary: ") +
          (counted ? "every reward of the owned rails up to the current level, counted per item as the pass gives"
                   : std::to_string(slots) + " items shown against the pass's " + std::to_string(expected.size())) +
          "; the game's time runs (time scale " + (Platform::Time::timeScale() == 1.0f ? "1" : "not 1") + ")");
  }
  // At two presses a second, about twenty fit into the patience; a carousel that needs more is
  // told as stuck.
  if (now - m_since > kPatience) {
    Close("season summary: the carousel never reached its end");
    return;
  }
  if (now - m_lastPress < 0.5) return;
  m_lastPress = now;
  // Told before the press, because the same call that turns a page closes the summary once the
  // last item is in view.
  if (celebration->LastItemInView()) m_say("-- the player closes the season summary");
  celebration->OnInteractionPressed();
}

// Ends the visit from whichever step calls it: prints the reason if there is one, hides the season
// pass screen if it is still open, and restarts the clock for the Closing step. Callers return
// right after it, since going on could overwrite the step set here.
void SeasonPassNarrator::Close(const std::string& line) {
  if (!line.empty()) m_say(line);
  if (SeasonPassScreenUI* screen = OpenScreen()) {
    m_say("-- the player closes the season pass");
    screen->HideSeasonPassScreen();
  }
  m_step = Step::Closing;
  m_since = m_now;
}

}  // namespace Aerorig
