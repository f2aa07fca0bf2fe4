/*
 * Plays a friend challenge by pressing buttons on the overlay's screens: it creates one with
 * rivals, looks at it, posts points for races, then claims and shows the reward; with nobody to
 * challenge it tours the empty screens. Holding drives it and returns true while the player should
 * stay with the challenges. It passes the top screen to a step function, which returns false until
 * what it needs has appeared. Creating and Claiming are left through the system's callbacks
 * instead. Go changes the step and restarts the clock of HoldFor, which ends the story when a step
 * waits too long.
 */
#include "narrators/ChallengeNarrator.hpp"

#include <algorithm>

#include "platform/engine/localization/Localize.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/IChallengeFriendsSnapshot.hpp"
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeScreen.hpp"
#include "quillarc/challenges/ui/flow/StartChallengeScreen.hpp"
#include "quillarc/challenges/ui/running/ActiveChallengesScreen.hpp"
#include "quillarc/challenges/ui/running/LeaderboardChallengeScreen.hpp"
#include "quillarc/economy/wallet/CurrencyRewardModal.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Aerorig {

namespace SC = Quillarc::Framework::Systems::Challenges;
namespace CUI = Quillarc::UI::Challenges;

namespace {

// These are plain character pointers, which cannot be added to a literal; that is why the lines
// below wrap the first literal in a std::string.
constexpr const char* kLine = "challenge: ";
constexpr const char* kScreen = "challenge screen: ";

// The optional can be passed straight in: a reward without counts is told as "nothing".
std::string Counts(const std::optional<Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse::CountMap>& counts) {
  std::string text;
  if (counts)
    for (const auto& [id, count] : *counts) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + id;
  return text.empty() ? "nothing" : text;
}

// A missing text gives an empty string, so a line can be put together without testing each widget
// first.
std::string Shown(const Platform::Localize* text) { return text ? text->Shown() : std::string(); }
std::string Shown(const Platform::UI::Text* text) { return text ? text->text() : std::string(); }

// Presses only what a player could press: a button that is there, active in its hierarchy and
// interactable. On false nothing has happened, so a step can return and try again on a later call.
bool Press(const Platform::Ref<Platform::UI::Button>& button) {
  Platform::UI::Button* control = button.Get();
  if (!control || !control->gameObject().activeInHierarchy() || !control->interactable()) return false;
  control->Press();
  return true;
}

// Uses the same test as Press, so "on" means that a press right now would go through.
std::string OnOff(const Platform::Ref<Platform::UI::Button>& button) {
  const Platform::UI::Button* control = button.Get();
  return control && control->gameObject().activeInHierarchy() && control->interactable() ? "on" : "off";
}

Quillarc::ScreenManager* Overlay() { return Quillarc::ScreenManager::Instance(); }

}  // namespace

// The system holds a bare pointer to this narrator, so it is withdrawn if the system is still
// alive.
ChallengeNarrator::~ChallengeNarrator() {
  if (auto system = m_system.lock()) system->RemoveListener(this);
}

std::shared_ptr<ChallengeNarrator::Challenges> ChallengeNarrator::System() {
  // The weak pointer keeps the narrator from prolonging the system's life. Registration happens
  // only on a fresh lookup, so the narrator is not added again on each call.
  if (auto system = m_system.lock()) return system;
  auto system = Quillarc::QuillarcSdk::FindSystem<Challenges>();
  if (system) {
    m_system = system;
    system->AddListener(this);
  }
  return system;
}

std::string ChallengeNarrator::SelfId() const {
  auto auth = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  // Without an active account the id is empty.
  return account ? account->BackendUserId() : std::string();
}

ChallengeNarrator::ChallengePtr ChallengeNarrator::Mine() const {
  auto system = m_system.lock();
  // Null until a creation or an invitation has set m_challengeId; callers must test it.
  return system && !m_challengeId.empty() ? system->GetChallenge(m_challengeId) : nullptr;
}

std::string ChallengeNarrator::Standings(const ChallengePtr& challenge) const {
  auto system = m_system.lock();
  std::string text;
  // Someone without an attempt has no meaningful rank or score, so only the name is given: "A #1
  // with 12, B yet to play". If the system is gone the bare number stands in for the formatted
  // score.
  for (const auto& score : challenge->Scores())
    text += (text.empty() ? "" : ", ") + score->UserName() +
            (score->NumAttempts() == 0
                 ? std::string(" yet to play")
                 : " #" + std::to_string(score->Rank()) + " with " +
                       (system ? system->FormatScore(challenge->ScoreFormatterIdentifier(), score->Score())
                               : std::to_string(score->Score())));
  return text;
}

// Clearing m_holding gives the new step its full waiting time. Setting m_step alone would let the
// time the last step spent waiting count against the next one.
void ChallengeNarrator::Go(Step step) {
  m_step = step;
  m_holding = false;
}

// Called for its side effect: it finds the system and registers the listener, so invitations and
// configuration requests can be heard even before Holding gets to work.
void ChallengeNarrator::Frame() { System(); }

// Returns true while there is patience left. The first call after Go, or after a step that got
// somewhere, only starts the clock; with a limit of 30 seconds, calls up to that age return true
// and the next one gives up, ends the story and returns false.
bool ChallengeNarrator::HoldFor(std::chrono::seconds most) {
  // The steady clock does not jump when the device's time is set, so a wait can neither end early
  // nor drag on because of that.
  const auto now = std::chrono::steady_clock::now();
  if (!m_holding) {
    m_holding = true;
    m_holdSince = now;
  }
  if (now - m_holdSince < most) return true;
  ChallengePtr mine = Mine();
  auto system = m_system.lock();
  m_say(kLine + std::string("gave up waiting") +
        (mine ? " (" + Platform::EnumName(mine->State()) + (mine->CanClaimReward() ? ", claimable" : "") + ")" : std::string()) +
        (system && system->Status() != Quillarc::Framework::Systems::SystemStatus::Available ? ", the system is unavailable" : ""));
  // The popups the story opened would otherwise stay over the game after it has given up.
  if (Quillarc::ScreenManager* overlay = Overlay())
    while (overlay->IsAnyScreenActive() && overlay->CountPopup() > 0) overlay->PopScreen();
  Go(Step::Done);
  return false;
}

// The picker lists friends the challenge system knows, who play this game.
bool ChallengeNarrator::RivalsCanBePicked() {
  auto challenges = System();
  // The same system seen through a second interface. The cast gives null if it does not offer
  // friends, and then no rival can be picked.
  auto system = std::dynamic_pointer_cast<SC::IChallengeFriendsSnapshot>(challenges);
  if (!system || !challenges->IsInitialisedForUser() || !system->IsUsersDataFetched() || challenges->GetChallengeDefinitions().empty())
    return false;
  const std::vector<std::string> rivals = m_rivals();
  // m_players includes the player, hence the plus one: for 4 players, 2 rivals make 3 and the wait
  // goes on, while 3 rivals are enough.
  if (rivals.empty() || static_cast<int>(rivals.size()) + 1 < m_players) return false;
  // A friends list that is not there counts as empty, so the test below fails for each rival and
  // the caller waits.
  const std::vector<std::string> friends = system->GetFriendBackendUserIds().value_or(std::vector<std::string>{});
  const std::string game = Quillarc::QuillarcSdk::Instance() ? Quillarc::QuillarcSdk::Instance()->GameName() : std::string();
  // All rivals must pass: in the friends list, with a profile, and with this game among their
  // installed ones. A single one missing holds back the whole challenge, since the picker could
  // not offer them.
  return std::all_of(rivals.begin(), rivals.end(), [&](const std::string& id) {
    const auto* profile = system->GetUserProfileByBackendId(id);
    return std::find(friends.begin(), friends.end(), id) != friends.end() && profile &&
           std::any_of(profile->InstalledGames().begin(), profile->InstalledGames().end(),
                       [&](const auto& installed) { return installed.GameId == game; });
  });
}

// As many of the session's races as an option allows.
int ChallengeNarrator::AttemptsToChoose() const {
  // With 3 races or more the three-attempt option is taken, with 1 or 2 the single attempt. The
  // number is the option's enum value, not the attempts; CreationStep also uses it as an index
  // into the flyout's toggles.
  return static_cast<int>(m_races >= 3 ? CUI::AllowedAttempts::Three : CUI::AllowedAttempts::One);
}

bool ChallengeNarrator::Holding() {
  auto system = System();
  // While the system is away the player is not held and no waiting time is checked.
  if (!system || system->Status() != Quillarc::Framework::Systems::SystemStatus::Available) return false;
  Quillarc::ScreenManager* overlay = Overlay();
  if (!overlay) return false;
  ChallengePtr mine = Mine();
  switch (m_step) {
    case Step::Waiting:
      // A rivals function marks the player who creates the challenge. Without one, this step is
      // left by an invitation or by the tour.
      if (m_rivals) {
        // An empty rivals list does not hold the player at all; a list whose rivals are not ready
        // yet holds for up to 60 seconds.
        if (!RivalsCanBePicked() || overlay->IsAnyScreenActive()) return m_rivals().empty() ? false : HoldFor(std::chrono::seconds(60));
        m_say("-- the player opens the friend challenges");
        overlay->ShowChallengeSelection("");
        Go(Step::Selecting);
        return true;
      }
      // Nobody to challenge: after the races the player has a look before quitting.
      if (m_finished == 0 || overlay->IsAnyScreenActive()) return false;
      m_say("-- the player looks at the friend challenges");
      overlay->ShowActiveChallenges("");
      Go(Step::TourList);
      return true;
    case Step::Playing:
      // A reward to claim means that the challenge has settled. Another open screen is given 30
      // seconds to go away, so the list does not open on top of it.
      if (mine && mine->State() == SC::ChallengeState::HasReward) {
        if (overlay->IsAnyScreenActive()) return HoldFor(std::chrono::seconds(30));
        m_say(kLine + std::string("settled: ") + Standings(mine));
        m_say("-- the player opens the finished challenges");
        overlay->ShowActiveChallenges("");
        Go(Step::ClaimList);
        return true;
      }
      // Every attempt played: the challenge settles once everyone has.
      if (mine && !mine->UnlimitedAttempts() && m_posted >= mine->MaxAttempts()) return HoldFor(std::chrono::seconds(30));
      return false;
    case Step::Done:
      return false;
    default:
      // A step that got nowhere uses up its waiting time. One that acted clears the clock even if
      // the step stays the same, so the tour can close several screens without running out of
      // time.
      if (!Screens()) return HoldFor(std::chrono::seconds(30));
      m_holding = false;
      // The step function may have just ended the story, and then the player is free at once.
      return m_step != Step::Done;
  }
}

bool ChallengeNarrator::Screens() {
  // The top screen may be null or of another kind; the step functions cast it and take a null
  // result as "not there yet". Holding has already made sure that there is an overlay.
  Quillarc::SDKScreen* top = Overlay()->PeekScreen();
  switch (m_step) {
    case Step::Selecting: case Step::Configuring: case Step::ChoosingAttempts: case Step::Picking: case Step::Starting:
    case Step::Creating:
      return CreationStep(top);
    case Step::Viewing: case Step::ViewingList: case Step::Leaderboard: case Step::LeavingList:
      return ViewStep(top);
    case Step::ClaimList: case Step::Claiming: case Step::ShowingReward: case Step::Rewarding:
      return RewardStep(top);
    default:
      return TourStep(top);
  }
}

bool ChallengeNarrator::CreationStep(Quillarc::SDKScreen* top) {
  // The flow state is shared with the creation screens, so it shows whether a tap really took
  // effect.
  CUI::CreateChallengeFlowState& flow = CUI::CreateChallengeFlowState::Instance();
  if (m_step == Step::Selecting) {
    auto* select = dynamic_cast<CUI::SelectChallengeScreen*>(top);
    const auto entries = select ? select->Entries() : std::vector<Quillarc::UI::Challenges::WidgetChallengeListEntry*>{};
    // The list is empty both when another screen is on top and when its entries are not built, so
    // past this line select is known to be set. The text "..." is treated as not filled in yet.
    if (entries.empty() || Shown(select->friendsPlayText.Get()) == "...") return false;
    auto definition = System()->GetChallengeDefinition(entries.front()->ChallengeDefinitionId());
    m_say(kScreen + std::string("the selection lists ") + std::to_string(entries.size()) +
          (entries.size() == 1 ? " challenge" : " challenges") + ", first \"" + (definition ? definition->Name() : "?") +
          "\"; " + Shown(select->friendsPlayText.Get()));
    if (!Press(entries.front()->btnSelectChallenge)) return false;
    Go(Step::Configuring);
    return true;
  }
  auto* start = dynamic_cast<CUI::StartChallengeScreen*>(top);
  if (m_step == Step::Configuring) {
    if (!start || !flow.ChallengeDefinition()) return false;
    m_say(kScreen + std::string("start \"") + Shown(start->challengeDescription.Get()) + "\", " +
          Shown(start->playerRequiredCountLocParams ? start->playerRequiredCountLocParams->GetComponent<Platform::Localize>()
                                                    : nullptr) +
          ", " + Shown(start->selectedNumAttempts.Get()) + ", " + Shown(start->selectedDuration.Get()) + "; start is " +
          OnOff(start->startButton));
    const int attempts = AttemptsToChoose();
    // If the wanted option is already chosen nothing is touched. Otherwise the enum value picks
    // the toggle, after a check against the number of toggles.
    if (static_cast<int>(flow.Attempts()) != attempts) {
      CUI::ChallengeOptionFlyout* flyout = start->numTriesFlyout.Get();
      if (!flyout || attempts >= static_cast<int>(flyout->toggles.size())) return false;
      flyout->toggles[static_cast<std::size_t>(attempts)]->SetIsOn(true);
    }
    Go(Step::ChoosingAttempts);
    return true;
  }
  if (m_step == Step::ChoosingAttempts) {
    // Goes on only when the flow state shows the chosen option, so friends are not added while the
    // attempts are still the old ones.
    if (!start || static_cast<int>(flow.Attempts()) != AttemptsToChoose()) return false;
    m_say("-- the player picks " + Shown(start->selectedNumAttempts.Get()) + " and adds friends");
    if (!Press(start->addParticipants)) return false;
    Go(Step::Picking);
    return true;
  }
  if (m_step == Step::Picking) {
    auto* picker = dynamic_cast<CUI::SelectChallengeParticipantsScreen*>(top);
    const auto rows = picker ? picker->Rows() : std::vector<CUI::WidgetSelectFriendListEntry*>{};
    const std::vector<std::string> rivals = m_rivals();
    // The picker must list at least one row more than there are rivals: for 2 rivals, 3 rows.
    if (rows.size() < rivals.size() + 1 || !picker->Model()) return false;
    // A tap on each rival's row; the picker may still be building its rows this frame.
    for (CUI::WidgetSelectFriendListEntry* row : rows)
      if (!row->Locked() && std::find(rivals.begin(), rivals.end(), row->UserId()) != rivals.end())
        if (Platform::UI::Toggle* toggle = row->toggle.Get(); toggle && !toggle->isOn()) toggle->SetIsOn(true);
    // The picker's model decides, not the toggles. If a rival is still missing the next call tries
    // again, and toggles that are already on are left alone so that they are not switched back.
    const auto& selected = picker->Model()->SelectedParticipants;
    if (!std::all_of(rivals.begin(), rivals.end(), [&](const std::string& id) { return selected.contains(id); })) return false;
    std::string listed;
    for (CUI::WidgetSelectFriendListEntry* row : rows)
      listed += (listed.empty() ? "" : ", ") + Shown(row->nameTxt.Get()) + (row->Locked() ? " (locked)" : "");
    m_say(kScreen + std::string("the picker lists ") + listed);
    m_say("-- the player selects " + std::to_string(rivals.size()) + (rivals.size() == 1 ? " friend" : " friends") +
          " and continues");
    if (!Press(picker->continueButton)) return false;
    Go(Step::Starting);
    return true;
  }
  if (m_step == Step::Starting) {
    // The start button becoming pressable is the sign that the screen has what it needs, so the
    // texts are read only then.
    if (!start || OnOff(start->startButton) != "on") return false;
    m_say(kScreen + std::string("start: ") +
          Shown(start->playerSelectedCountLocParams ? start->playerSelectedCountLocParams->GetComponent<Platform::Localize>()
                                                    : nullptr) +
          ", " + Shown(start->selectedNumAttempts.Get()) + ", " + Shown(start->selectedDuration.Get()));
    m_say("-- the player starts the challenge");
    Press(start->startButton);
    Go(Step::Creating);
    return true;
  }
  return false;  // creating: the system answers
}

bool ChallengeNarrator::ViewStep(Quillarc::SDKScreen* top) {
  Quillarc::ScreenManager* overlay = Overlay();
  auto* active = dynamic_cast<CUI::ActiveChallengesScreen*>(top);
  if (m_step == Step::Viewing) {
    // The creation screens have to be gone before the list of running challenges is opened.
    if (overlay->IsAnyScreenActive()) return false;
    m_say("-- the player looks at the running challenges");
    overlay->ShowActiveChallenges("");
    Go(Step::ViewingList);
    return true;
  }
  if (m_step == Step::ViewingList) {
    CUI::WidgetActiveChallengeList* list = active ? active->_challenges.Get() : nullptr;
    const auto entries = list ? list->Entries() : std::vector<CUI::WidgetActiveChallengeListEntry*>{};
    // The list may hold other challenges too, so the entry is found by the id that the creation
    // gave.
    auto found = std::find_if(entries.begin(), entries.end(), [&](auto* entry) { return entry->ChallengeInstanceId() == m_challengeId; });
    if (found == entries.end()) return false;
    m_say(kScreen + std::string("running: ") + std::to_string(entries.size()) + (entries.size() == 1 ? " challenge" : " challenges") +
          ", \"" + Shown((*found)->challengeTitle.Get()) + "\" with " +
          std::to_string((*found)->participantAvatars ? (*found)->participantAvatars->ShownAvatarIds().size() : 0) + " avatars");
    if (!Press((*found)->showLeaderboardButton)) return false;
    Go(Step::Leaderboard);
    return true;
  }
  if (m_step == Step::Leaderboard) {
    auto* board = dynamic_cast<CUI::LeaderboardChallengeScreen*>(top);
    // Without the leaderboard screen on top the rows are empty, so board is known to be set once
    // the next line has passed.
    const auto rows = board && board->leaderboard ? board->leaderboard->Rows() : std::vector<CUI::WidgetChallengeLeaderboardEntry*>{};
    if (rows.empty()) return false;
    // Those yet to play have no place, and their order is the back-end's: they are counted.
    std::string shown;
    int waiting = 0;
    for (CUI::WidgetChallengeLeaderboardEntry* row : rows) {
      // A dash in place of the rank marks someone who has not played. With one player placed and
      // two waiting, the line reads "1 A 12, 2 yet to play".
      if (Shown(row->rankText.Get()) == "-") {
        ++waiting;
        continue;
      }
      shown += (shown.empty() ? "" : ", ") + Shown(row->rankText.Get()) + " " + Shown(row->nameText.Get()) + " " +
               Shown(row->scoreText.Get());
    }
    if (waiting > 0) shown += (shown.empty() ? "" : ", ") + std::to_string(waiting) + " yet to play";
    m_say(kScreen + std::string("leaderboard, ") + Shown(board->challengePlayerCountText.Get()) + " players: " + shown +
          "; play is " + OnOff(board->playButton) + ", invite is " + OnOff(board->addPlayersButton));
    Press(board->closeButton);
    Go(Step::LeavingList);
    return true;
  }
  // The list comes back to the top once the leaderboard has closed; until then there is no close
  // button to press.
  if (!active) return false;
  Press(active->_btnClose);
  m_say("-- the player closes the challenges");
  // Races count from here on, since RaceFinished posts only in the Playing step.
  Go(Step::Playing);
  return true;
}

bool ChallengeNarrator::RewardStep(Quillarc::SDKScreen* top) {
  auto* active = dynamic_cast<CUI::ActiveChallengesScreen*>(top);
  if (m_step == Step::ClaimList) {
    CUI::WidgetActiveChallengeList* list = active ? active->_challenges.Get() : nullptr;
    if (!list) return false;
    // The claim button is looked for under the finished filter only. If the tab is not chosen yet
    // it is pressed, and the result says whether the filter has changed; the step stays, so the
    // entries are read on the next call.
    if (list->CurrentFilter() != CUI::WidgetActiveChallengeList::Filter::Finished) {
      if (active->_tabGroup && active->_tabGroup->tabs.size() > 1) Press(active->_tabGroup->tabs[1].inactiveState);
      return list->CurrentFilter() == CUI::WidgetActiveChallengeList::Filter::Finished;
    }
    const auto entries = list->Entries();
    auto found = std::find_if(entries.begin(), entries.end(), [&](auto* entry) { return entry->ChallengeInstanceId() == m_challengeId; });
    // This is the same test that Press makes, so the press below goes through once this has
    // passed.
    if (found == entries.end() || OnOff((*found)->claimRewardButton) != "on") return false;
    m_say(kScreen + std::string("finished: \"") + Shown((*found)->challengeTitle.Get()) + "\", its reward waits" +
          (active->_notificationObject && active->_notificationObject->activeSelf()
               ? " (badge " + Shown(active->_notificationCount.Get()) + ")"
               : std::string()));
    m_say("-- the player claims the reward");
    Press((*found)->claimRewardButton);
    Go(Step::Claiming);
    return true;
  }
  // OnChallengeRewardClaimed moves on from here, for a failed claim as well; if no answer comes,
  // HoldFor ends the wait.
  if (m_step == Step::Claiming) return false;  // the system answers
  Quillarc::ScreenManager* overlay = Overlay();
  if (m_step == Step::ShowingReward) {
    // The list is closed first and the step kept, so a later call finds the overlay free for the
    // reward screen.
    if (active) {
      Press(active->_btnClose);
      return true;
    }
    // Left empty when the claim failed or brought no currency. Then no reward screen is opened and
    // the story ends.
    Quillarc::Economy::ICurrencyRewardModal::Amounts currencies;
    if (m_rewardCurrencies)
      for (const auto& [id, count] : *m_rewardCurrencies) currencies.Set(id, count);
    auto* modal = currencies.empty() || overlay->IsAnyScreenActive()
                      ? nullptr
                      : dynamic_cast<Quillarc::CurrencyRewardModal*>(overlay->PushScreen(Quillarc::ScreenType::CurrencyReward));
    if (!modal) {
      Go(Step::Done);
      return true;
    }
    m_modal = modal;
    modal->PlayCurrencies(currencies, true, std::nullopt);
    m_say("currency reward: " + Counts(m_rewardCurrencies) + " in " + std::to_string(modal->TokensOfReward()) +
          " pieces fly into the wallet");
    Go(Step::Rewarding);
    return true;
  }
  Quillarc::CurrencyRewardModal* modal = m_modal.Get();
  // The reward screen may be gone by now, and then there are no numbers left to read.
  if (!modal) {
    Go(Step::Done);
    return true;
  }
  // Both must be over, the animation and the screen itself, or the line would tell of a count that
  // is still running.
  if (modal->IsAnimating() || overlay->IsScreenActive(Quillarc::ScreenType::CurrencyReward)) return false;
  // The currency's enum value is the index of its number in the wallet, so it is checked against
  // the list first. A missing entry only drops the line; the story ends either way.
  const auto kind = static_cast<std::size_t>(Quillarc::WalletCurrencyType::Tokens);
  if (kind < modal->walletNumberAnimators.size())
    if (const AnimateNumberChange* tokens = modal->walletNumberAnimators[kind].Get())
      m_say("currency reward: the wallet's tokens counted from " + std::to_string(tokens->_previousValue) + " to " +
            Shown(tokens->_targetTextField.Get()) + "; the screen closed");
  Go(Step::Done);
  return true;
}

bool ChallengeNarrator::TourStep(Quillarc::SDKScreen* top) {
  if (m_step == Step::TourList) {
    auto* active = dynamic_cast<CUI::ActiveChallengesScreen*>(top);
    CUI::WidgetActiveChallengeList* list = active ? active->_challenges.Get() : nullptr;
    Platform::GameObject* placeholder = list ? list->Placeholder() : nullptr;
    // The placeholder stands for an empty list; until it is there the step waits.
    if (!placeholder) return false;
    m_say(kScreen + std::string("no running challenges: \"") +
          Shown(placeholder->GetComponentInChildren<Platform::Localize>(true)) + "\"");
    auto* button = placeholder->GetComponentInChildren<Platform::UI::Button>(true);
    // The placeholder's own button leads on to the selection, so the tour cannot go on without it.
    if (!button) return false;
    button->Press();
    Go(Step::TourSelect);
    return true;
  }
  if (m_step == Step::TourSelect) {
    auto* select = dynamic_cast<CUI::SelectChallengeScreen*>(top);
    const auto entries = select ? select->Entries() : std::vector<CUI::WidgetChallengeListEntry*>{};
    // The same readiness test as in the creation: entries present and the friends text filled in.
    if (entries.empty() || Shown(select->friendsPlayText.Get()) == "...") return false;
    m_say(kScreen + std::string("the selection lists ") + std::to_string(entries.size()) +
          (entries.size() == 1 ? " challenge; " : " challenges; ") + Shown(select->friendsPlayText.Get()));
    if (!Press(entries.front()->btnSelectChallenge)) return false;
    Go(Step::TourStart);
    return true;
  }
  if (m_step == Step::TourStart) {
    auto* start = dynamic_cast<CUI::StartChallengeScreen*>(top);
    if (!start) return false;
    m_say(kScreen + std::string("start: ") +
          Shown(start->playerSelectedCountLocParams ? start->playerSelectedCountLocParams->GetComponent<Platform::Localize>()
                                                    : nullptr) +
          ", " + Shown(start->playerRequiredCountLocParams ? start->playerRequiredCountLocParams->GetComponent<Platform::Localize>()
                                                           : nullptr) +
          " needed; start is " + OnOff(start->startButton));
    // Nothing is created on the tour. The start screen is only read, and the next step closes what
    // was opened.
    m_say("-- the player has nobody to challenge and closes the challenges");
    Go(Step::TourBack);
    return true;
  }
  // Back through the screens the tour opened.
  Quillarc::ScreenManager* overlay = Overlay();
  // One popup is closed per call, and returning true restarts the waiting time after each. When
  // none is left the story is over.
  if (overlay->CountPopup() > 0) {
    overlay->PopScreen();
    return true;
  }
  Go(Step::Done);
  return true;
}

void ChallengeNarrator::RaceFinished(int place, int racers) {
  // Counted before any return, since the tour in Holding waits for at least one finished race,
  // whether or not a challenge is running.
  ++m_finished;
  auto system = m_system.lock();
  ChallengePtr mine = Mine();
  // Only a race finished in the Playing step, with the challenge still open, earns points for it.
  if (!system || !mine || m_step != Step::Playing || mine->State() != SC::ChallengeState::Open) return;
  // Asks the system how many attempts it knows for this player, so no score is sent beyond the
  // limit.
  if (!mine->UnlimitedAttempts() && mine->AttemptsByPlayer(SelfId()) >= mine->MaxAttempts()) return;
  // The winner gets as many points as there are racers and the last gets one: place 1 of 4 gives
  // 4, place 4 of 4 gives 1.
  const int points = racers - place + 1;
  ++m_posted;
  m_say(kLine + std::string("posts ") + std::to_string(points) + " points for place " + std::to_string(place) + " of " +
        std::to_string(racers));
  // The second post carries {"race":2}. m_posted was raised just before, so the numbers start at
  // 1, and Holding compares the same counter with the allowed attempts.
  system->SubmitScoreAsync(mine, points, "{\"race\":" + std::to_string(m_posted) + "}");
}

void ChallengeNarrator::OnChallengeCreated(bool success, const SC::DefinitionPtr&, const ChallengePtr& challenge) {
  // A creation reported in any other step is not the one the player is waiting for.
  if (m_step != Step::Creating) return;
  if (!success || !challenge) {
    m_say(kLine + std::string("the creation failed"));
    Go(Step::Done);
    return;
  }
  // From here Mine finds the challenge, and the callbacks below can tell its news from that of
  // others.
  m_challengeId = challenge->Id();
  m_say(kLine + std::string("created with ") + std::to_string(challenge->Participants().size()) + " participants, " +
        std::to_string(challenge->MaxAttempts()) + (challenge->MaxAttempts() == 1 ? " attempt each" : " attempts each"));
  Go(Step::Viewing);
}

void ChallengeNarrator::OnAttemptChallenge(const ChallengePtr& challenge) {
  // m_attemptAsked lets the line be told once, however often the request for this challenge comes.
  if (m_attemptAsked || !challenge || challenge->Id() != m_challengeId) return;
  m_attemptAsked = true;
  m_say(kLine + std::string("the game is asked to play it; the session's races count"));
}

void ChallengeNarrator::OnRequestGameConfig(const std::function<void(const SC::ChallengesGameConfig&)>& registerGame) {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  if (!root || !registerGame) return;
  // Registered under the same name that RivalsCanBePicked looks for among a friend's installed
  // games.
  registerGame(SC::ChallengesGameConfig{root->GameName(), "Aerorig Racer", "", "icon_aerorig"});
}

void ChallengeNarrator::OnInvitedToChallenge(const std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge>& notification) {
  // An invitation is taken only while the player has not begun anything, so it cannot replace a
  // challenge being created or played.
  if (m_step != Step::Waiting || !notification->Challenge()) return;
  m_challengeId = notification->Challenge()->Id();
  // The invited player skips creation and viewing, and the next finished race posts straight away.
  Go(Step::Playing);
  m_say(kLine + std::string("invited to \"") + notification->Challenge()->Name() + "\" by " + notification->FromUserName() +
        "; joins with its next race");
}

void ChallengeNarrator::OnOpponentScored(const std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted>& notification) {
  // Scores in other challenges are not told.
  if (!notification->Challenge() || notification->Challenge()->Id() != m_challengeId) return;
  m_say(kLine + notification->FromUserName() + " posted, from rank " + std::to_string(notification->PreviousRank()) +
        " to " + std::to_string(notification->CurrentRank()));
}

void ChallengeNarrator::OnChallengeScoreSubmitted(bool success, const ChallengePtr& challenge) {
  if (m_challengeId.empty()) return;
  // A failure is told without comparing ids, because the challenge may be null then; a success is
  // told only for the story's own challenge.
  if (!success || !challenge) {
    m_say(kLine + std::string("the score was refused"));
    return;
  }
  if (challenge->Id() == m_challengeId) m_say(kLine + std::string("standings: ") + Standings(challenge));
}

void ChallengeNarrator::OnChallengeRewardClaimed(bool success, const ChallengePtr& challenge) {
  if (m_step != Step::Claiming) return;
  // A failed claim still goes on to ShowingReward. No currencies were stored, so that step only
  // closes the list and then ends the story.
  if (!success || !challenge) {
    m_say(kLine + std::string("the claim failed"));
    Go(Step::ShowingReward);
    return;
  }
  // Rank 0 stands for a player who has no score in the challenge.
  auto self = challenge->GetScore(SelfId());
  m_claimed = "rank " + std::to_string(self ? self->Rank() : 0) + ": " +
              (challenge->Reward ? Counts(challenge->Reward->RewardedCurrenciesAndItems()) : std::string("nothing"));
  m_say(kLine + std::string("claimed the reward for ") + m_claimed);
  // Only the currencies are kept for the reward screen; items appear just in the line told above.
  if (challenge->Reward) m_rewardCurrencies = challenge->Reward->RewardedCurrencies();
  Go(Step::ShowingReward);
}

}  // namespace Aerorig
