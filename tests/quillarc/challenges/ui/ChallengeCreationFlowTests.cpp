// The challenge creation flow as a player walks it: the selection, the start screen with its
// options, the participant picker, and the creation with its success and its failure.

#include <gtest/gtest.h>

#include "ChallengeScreensTestSupport.hpp"
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeScreen.hpp"
#include "quillarc/challenges/ui/flow/StartChallengeScreen.hpp"

namespace {

using namespace ChallengeScreensTests;
using namespace Quillarc::UI::Challenges;
using Quillarc::ScreenType;

// Drives the real screens against the `challenges` double, whose public lists seed definitions and
// players and record what the screens send. A test opens a screen with the fixture's helpers,
// presses buttons or sets toggles, lets frames pass with Tick, then reads the widgets or the
// recorded creates, invites and attempts. The system's answers come from the test itself, which
// raises them with Tell. The chosen options live in CreateChallengeFlowState, a single instance
// the screens share and which outlasts them. Picker rows are compared as strings, with a star
// after a locked one.
std::vector<std::string> Names(const SelectChallengeParticipantsScreen& picker) {
  std::vector<std::string> names;
  for (WidgetSelectFriendListEntry* row : picker.Rows()) names.push_back(row->nameTxt->text() + (row->Locked() ? "*" : ""));
  return names;
}

// GoogleTest builds a new fixture for each test, so the seeds below start fresh while the flow
// state behind Instance() carries over. The numbers in a Definition are the fewest and the most
// players: duel takes 2 to 3, solo 1 to 4.
class CreationFlow : public ChallengeScreens {
 protected:
  CreationFlow() {
    challenges->definitions = {Definition("duel", 2, 3), Definition("solo", 1, 4)};
    // zoe is added first on purpose for the order checks: a picker that lists amy, bob, zoe has
    // sorted by name and not kept the order of adding.
    challenges->AddPlayer("zoe", PresenceStatus::Offline);
    challenges->AddPlayer("amy", PresenceStatus::Online, 2);
    challenges->AddPlayer("bob", PresenceStatus::Online);
    challenges->AddPlayer("cat", PresenceStatus::Online, 0);  // does not play this game
  }
  // Gives null when the selection did not end up on top, so callers assert on the result before
  // they use it.
  SelectChallengeScreen* OpenSelection() {
    screens->ShowChallengeSelection("");
    Tick(2);
    return Top<SelectChallengeScreen>();
  }
  // `entry` is the position in the seeded definitions, 0 for duel and 1 for solo. A missing entry
  // gives null instead of an index past the end, so the test fails at its ASSERT_NE and does not
  // crash.
  StartChallengeScreen* Choose(std::size_t entry) {
    SelectChallengeScreen* select = OpenSelection();
    if (!select || select->Entries().size() <= entry) return nullptr;
    select->Entries()[entry]->btnSelectChallenge->Press();
    Tick(2);
    return Top<StartChallengeScreen>();
  }
  SelectChallengeParticipantsScreen* OpenPicker(StartChallengeScreen& start) {
    start.addParticipants->Press();
    Tick(2);
    return Top<SelectChallengeParticipantsScreen>();
  }
  // Finds rows by their shown name and sets the toggle directly. A name without a row changes
  // nothing and reports nothing, so a misspelt name shows up only in the expectations that follow.
  void Toggle(SelectChallengeParticipantsScreen& picker, const std::string& name, bool on) {
    for (WidgetSelectFriendListEntry* row : picker.Rows())
      if (row->nameTxt->text() == name) row->toggle->SetIsOn(on);
  }
};

TEST_F(CreationFlow, TheSelectionListsEveryDefinitionAndCountsEachFriendWhoPlaysTheGameOnce) {
  SelectChallengeScreen* select = OpenSelection();
  ASSERT_NE(select, nullptr);
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(select->Entries().size(), 2u);
  EXPECT_EQ(select->Entries()[0]->description->text(), "Name duel");
  EXPECT_EQ(select->gameTitleText->text(), "Aerorig Racer");
  // amy has two records of the game, bob one, zoe one, cat none.
  EXPECT_EQ(select->friendsPlayText->text(), "3 friends play");
  // The avatars follow the same count as the text: amy's second record adds no second picture.
  EXPECT_EQ(select->friendsAvatars->ShownAvatarIds().size(), 3u);
  EXPECT_FALSE(select->loadingSpinner->activeSelf());

  // A definitions update replaces the entries, one per definition.
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeDefinitionsUpdated>(true);
  // Entries that were added to and not replaced would number 2 + 2 = 4 here.
  Tick();
  EXPECT_EQ(select->Entries().size(), 2u);

  // Opened again, the flow starts over from the creator alone.
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  // Leaves the shared state holding amy beside the creator, so that the reopening below has
  // something to clear.
  flow.AddParticipant("backend-amy");
  OpenSelection();
  EXPECT_EQ(flow.Participants(), std::set<std::string>{"backend-me"});
  // Three attempts and one day are the options a fresh flow starts with; later tests count on them
  // when they send a challenge without touching the flyouts.
  EXPECT_EQ(flow.Attempts(), AllowedAttempts::Three);
  EXPECT_EQ(flow.Duration(), AllowedDuration::OneDay);
}

TEST_F(CreationFlow, ASelectionBeforeTheFriendsArriveWaitsAndThenFillsIn) {
  // Both flags are cleared before the screen opens, since the waiting state is what it must show
  // on opening.
  challenges->fetched = false;
  challenges->initialised = false;
  SelectChallengeScreen* select = OpenSelection();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->friendsPlayText->text(), "...");
  EXPECT_TRUE(select->loadingSpinner->activeSelf());
  challenges->fetched = true;
  challenges->initialised = true;
  // The flags are set before the event is raised, so a listener that reads them while handling it
  // finds the data ready.
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeDefinitionsUpdated>(true);
  Tick();
  EXPECT_EQ(select->friendsPlayText->text(), "3 friends play");
  EXPECT_FALSE(select->loadingSpinner->activeSelf());
}

TEST_F(CreationFlow, StartWaitsForEnoughPlayersThePickerAddsThemAndTheOptionsAreSent) {
  StartChallengeScreen* start = Choose(0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->challengeDescription->text(), "About duel");
  EXPECT_EQ(start->selectedNumAttempts->Shown(), "3 attempts");
  EXPECT_EQ(start->selectedDuration->Shown(), "24 hours");
  EXPECT_FALSE(start->startButton->interactable()) << "the creator alone is below two players";
  EXPECT_TRUE(start->startDisabledButton->gameObject().activeSelf());
  // Both buttons are pressed below the minimum, the one that stands in for start and start itself,
  // and neither may send a create.
  start->startDisabledButton->Press();
  start->startButton->Press();
  Tick();
  EXPECT_TRUE(challenges->creates.empty());

  SelectChallengeParticipantsScreen* picker = OpenPicker(*start);
  ASSERT_NE(picker, nullptr);
  // The creator first and locked, then the friends who play, by name; cat plays something else.
  EXPECT_EQ(Names(*picker), (std::vector<std::string>{"me*", "amy", "bob", "zoe"}));
  // Selecting past the most players stops continue; one fewer allows it again.
  Toggle(*picker, "amy", true);
  Toggle(*picker, "bob", true);
  Toggle(*picker, "zoe", true);
  // me, amy, bob and zoe make 4, one more than duel's 3.
  EXPECT_FALSE(picker->continueButton->interactable());
  // The count shows the real selection of 4 and is not cut off at the maximum, so the player sees
  // how many to remove.
  EXPECT_EQ(picker->participantCountParams->GetParameterValue("NUM_PLAYERS"), "4");
  // Without bob the selection is me, amy and zoe, which is exactly the maximum of 3 and therefore
  // allowed.
  Toggle(*picker, "bob", false);
  EXPECT_TRUE(picker->continueButton->interactable());
  picker->continueButton->Press();
  Tick(2);

  // Compares pointers: the picker closed onto the same start screen, so `start` is still good to
  // use below.
  ASSERT_EQ(Top<StartChallengeScreen>(), start);
  EXPECT_TRUE(start->startButton->interactable());
  EXPECT_EQ(start->participantAvatars->ShownAvatarIds().size(), 3u);
  // One week, unlimited attempts, through the flyouts.
  start->numTriesFlyout->toggles[2]->SetIsOn(true);
  // The toggles stand in the order of the options, so the index picks the value: 1 is one week
  // here, and 2 was unlimited in the attempts flyout.
  start->durationFlyout->toggles[1]->SetIsOn(true);
  Tick();
  EXPECT_EQ(start->selectedNumAttempts->Shown(), "Unlimited attempts");
  EXPECT_EQ(start->selectedDuration->Shown(), "One week");
  start->startButton->Press();
  // No Tick comes before this check: the create has to be sent by the press itself.
  ASSERT_EQ(challenges->creates.size(), 1u);
  const auto& made = challenges->creates.front();
  EXPECT_EQ(made.definition->Id(), "duel");
  EXPECT_EQ(made.attempts, 0) << "unlimited";
  EXPECT_EQ(made.players, 3);
  // 7 days of 86400 seconds.
  EXPECT_EQ(made.seconds, 604800);
  // The creator is among the invitees, which is why their number equals `players`. The ids come in
  // sorted order, as the flow keeps its participants in a std::set.
  EXPECT_EQ(made.invitees, (std::vector<std::string>{"backend-amy", "backend-me", "backend-zoe"}));
  // The wheel stays up until OnChallengeCreated answers; the next test checks that a failure takes
  // it down.
  EXPECT_TRUE(screens->IsSpinningWheelActive());
}

TEST_F(CreationFlow, ACreatedChallengeClosesTheFlowAndIsPlayedAFailureShowsTheErrorAndKeepsTheFlow) {
  // Entry 1 is solo. Its minimum of 1 is met by the creator, so the picker is not needed and the
  // options keep their defaults of 3 attempts and 86400 seconds.
  StartChallengeScreen* start = Choose(1);  // one player is enough
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->startButton->interactable());
  start->startButton->Press();
  ASSERT_EQ(challenges->creates.size(), 1u);
  EXPECT_EQ(challenges->creates.front().attempts, 3);
  EXPECT_EQ(challenges->creates.front().seconds, 86400);

  // A failed answer carries an empty challenge pointer, so a listener must look at the flag before
  // it touches the challenge.
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeCreated>(false, challenges->definitions[1], SC::ChallengePtr());
  Tick();
  auto* popup = Top<Quillarc::InfoPopupScreen>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_infoText->text(), "Something went wrong. Please try again.");
  EXPECT_FALSE(screens->IsSpinningWheelActive());
  popup->_buttonOk->Press();
  Tick();
  ASSERT_EQ(Top<StartChallengeScreen>(), start) << "the player can try again";
  // The flow state must survive the failure too, or a second try would have no definition to
  // create from.
  EXPECT_EQ(CreateChallengeFlowState::Instance().ChallengeDefinitionId(), "solo");

  SC::ChallengePtr made = Challenge("new", std::chrono::hours(24));
  // The success is raised without pressing start again, so it also shows that the flow still
  // listens after an earlier failure.
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeCreated>(true, challenges->definitions[1], made);
  Tick();
  EXPECT_FALSE(screens->IsAnyScreenActive()) << "every screen of the flow closed";
  ASSERT_EQ(challenges->attempted.size(), 1u);
  // The very challenge from the answer is handed on to be played, not a copy or a lookup by its
  // id.
  EXPECT_EQ(challenges->attempted.front(), made);
}

TEST_F(CreationFlow, TheBackKeyClosesAnOpenFlyoutBeforeTheScreen) {
  StartChallengeScreen* start = Choose(0);
  ASSERT_NE(start, nullptr);
  // Any toggle of this group that is on counts as an open flyout, and dismissFlyouts is active for
  // as long as one is.
  start->detailsFlyoutToggleGroup->toggles().front()->SetIsOn(true);
  Tick();
  EXPECT_TRUE(start->dismissFlyouts->gameObject().activeSelf());
  // Press and release each get their own frame, so the second call is seen as a new key press and
  // not as the key still held.
  const auto back = [&] {
    Platform::Keyboard::Press(Platform::Key::Escape);
    Tick();
    Platform::Keyboard::Release(Platform::Key::Escape);
    Tick();
  };
  back();
  EXPECT_EQ(Top<StartChallengeScreen>(), start);
  EXPECT_FALSE(start->detailsFlyoutToggleGroup->AnyTogglesOn());
  EXPECT_FALSE(start->dismissFlyouts->gameObject().activeSelf());
  // With no flyout open the same key now closes the start screen and uncovers the selection
  // beneath it.
  back();
  EXPECT_NE(Top<SelectChallengeScreen>(), nullptr);
}

TEST(ChallengeFlowOptions, EachOptionsValueTermAndOutOfRangeValues) {
  EXPECT_EQ(AllowedAttemptsExtensions::ToInt(AllowedAttempts::One), 1);
  EXPECT_EQ(AllowedAttemptsExtensions::ToInt(AllowedAttempts::Three), 3);
  EXPECT_EQ(AllowedAttemptsExtensions::ToInt(AllowedAttempts::Unlimited), 0);
  // An unknown attempts value gives 0, the same number as Unlimited, so the result alone cannot
  // tell the two apart.
  EXPECT_EQ(AllowedAttemptsExtensions::ToInt(static_cast<AllowedAttempts>(-1)), 0);
  EXPECT_EQ(AllowedDurationExtensions::ToInt(AllowedDuration::OneDay), 86400);
  EXPECT_EQ(AllowedDurationExtensions::ToInt(AllowedDuration::OneWeek), 604800);
  EXPECT_EQ(AllowedDurationExtensions::ToInt(static_cast<AllowedDuration>(7)), 0);
  // The two message helpers differ: success reads "OK" for an invite but is empty for a claim, and
  // an unknown value is empty for an invite but "generic error" for a claim.
  EXPECT_EQ(InviteParticipantsResultExtensions::GetErrorMessage(InviteParticipantsResult::OK), "OK");
  EXPECT_EQ(InviteParticipantsResultExtensions::GetErrorMessage(static_cast<InviteParticipantsResult>(9)), "");
  EXPECT_EQ(ClaimRewardResultExtensions::ErrorMessage(ClaimRewardResult::OK), "");
  EXPECT_EQ(ClaimRewardResultExtensions::ErrorMessage(ClaimRewardResult::NoReward), "no reward");
  EXPECT_EQ(ClaimRewardResultExtensions::ErrorMessage(static_cast<ClaimRewardResult>(9)), "generic error");
}

TEST_F(CreationFlow, AFlyoutWithNothingOnKeepsTheChosenOption) {
  StartChallengeScreen* start = Choose(1);
  ASSERT_NE(start, nullptr);
  // One attempt and one week both differ from the defaults, so an option that was kept cannot be
  // mistaken for one that was reset.
  start->numTriesFlyout->toggles[0]->SetIsOn(true);
  start->durationFlyout->toggles[1]->SetIsOn(true);
  Tick();
  // The chosen toggles tapped again: each flyout has nothing on.
  for (ChallengeOptionFlyout* flyout : {start->numTriesFlyout.Get(), start->durationFlyout.Get()})
    for (const auto& toggle : flyout->toggles) toggle->SetIsOn(false);
  // The frame in which the screen sees the empty flyouts and turns the toggles of the chosen
  // options on again.
  Tick();
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  EXPECT_EQ(flow.Attempts(), AllowedAttempts::One);
  EXPECT_EQ(flow.Duration(), AllowedDuration::OneWeek);
  EXPECT_EQ(start->selectedNumAttempts->Shown(), "1 attempt");
  EXPECT_EQ(start->selectedDuration->Shown(), "One week");
  EXPECT_TRUE(start->numTriesFlyout->toggles[0]->isOn()) << "the chosen option shows on again";
  EXPECT_TRUE(start->durationFlyout->toggles[1]->isOn());
  start->startButton->Press();
  ASSERT_EQ(challenges->creates.size(), 1u);
  // If nothing on were read as an out-of-range option, ToInt would turn it into 0, which means
  // unlimited attempts.
  EXPECT_EQ(challenges->creates.front().attempts, 1) << "not unlimited";
  EXPECT_EQ(challenges->creates.front().seconds, 604800);
}

TEST_F(CreationFlow, InvitingToARunningChallengeLocksItsPlayersAndSendsOnlyTheNewOnes) {
  // Each participant is an id, the attempts used and the score. amy has not played yet but is
  // already in the challenge, so her row is locked as well.
  SC::ChallengePtr running = Challenge("run", std::chrono::hours(24), {{"backend-me", 1, 10}, {"backend-amy", 0, 0}});
  challenges->challenges = {running};
  // The same model serves both openings of the picker below, and it holds the selection.
  auto model = std::make_shared<AddPlayersToExistingChallengeModel>("aerorigracer", running);
  screens->PushScreen(ScreenType::ChallengeAddFriendsScreen,
                      std::make_shared<SelectChallengeParticipantsScreen::ChallengeParticipantsParam>(model));
  Tick(2);
  auto* picker = Top<SelectChallengeParticipantsScreen>();
  ASSERT_NE(picker, nullptr);
  // Locked rows come first and each group is sorted by name, so amy stands before the creator
  // here.
  EXPECT_EQ(Names(*picker), (std::vector<std::string>{"amy*", "me*", "bob", "zoe"}));

  // Nothing new: done at once, nothing sent.
  picker->continueButton->Press();
  Tick();
  EXPECT_TRUE(challenges->invites.empty());
  EXPECT_EQ(Top<SelectChallengeParticipantsScreen>(), nullptr);

  screens->PushScreen(ScreenType::ChallengeAddFriendsScreen,
                      std::make_shared<SelectChallengeParticipantsScreen::ChallengeParticipantsParam>(model));
  Tick(2);
  picker = Top<SelectChallengeParticipantsScreen>();
  ASSERT_NE(picker, nullptr);
  Toggle(*picker, "bob", true);
  picker->continueButton->Press();
  ASSERT_EQ(challenges->invites.size(), 1u);
  // amy and me are selected too but already belong to the challenge, so bob is the only one sent.
  EXPECT_EQ(challenges->invites.front().second, std::vector<std::string>{"backend-bob"});
  EXPECT_TRUE(picker->loadingSpinner->activeSelf());
  // Back is blocked while the answer is awaited.
  EXPECT_FALSE(picker->backButton->interactable());
  // An answer for another challenge is not this one's.
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeInvitesSent>(true, Challenge("other", std::chrono::hours(1)));
  EXPECT_TRUE(picker->loadingSpinner->activeSelf());
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeInvitesSent>(false, running);
  Tick();
  auto* popup = Top<Quillarc::InfoPopupScreen>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_infoText->text(), "Something went wrong. Please try again.");
  popup->_buttonOk->Press();
  Tick();
  ASSERT_EQ(Top<SelectChallengeParticipantsScreen>(), picker) << "the picker stays with its selection";
  // The selection survives the failure in the model, so continuing again would still include bob.
  EXPECT_TRUE(model->IsPlayerSelected("backend-bob"));
}

TEST_F(CreationFlow, ARowTappedInTheFrameItWasMadeCountsItsPlayer) {
  StartChallengeScreen* start = Choose(0);
  ASSERT_NE(start, nullptr);
  // Pressed directly and not through OpenPicker, whose two Ticks would let frames pass. The row
  // must react to its toggle from the moment it is made.
  start->addParticipants->Press();
  auto* picker = Top<SelectChallengeParticipantsScreen>();
  ASSERT_NE(picker, nullptr);
  Toggle(*picker, "bob", true);
  EXPECT_TRUE(picker->Model()->IsPlayerSelected("backend-bob"));
}

TEST(SelectChallengeParticipantsSort, EachModeIsStableAndThenByName) {
  // A minimal model that fills in the pure virtual methods; Sort gets it to learn who is selected.
  struct Model final : ChallengeParticipantsScreenModel {
    Model() : ChallengeParticipantsScreenModel("g", 8, "", "", "") {}
    bool CanDeselectParticipant(const std::string&) override { return true; }
    void SubmitChanges(OnComplete) override {}
  } model;
  model.SelectedParticipants = {"b-bob"};
  std::vector<SelectChallengeParticipantsScreen::PlayerReference> players;
  // The players are listed in none of the expected orders, so each result below has to come from
  // the sort.
  for (const auto& [name, online] : std::vector<std::pair<std::string, bool>>{{"eve", true}, {"bob", false}, {"dan", true}, {"ann", false}}) {
    Presence presence;
    presence.Status = online ? PresenceStatus::Online : PresenceStatus::Away;
    players.push_back({false, Profile(name, "b-" + name, name, name, "", {}, {}, 0), presence});
  }
  // cid has no presence at all, which Sort must accept and not read through.
  players.push_back({false, Profile("cid", "b-cid", "cid", "cid", "", {}, {}, 0), std::nullopt});
  // Sorts a copy, so every mode starts from the same unsorted list and not from the result of the
  // one before.
  const auto order = [&](SelectChallengeParticipantsScreen::SortMode mode) {
    auto sorted = players;
    SelectChallengeParticipantsScreen::Sort(sorted, mode, model);
    std::string names;
    for (const auto& player : sorted) names += player.Profile.InternalDisplayName() + " ";
    return names;
  };
  EXPECT_EQ(order(SelectChallengeParticipantsScreen::SortMode::Name), "ann bob cid dan eve ");
  // Away is not online, and a player without presence shows offline.
  EXPECT_EQ(order(SelectChallengeParticipantsScreen::SortMode::Online), "dan eve ann bob cid ");
  // bob is the one selected player and moves to the front; the rest follow by name.
  EXPECT_EQ(order(SelectChallengeParticipantsScreen::SortMode::Selected), "bob ann cid dan eve ");
}

}  // namespace
