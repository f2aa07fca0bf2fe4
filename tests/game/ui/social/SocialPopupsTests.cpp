// The friends popup and the invite popup over a party, friends and an inbox made by hand:
// which tab opens first, what each row offers whom, how the row pools grow and empty, and
// what invite and the answers send.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/managers/IPartySystem.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "game/ui/social/FriendsPopup.hpp"
#include "game/ui/social/FriendsPopupFriendEntry.hpp"
#include "game/ui/social/FriendsPopupListHeader.hpp"
#include "game/ui/social/FriendsPopupPartyMember.hpp"
#include "game/ui/social/FriendsPopupRequestEntry.hpp"
#include "game/ui/social/InvitePopup.hpp"
#include "game/ui/social/InvitePopupFriendEntry.hpp"
#include "game/ui/social/InvitePopupPartyMember.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UITests {
namespace {

using SKV::Managers::FriendData;
using SKV::Managers::FriendRequestData;
using SKV::Managers::InboxCategory;
using SKV::Managers::Message;
using SKV::Managers::UIPopups;
using SKV::UI::FriendsPopup;
using Tab = FriendsPopup::Categories;
using Status = FriendData::PresenceStatus;

// A friends system whose lists the tests fill directly. Changing a list tells no one; ListUpdated
// has to be called for an open popup to hear of it. Answers to requests are only written down, so
// a request stays in the incoming list after it was accepted or declined.
class FakeFriends : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IFriendManager {
 public:
  // The factory key. The fixture registers the fake under this name before Boot, and Boot creates
  // the system from it.
  static constexpr const char* kClassName = "SKV.Managers.FriendManager";
  void AddListener(SKV::Managers::IFriendManagerListener* l) override { listeners.push_back(l); }
  void RemoveListener(SKV::Managers::IFriendManagerListener* l) override { std::erase(listeners, l); }
  void ListUpdated() {
    // Walks the live listener vector, so a listener must not add or remove itself while it is
    // being told.
    for (auto* l : listeners) l->OnFriendsListUpdated();
  }
  bool IsFriend(const std::string& id) const override {
    FriendData found;
    return TryGetFriend(id, found);
  }
  bool TryGetFriend(const std::string& id, FriendData& out) const override {
    // Friends returns a new vector by value, which the loop keeps alive until it ends. On a match
    // the friend is copied to out before true is returned; on a miss out is left untouched.
    for (const FriendData& f : Friends())
      if (f.UserId == id) return out = f, true;
    return false;
  }
  std::vector<FriendData> OnlineFriends() const override { return online; }
  std::vector<FriendData> OfflineFriends() const override { return offline; }
  std::vector<FriendData> Friends() const override {
    // Online friends come first, then the offline ones, each in the order the test gave.
    std::vector<FriendData> all = online;
    all.insert(all.end(), offline.begin(), offline.end());
    return all;
  }
  const std::vector<FriendRequestData>& IncomingFriendRequestData() const override { return incoming; }
  bool AcceptFriendRequest(const std::string& id) override { return answers.push_back("accept " + id), true; }
  bool DeclineFriendRequest(const std::string& id) override { return answers.push_back("decline " + id), true; }
  std::string BuildGameStatus(const FriendData*) const override { return "In menus"; }

  std::vector<FriendData> online, offline;
  std::vector<FriendRequestData> incoming;
  std::vector<std::string> answers;
  std::vector<SKV::Managers::IFriendManagerListener*> listeners;
};

// An inbox with only party invitations in it. Received ones are set by the test, sent ones are
// remembered by the receiver's id, and what the popups send is logged as text in the order it was
// sent, so a test can compare whole conversations.
class FakeMessages : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IMessageManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.MessageManager";
  void AddListener(SKV::Managers::IMessageManagerListener*) override {}
  void RemoveListener(SKV::Managers::IMessageManagerListener*) override {}
  // The categories are flags and may be combined; one matching flag is enough. Received
  // invitations are looked up by the sender's id, sent ones by the receiver's.
  bool InboxContains(const std::string& id, InboxCategory categories) const override {
    const auto has = [&](InboxCategory c) { return (static_cast<int>(categories) & static_cast<int>(c)) != 0; };
    const bool received = std::any_of(invites.begin(), invites.end(), [&](const Message& m) { return m.Content.SenderUserID == id; });
    return (has(InboxCategory::ReceivedPartyInvite) && received) || (has(InboxCategory::SentPartyInvite) && sentInvites.count(id));
  }
  std::int32_t InboxCount(InboxCategory c) const override {
    return c == InboxCategory::ReceivedPartyInvite ? static_cast<std::int32_t>(invites.size()) : 0;
  }
  std::vector<Message> InboxMessages(InboxCategory c) const override {
    return c == InboxCategory::ReceivedPartyInvite ? invites : std::vector<Message>{};
  }
  bool SendPartyInvite(const std::string& id) override {
    // Remembering the id here makes InboxContains report a sent invitation from now on, which is
    // what lets a row turn grey after its button is pressed.
    sentInvites.insert(id);
    return sent.push_back("invite " + id), true;
  }
  bool SendPartyJoinRequest(const std::string& id) override { return sent.push_back("join " + id), true; }
  bool SendPartyInviteResponse(const std::string& id, bool accept) override {
    // Only the answer is logged. The invitation stays in the inbox, so the same row can be
    // answered again.
    return sent.push_back(std::string(accept ? "accept " : "decline ") + id), true;
  }

  std::vector<Message> invites;
  std::set<std::string> sentInvites;
  std::vector<std::string> sent;
};

// The scene's party: members by presence id, the first the local player.
class FakeParty : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return static_cast<std::int32_t>(members.size()); }
  std::vector<SKV::PartyMember> PartyMembers() const override { return members; }
  std::int32_t MaxMemberCount() const override { return max; }
  bool IsInParty() const override { return inParty; }
  bool IsPartyMember(const std::string& id) const override {
    // A member is found by presence id or by account id, so "p2" and "acc-p2" both name the same
    // one.
    return std::any_of(members.begin(), members.end(), [&](const SKV::PartyMember& m) {
      return m.UserId == id || m.Data.canonicalID == id;
    });
  }
  bool IsPartyLeader() const override { return leader == self; }
  bool IsPartyLeader(const std::string& id) const override { return id == leader; }
  std::string SelfUserId() const override { return self; }
  // Counts the call and reports success, but leaves the members and inParty as they were. A test
  // that needs the player outside the party changes those itself.
  bool LeaveParty(Tessarine::Party::ELeavePartyReason) override { return ++leaves, true; }
  void AddListener(Tessarine::Party::IPartySystemListener* l) override { listeners.push_back(l); }
  void RemoveListener(Tessarine::Party::IPartySystemListener* l) override { std::erase(listeners, l); }

  // Adds a member without telling the listeners, so with the popup open the test must call
  // SyncPartyTab afterwards. The account id is built from the presence id: "p2" becomes "acc-p2".
  void Add(const std::string& presence, const std::string& name) {
    SKV::PartyMember member;
    member.UserId = presence;
    member.Data.canonicalID = "acc-" + presence;
    member.Data.username = name;
    members.push_back(member);
  }

  std::vector<SKV::PartyMember> members;
  // Both start as the same id, which makes the local player the leader. Moving the lead means
  // changing leader only.
  std::string self = "me", leader = "me";
  std::int32_t max = 4;
  bool inParty = true;
  int leaves = 0;
  std::vector<Tessarine::Party::IPartySystemListener*> listeners;
};

// A friend who can be both invited and joined: online, in the main menu, with a valid substatus.
// Tests change one property at a time to see what it takes away. The backend id differs from the
// user id, so a row that compares the wrong one with the party is noticed.
FriendData Friend(const std::string& id, Status status = Status::Online) {
  FriendData data;
  data.UserId = id;
  data.BackendId = id + "-backend";
  data.DisplayName = "Pilot " + id;
  data.HasPresence = true;
  data.Status = status;
  data.HasValidSubstatus = true;
  data.ActiveGame = data.OptionsGameName = "aerorig";
  data.GameState = SKV::Managers::EFriendGameState::MainMenu;
  return data;
}

// The sender's id is what InboxContains searches for and what the answers are logged with, so it
// is set along with the subject and the name.
Message InviteFrom(const std::string& id) {
  Message message;
  message.Subject = SKV::Managers::MessageSubjects::PARTY_INVITE;
  message.Content.SenderUserID = id;
  message.Content.SenderDisplayName = "Pilot " + id;
  return message;
}

class SocialPopupTest : public InterfaceTest {
 protected:
  // The party object and the three fakes are in place before Boot, which starts the systems. Only
  // then are the fakes and popups looked up. The pointers do not own anything; they stay valid for
  // as long as the interface does.
  SocialPopupTest() {
    party = &Platform::GameObject::Create("Party").AddComponent<FakeParty>();
    party->Add("me", "Me");
    using SKV::Managers::GameSystemFactory;
    GameSystemFactory::Register(FakeLocalizationManager::kClassName, [] { return std::make_unique<FakeLocalizationManager>(); });
    GameSystemFactory::Register(FakeFriends::kClassName, [] { return std::make_unique<FakeFriends>(); });
    GameSystemFactory::Register(FakeMessages::kClassName, [] { return std::make_unique<FakeMessages>(); });
    Boot();
    friends = SKV::GameManager::Get<FakeFriends>();
    messages = SKV::GameManager::Get<FakeMessages>();
    popup = ui->GetPopup<FriendsPopup>(UIPopups::Social);
    invite = ui->GetPopup<SKV::UI::InvitePopup>(UIPopups::InviteFriendsToParty);
  }

  // Opens the friends popup and lets its row batches arrive.
  void Open() {
    ui->ShowPopup(UIPopups::Social);
    Tick(3);
  }
  // The pool also keeps rows that are hidden and emptied, so its size says nothing about what is
  // shown. Only rows that hold data count here.
  std::vector<const SKV::UI::FriendsPopupFriendEntry*> ShownFriends() const {
    std::vector<const SKV::UI::FriendsPopupFriendEntry*> shown;
    for (const auto& ref : popup->FriendEntries())
      if (auto* entry = dynamic_cast<const SKV::UI::FriendsPopupFriendEntry*>(ref.Get()); entry && entry->hasData())
        shown.push_back(entry);
    return shown;
  }
  // Searches by the friend's user id, not the backend id, and returns null when no filled row
  // shows that friend.
  const SKV::UI::FriendsPopupFriendEntry* ShownFriend(const std::string& id) const {
    for (const auto* entry : ShownFriends())
      if (entry->Data->UserID == id) return entry;
    return nullptr;
  }
  // The text the fake localization gives for a term: a hash sign and the term's number. Tests can
  // check which term was used without depending on a translation.
  static std::string Term(SKV::LocalizationLookUp::Term term) { return "#" + std::to_string(static_cast<int>(term)); }

  FakeParty* party = nullptr;
  FakeFriends* friends = nullptr;
  FakeMessages* messages = nullptr;
  FriendsPopup* popup = nullptr;
  SKV::UI::InvitePopup* invite = nullptr;
};

TEST_F(SocialPopupTest, TheFirstTabIsTheFullPartyThenWaitingRequestsThenTheFriends) {
  ASSERT_NE(popup, nullptr) << "the program builds the friends popup";
  Open();
  EXPECT_EQ(popup->CurrentTab(), Tab::Friends) << "alone with nothing waiting";
  EXPECT_TRUE(popup->FriendsTabOpen());
  // The first tab is picked when the popup opens, so it is closed and given time to go before the
  // next situation is set up.
  ui->CloseAllPopups();
  Tick(20);

  // One invitation and no friend request: this alone moves the first tab from Friends to Requests,
  // and the crumb counts it as 1.
  messages->invites.push_back(InviteFrom("nova"));
  Open();
  EXPECT_EQ(popup->CurrentTab(), Tab::Requests) << "a party invitation waits";
  popup->SyncRequestsNotificationCrumb();
  EXPECT_EQ(popup->_txtRequestsCrumb->text(), "1");
  EXPECT_TRUE(popup->_imgRequestsCrumb->enabled());
  ui->CloseAllPopups();
  Tick(20);

  // The invitation is still waiting, so this shows that the party goes before requests and not
  // merely before friends.
  party->Add("p2", "Nova");
  Open();
  EXPECT_EQ(popup->CurrentTab(), Tab::Party) << "a party of two comes first, whatever waits";
  // The content groups follow the order of the tab categories; group 0 is the party.
  EXPECT_TRUE(popup->_groupContent[0]->gameObject().activeSelf());
  EXPECT_FALSE(popup->_groupContent[1]->gameObject().activeSelf());
}

TEST_F(SocialPopupTest, ThePartyTabCountsToThePartysLimitAndOffersOnlyWhatFitsEachPlace) {
  party->Add("p2", "Nova");
  party->Add("p3", "Orbit");
  Open();
  // Three of four: the local player, Nova and Orbit, against the limit of 4 the fake party gives.
  EXPECT_EQ(popup->_txtHeader->text(), Term(SKV::LocalizationLookUp::Term::Skvgame_Parties_LABEL_PARTYMEMBERS) + " (3/4)")
      << "the party holds four";
  EXPECT_TRUE(popup->_btnLeaveParty->gameObject().activeSelf());
  EXPECT_TRUE(popup->_btnInvitePartyMember->gameObject().activeSelf());
  const auto& places = popup->_partyMembers;
  // Stops the test here if there are too few places, since places up to index 3 are read below.
  ASSERT_GE(places.size(), 4u);
  // The local player (leader): no kick, no add, the leader icon.
  EXPECT_FALSE(places[0]->_objButtonKick->activeSelf());
  EXPECT_FALSE(places[0]->_objButtonAdd->activeSelf());
  EXPECT_TRUE(places[0]->_imgLeader->enabled());
  // Another member: kick (the player leads) and add friend; no leader icon.
  EXPECT_TRUE(places[1]->_objButtonKick->activeSelf());
  EXPECT_TRUE(places[1]->_objButtonAdd->activeSelf());
  EXPECT_FALSE(places[1]->_imgLeader->enabled());
  EXPECT_FALSE(places[3]->gameObject().activeSelf()) << "the free place is hidden and emptied";
  EXPECT_FALSE(places[3]->hasData());

  // Led by another: nobody can be kicked.
  party->leader = "p2";
  // The leader was changed directly and no listener was told, so the tab is refreshed by hand.
  popup->SyncPartyTab();
  EXPECT_FALSE(places[1]->_objButtonKick->activeSelf());
  // The leader icon moves to p2 at place 1, while the local player loses the right to kick anyone.
  EXPECT_TRUE(places[1]->_imgLeader->enabled());
  EXPECT_FALSE(places[2]->_objButtonKick->activeSelf());

  // The fourth member fills the party of four, so the invite button goes and the header reads 4/4.
  party->Add("p4", "Comet");
  popup->SyncPartyTab();
  EXPECT_FALSE(popup->_btnInvitePartyMember->gameObject().activeSelf()) << "a full party invites no one";
  EXPECT_EQ(popup->_txtHeader->text(), Term(SKV::LocalizationLookUp::Term::Skvgame_Parties_LABEL_PARTYMEMBERS) + " (4/4)");
  // Leaving asks first; only the yes leaves.
  popup->_btnLeaveParty->Press();
  Tick(20);
  auto* question = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(UIPopups::ConfirmationDialogue);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(ui->QueryPopupIsOpen(UIPopups::ConfirmationDialogue));
  // Opening the question must not leave the party yet; the counter only moves with the yes below.
  EXPECT_EQ(party->leaves, 0);
  question->_btnYes->Press();
  EXPECT_EQ(party->leaves, 1);
}

TEST_F(SocialPopupTest, AloneOrOutsideAPartyThereIsNoLeaveAndOutsideNoInvite) {
  Open();
  // Alone and with nothing waiting the popup opens on Friends, so the party tab has to be chosen.
  popup->OpenTab(Tab::Party);
  EXPECT_FALSE(popup->_btnLeaveParty->gameObject().activeSelf());
  EXPECT_FALSE(popup->_btnLeaveParty->interactable());
  EXPECT_TRUE(popup->_btnInvitePartyMember->gameObject().activeSelf()) << "alone, friends can still be invited";
  // Now there is no party at all. Before, the player was its only member, which hides the leave
  // button but still allows inviting.
  party->inParty = false;
  party->members.clear();
  popup->SyncPartyTab();
  EXPECT_FALSE(popup->_btnInvitePartyMember->gameObject().activeSelf());
}

TEST_F(SocialPopupTest, TheFriendRowsGrowByOneBatchAndSurplusRowsAreHiddenAndCleared) {
  for (int i = 0; i < 5; ++i) friends->online.push_back(Friend("on" + std::to_string(i)));
  for (int i = 0; i < 3; ++i) friends->offline.push_back(Friend("off" + std::to_string(i), Status::Offline));
  Open();
  // Five online and three offline friends share one pool of eight rows; the parent checked below
  // decides which list a row stands in.
  EXPECT_EQ(popup->FriendEntries().size(), 8u);
  EXPECT_EQ(ShownFriends().size(), 8u);
  EXPECT_EQ(popup->_headerOnlineFriends->_txtCount->text(), "5");
  EXPECT_EQ(popup->_headerOfflineFriends->_txtCount->text(), "3");
  EXPECT_EQ(ShownFriend("on0")->transform().parent(), popup->_rectOnlineFriendEntries.Get());
  EXPECT_EQ(ShownFriend("off0")->transform().parent(), popup->_rectOfflineFriendEntries.Get());
  EXPECT_FALSE(popup->_headerOnlineFriends->ShowsPlaceholder());

  // Two online friends are left and no offline ones. The eight rows stay in the pool: 2 are filled
  // and 8 - 2 = 6 are hidden and emptied.
  friends->online.resize(2);
  friends->offline.clear();
  friends->ListUpdated();
  Tick();
  EXPECT_EQ(popup->FriendEntries().size(), 8u) << "the pool never shrinks";
  EXPECT_EQ(ShownFriends().size(), 2u);
  int hidden = 0;
  // A row counts only if it is both emptied and inactive, so one that is hidden but still holds an
  // old friend makes the sum fall short.
  for (const auto& entry : popup->FriendEntries()) hidden += !entry->hasData() && !entry->gameObject().activeSelf();
  EXPECT_EQ(hidden, 6);
  EXPECT_TRUE(popup->_headerOfflineFriends->ShowsPlaceholder()) << "an empty list shows its placeholder";
  EXPECT_EQ(popup->_headerOfflineFriends->_txtCount->text(), "0");

  // A collapsed list opens again on the next press of its header.
  popup->_headerOnlineFriends->ToggleCollapsed();
  EXPECT_FALSE(popup->_headerOnlineFriends->IsExpanded());
  popup->_headerOnlineFriends->ToggleCollapsed();
  EXPECT_TRUE(popup->_headerOnlineFriends->IsExpanded());
}

TEST_F(SocialPopupTest, AFriendsRowOffersInviteAndJoinOnlyWhereTheyCanWork) {
  FriendData member = Friend("member");
  // The party member's id is the friend's backend id, so the row must use that one to see that the
  // friend is already in the party.
  party->Add("member-backend", "Pilot member");
  FriendData pending = Friend("pending");
  FriendData lobby = Friend("lobby");
  lobby.GameState = SKV::Managers::EFriendGameState::InLobby;
  FriendData fullParty = Friend("full");
  fullParty.Substatus.PartySize = 4;
  friends->online = {member, pending, lobby, fullParty, Friend("free")};
  // Marked as invited before the popup opens, so the row has to read it from the inbox and not
  // from an earlier press.
  messages->sentInvites.insert("pending");
  Open();
  popup->OpenTab(Tab::Friends);
  Tick(2);

  const auto* inParty = ShownFriend("member");
  ASSERT_NE(inParty, nullptr);
  EXPECT_FALSE(inParty->_btnInvite->gameObject().activeSelf());
  EXPECT_FALSE(inParty->_btnJoin->gameObject().activeSelf());

  const auto* waiting = ShownFriend("pending");
  EXPECT_TRUE(waiting->_btnInvite->gameObject().activeSelf());
  // The button stays visible but cannot be pressed, and its text says the request is out; a party
  // member's row has no button at all.
  EXPECT_FALSE(waiting->_btnInvite->interactable());
  EXPECT_EQ(waiting->_txtInviteButton->text(), Term(SKV::LocalizationLookUp::Term::Skvgame_Parties_BUTTON_REQUESTSENT));

  EXPECT_FALSE(ShownFriend("lobby")->_btnJoin->gameObject().activeSelf()) << "a friend in the lobby";
  EXPECT_FALSE(ShownFriend("full")->_btnJoin->gameObject().activeSelf()) << "a friend in a full party";

  const auto* free = ShownFriend("free");
  EXPECT_TRUE(free->_btnJoin->gameObject().activeSelf());
  EXPECT_TRUE(free->_btnInvite->interactable());
  EXPECT_EQ(free->_txtInviteButton->text(), Term(SKV::LocalizationLookUp::Term::Skvgame_Notifications_BUTTON_INVITE));
  // Both go through the same message log, so the comparison also checks their order and that one
  // press sends one message.
  free->_btnInvite->Press();
  free->_btnJoin->Press();
  EXPECT_EQ(messages->sent, (std::vector<std::string>{"invite free", "join free"}));
}

// An invitation arrives (its notice fills the requests tab, its rows coming in a batch) just
// as the player opens the popup on that tab: the rows show once the batch is in, and do not
// stay hidden behind the loading visual.
TEST_F(SocialPopupTest, ATabOpenedWhileANoticeFillsItShowsItsRowsOnceTheFillEnds) {
  messages->invites = {InviteFrom("host")};
  // The notice reaches the popup while it is still closed and starts the filling. No frame runs
  // before ShowPopup, so the popup opens in the middle of it.
  popup->OnInboxUpdated(nullptr);  // the batch for its row is on its way
  ui->ShowPopup(UIPopups::Social);
  ASSERT_EQ(popup->CurrentTab(), Tab::Requests);
  Tick(5);
  // The category doubles as the index into the content groups.
  const auto requests = static_cast<std::size_t>(Tab::Requests);
  EXPECT_TRUE(popup->_groupContent[requests]->gameObject().activeSelf());
  EXPECT_FALSE(popup->_groupLoadingVisual->gameObject().activeSelf());
  bool shown = false;
  // Having data is not enough: the accept button must also be active and take presses, which it
  // would not under a hidden group.
  for (const auto& ref : popup->RequestEntries())
    if (auto* row = dynamic_cast<SKV::UI::FriendsPopupRequestEntry*>(ref.Get()); row && row->hasData())
      shown = row->_btnAccept && row->_btnAccept->IsActive() && row->_btnAccept->IsInteractable();
  EXPECT_TRUE(shown) << "the invitation's accept button can be pressed";
}

TEST_F(SocialPopupTest, RequestRowsAnswerFriendRequestsAndPartyInvitations) {
  FriendRequestData request;
  request.FriendId = "asker";
  request.DisplayName = "Asker";
  friends->incoming = {request};
  messages->invites = {InviteFrom("host")};
  Open();
  ASSERT_EQ(popup->CurrentTab(), Tab::Requests);
  EXPECT_EQ(popup->_headerFriendRequests->_txtCount->text(), "1");
  EXPECT_EQ(popup->_headerPartyInvitations->_txtCount->text(), "1");
  std::vector<SKV::UI::FriendsPopupRequestEntry*> rows;
  for (const auto& ref : popup->RequestEntries())
    if (auto* row = dynamic_cast<SKV::UI::FriendsPopupRequestEntry*>(ref.Get()); row && row->hasData()) rows.push_back(row);
  // Friend requests come before party invitations in the pool, so row 0 is the asker and row 1 the
  // host.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->_txtDisplayName->text(), "Asker");
  EXPECT_EQ(rows[0]->transform().parent(), popup->_rectFriendRequestEntries.Get());
  EXPECT_EQ(rows[1]->transform().parent(), popup->_rectPartyInvitationEntries.Get());
  rows[0]->_btnDecline->Press();
  rows[1]->_btnAccept->Press();
  // The fake inbox keeps the invitation after the accept, so the same row can be declined next and
  // both answers land in the log, in order.
  rows[1]->_btnDecline->Press();
  EXPECT_EQ(friends->answers, (std::vector<std::string>{"decline asker"}));
  EXPECT_EQ(messages->sent, (std::vector<std::string>{"accept host", "decline host"}));
}

TEST_F(SocialPopupTest, TheInvitePopupListsOnlyFriendsWhoCanComeAndGreysAnInviteSent) {
  ASSERT_NE(invite, nullptr) << "the program builds the invite popup";
  FriendData member = Friend("member");
  party->Add("member-backend", "Pilot member");
  FriendData noSubstatus = Friend("old");
  noSubstatus.HasValidSubstatus = false;
  FriendData tutorial = Friend("tutorial");
  tutorial.GameState = SKV::Managers::EFriendGameState::InTutorial;
  // Three friends are left out for three reasons: one is already in the party, one has no valid
  // substatus and one is in the tutorial. Only "free" can come.
  friends->online = {member, noSubstatus, tutorial, Friend("free")};
  // From the party tab, as a player would.
  Open();
  popup->OpenTab(Tab::Party);
  popup->_btnInvitePartyMember->Press();
  Tick(3);
  ASSERT_TRUE(invite->IsVisible());
  EXPECT_FALSE(invite->ShowsMessage());
  EXPECT_EQ(invite->EntryFor("member"), nullptr);
  EXPECT_EQ(invite->EntryFor("old"), nullptr);
  EXPECT_EQ(invite->EntryFor("tutorial"), nullptr);
  SKV::UI::InvitePopupFriendEntry* entry = invite->EntryFor("free");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->_btnInvite->interactable());
  entry->_btnInvite->Press();
  EXPECT_EQ(messages->sent, (std::vector<std::string>{"invite free"}));
  // The press put the id among the sent invitations, and the row turns grey without a frame in
  // between.
  EXPECT_FALSE(entry->_btnInvite->interactable()) << "greyed while the invite waits";
  EXPECT_EQ(entry->_txtBtnInvite->text(), Term(SKV::LocalizationLookUp::Term::Skvgame_Parties_BUTTON_REQUESTSENT));

  // The only friend left is already in the party, so the list is empty while the party still has
  // room: a message shows, but not the one for a full party.
  friends->online = {member};
  invite->SyncFriends();
  EXPECT_TRUE(invite->ShowsMessage()) << "no friend left to invite";
  EXPECT_FALSE(invite->ShowsPartyIsFull());
  // With the player and the member added at the start this makes four, the limit. A friend who
  // could come is put back, so only the full party can be the reason for the message.
  party->Add("p3", "Orbit");
  party->Add("p4", "Comet");
  friends->online = {Friend("free")};
  invite->SyncFriends();
  EXPECT_TRUE(invite->ShowsPartyIsFull()) << "a full party shows only its message";
}

TEST_F(SocialPopupTest, TheInvitePopupPutsThePlayerFirstAndFlagsTheLeader) {
  // The party is built again with the host first and the player second, so taking the members in
  // party order would give the wrong first place.
  party->members.clear();
  party->Add("host", "Host");
  party->Add("me", "Me");
  party->leader = "host";
  ui->ShowPopup(UIPopups::InviteFriendsToParty);
  Tick(2);
  const auto& places = invite->PartyMembers();
  ASSERT_EQ(places.size(), 4u);
  // The player moves to place 0 and the host to place 1. The flag follows the leader's id, not the
  // first place.
  EXPECT_TRUE(places[0]->_txtLocalDisplayName->enabled());
  EXPECT_FALSE(places[0]->_imgLeaderFlag->enabled());
  EXPECT_FALSE(places[1]->_txtLocalDisplayName->enabled());
  EXPECT_EQ(places[1]->_txtDisplayName->text(), "Host");
  EXPECT_TRUE(places[1]->_imgLeaderFlag->enabled());
  EXPECT_TRUE(places[1]->IsActive());
  // Four places exist for two members; the other two stay inactive.
  EXPECT_FALSE(places[2]->IsActive());
  EXPECT_FALSE(places[3]->IsActive());
}

}  // namespace
}  // namespace UITests
