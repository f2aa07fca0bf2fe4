// The add-friends screen: who is already a friend or has a request pending leaves the list;
// the list searches and sorts ignoring case; finishing invites the selection in its order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillarc/accounts/AccountScreensFixture.hpp"
#include "quillarc/root/profile/FriendRowContents.hpp"
#include "quillarc/accounts/profile/addFriendsScreen.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

namespace AccountScreenTests {
namespace {

namespace FriendServices = Quillarc::Framework::Services::Friends;

namespace FriendSystem = Quillarc::Framework::Systems::Friends;

// Answers the lists on the next frame with what the test put in them (the outgoing list
// fails) and records the requests sent.
class StandInFriends final : public Quillarc::Framework::Systems::SystemWithListenerBase<FriendSystem::IFriendsSystemListener>,
                             public FriendSystem::IFriendsSystem {
 public:
  // The same name is the key under which the AddFriends constructor puts this object into the
  // catalogue.
  std::string Name() const override { return "FriendsSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override { return Quillarc::Framework::Systems::SystemType::Friends; }
  Quillarc::Framework::Systems::SystemStatus Status() const override {
    return Quillarc::Framework::Systems::SystemStatus::Available;
  }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // Nothing is ever cached, so the friends can only arrive through GetFriends and its listener
  // call.
  FriendSystem::FriendsPagePtr GetCachedFriends(Provider) const override { return nullptr; }
  // The query is ignored and the whole list comes back as one page. True only means that the
  // request was taken; the answer follows through the listeners, with the caller's context handed
  // back unchanged. The list is read when the answer runs, not when it is asked for.
  bool GetFriends(std::optional<FriendServices::FriendListQuery>, Provider, std::any context) override {
    Later([this, context] {
      auto page = std::make_shared<FriendServices::FriendsPage>();
      for (const auto& id : friends) page->Ids.emplace_back(id);
      Listeners().Dispatch<&FriendSystem::IFriendsSystemListener::OnGetFriendsCompleted>(
          FriendServices::FriendsError::None, FriendSystem::Message(), FriendSystem::FriendsPagePtr(page), context);
    });
    return true;
  }
  bool GetIncomingRequests(Provider, std::any context) override {
    Later([this, context] {
      Listeners().Dispatch<&FriendSystem::IFriendsSystemListener::OnGetIncomingRequestsCompleted>(
          FriendServices::FriendsError::None, FriendSystem::Message(), Ids(incoming), context);
    });
    return true;
  }
  // Fails on every call, whatever the test has set. The tests thereby show that the error and its
  // message reach the log, and that the other two lists are still applied when this one is
  // missing.
  bool GetOutgoingRequests(Provider, std::any context) override {
    Later([this, context] {
      Listeners().Dispatch<&FriendSystem::IFriendsSystemListener::OnGetOutgoingRequestsCompleted>(
          FriendServices::FriendsError::Network, FriendSystem::Message("offline"), FriendServices::FriendIds(), context);
    });
    return true;
  }
  // Here and in the other calls that return false, the request is turned down on the spot and no
  // listener is told.
  bool GetBlocked(Provider, std::any) override { return false; }
  // Records the id and reports no completion, so the tests judge the invitations by the content
  // and order of this list alone. An id sent twice would appear twice.
  bool SendFriendRequest(FriendServices::FriendId to, std::any) override {
    sent.push_back(to.Id());
    return true;
  }
  bool AcceptFriendRequest(FriendServices::FriendId, std::any) override { return false; }
  bool DeclineFriendRequest(FriendServices::FriendId, std::any) override { return false; }
  bool RemoveFriend(FriendServices::FriendId, std::any) override { return false; }
  bool BlockUser(FriendServices::FriendId, std::any) override { return false; }
  bool UnblockUser(FriendServices::FriendId, std::any) override { return false; }
  void GetFriendRequestShortUrl(std::shared_ptr<const Quillarc::Framework::Services::UserProfile::UserPublicProfile>,
                                std::any, std::optional<Metadata>) override {}

  // The first two are input, to be filled before the screen opens; the last is what the screen
  // sent.
  std::vector<std::string> friends, incoming, sent;

 private:
  static FriendServices::FriendIds Ids(const std::vector<std::string>& ids) {
    auto list = std::make_shared<std::vector<FriendServices::FriendId>>();
    for (const auto& id : ids) list->emplace_back(id);
    return list;
  }
  // Posting to the main thread queue lets the request return before its answer is dispatched. The
  // work holds a plain pointer to this object, so the weak token is tested first: if the object is
  // gone by the time the queue runs, the answer is dropped instead of reaching into freed memory.
  // The test and the work are not one atomic step, so the object has to be destroyed on the thread
  // that runs the queue.
  void Later(std::function<void()> work) {
    Platform::Engine::Require().mainThreadQueue().Post([alive = std::weak_ptr<int>(m_alive), work = std::move(work)] {
      if (!alive.expired()) work();
    });
  }
  // The number in it means nothing; only its lifetime counts, which ends with this object.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class AddFriends : public AccountScreensTest {
 protected:
  // The catalogue has to be complete before the component is created, since it is moved into it.
  // The screen under test is then added to the configurations that exist after BuildOverlay.
  AddFriends() {
    ServiceCatalogue catalogue;
    catalogue.systems["FriendsSystem"] = [this](QuillarcSdk&) { return friendsSystem; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(std::move(catalogue));
    BuildOverlay();
    SDKScreenConfiguration adding;
    adding._screenType = ScreenType::AddFriendsScreen;
    // One template serves both orientations, as these tests do not look at the layout.
    adding._portrait = adding._landscape = Platform::Template("AddFriends", [](Platform::GameObject& root) {
      Platform::Transform& screen = FullScreen(root);
      auto& view = root.AddComponent<addFriendsScreen>();
      view.friendSearchTextfield =
          &Box("Search", screen, {300, 700}, {400, 50}).gameObject().AddComponent<UIE::InputField>();
      // The handlers given here are empty; the tests call btnAction_orderAZ and btnAction_finished
      // on the view directly.
      view.finishedButton = &MakeButton("Finish", screen, {800, 50}, [] {});
      view.selectAllButton = &MakeButton("SelectAll", screen, {50, 50}, [] {});
      view.orderAZButton = &MakeButton("Order", screen, {250, 50}, [] {});
      // Has to be a child of the order button, because the test looks for the A-Z label among that
      // button's children.
      MakeLabel("OrderLabel", view.orderAZButton->transform());
      view.orderAZButtonInverted = std::make_shared<Platform::Sprite>();
      view.selectAllButtonInverted = std::make_shared<Platform::Sprite>();
      view.friendListContainer = &Platform::GameObject::Create("List", screen).transform();
      view.noFriendsFoundText = &Platform::GameObject::Create("NoFriends", screen);
      view.friendFeatureRequestContent = &Platform::GameObject::Create("FeatureRequest", screen);
      view.regularContent = &Platform::GameObject::Create("Regular", screen);
      // Each row carries two pairs of objects, one for the row and one for its box. Of each pair
      // one is active at a time, depending on whether the row is selected.
      view.friendPrefab = Platform::Template("Row", [](Platform::GameObject& row) {
        auto& contents = row.AddComponent<FriendRowContents>();
        contents.friendName = &MakeLabel("Name", row.transform());
        contents.boxButton = &Box("Box", row.transform(), {0, 0}).gameObject().AddComponent<UIE::Button>();
        contents.friendSelected = &Platform::GameObject::Create("Highlight", row.transform());
        contents.friendUnselected = &Platform::GameObject::Create("Plain", row.transform());
        contents.checkboxSelected = &Platform::GameObject::Create("Ticked", row.transform());
        contents.checkboxUnselected = &Platform::GameObject::Create("Empty", row.transform());
      });
    });
    // The list is copied, extended and set again as a whole, so the screens the fixture already
    // configured stay available.
    auto configurations = screens->_screenConfigurations;
    configurations.push_back(adding);
    screens->SetScreenConfigurations(configurations);
  }
  addFriendsScreen& Open(std::vector<addFriendsScreen::FriendCandidate> candidates) {
    screens->PushScreen(ScreenType::AddFriendsScreen, std::make_shared<addFriendsScreen::AddFriendsParam>("discord"));
    auto& view = *Top<addFriendsScreen>();
    // Filled after the push but before the first frame: the answers that take friends and pending
    // requests out of this list arrive during the ticks that follow.
    view.FetchedSocialLinkFriends() = std::move(candidates);
    Tick(3);  // the three lists come back, and the rows they removed go
    return view;
  }
  // Returns the rows in the order of the container's children, which is the order shown, and skips
  // children that are not rows. Searching and sorting change the children, so the tests collect
  // the rows again each time instead of keeping pointers.
  static std::vector<FriendRowContents*> Rows(addFriendsScreen& view) {
    std::vector<FriendRowContents*> rows;
    Platform::Transform& list = *view.friendListContainer;
    for (int i = 0; i < list.childCount(); ++i)
      if (auto* row = list.GetChild(i).gameObject().GetComponent<FriendRowContents>()) rows.push_back(row);
    return rows;
  }
  // As the names keep the order of the rows, one comparison checks both which friends are listed
  // and how they are sorted.
  static std::vector<std::string> RowNames(addFriendsScreen& view) {
    std::vector<std::string> names;
    for (auto* row : Rows(view)) names.push_back(row->friendName->text());
    return names;
  }
  // Compares the exact name including case, and gives null when no row has it, for example while a
  // search hides it.
  static FriendRowContents* RowOf(addFriendsScreen& view, const std::string& name) {
    for (auto* row : Rows(view))
      if (row->friendName->text() == name) return row;
    return nullptr;
  }

  // Initialised before the constructor's body runs, so the catalogue entry made there can hand it
  // out. The test and the screen share this one object, which lets the test set the lists and read
  // what was sent.
  std::shared_ptr<StandInFriends> friendsSystem = std::make_shared<StandInFriends>();
};

TEST_F(AddFriends, WithoutCandidatesTheNoFriendsTextShowsAndFinishStaysHidden) {
  auto& view = Open({});
  EXPECT_TRUE(view.noFriendsFoundText->activeSelf());
  EXPECT_FALSE(view.finishedButton->gameObject().activeSelf());
  // With nobody to list, the feature request takes the place of the regular content.
  EXPECT_TRUE(view.friendFeatureRequestContent->activeSelf());
  EXPECT_FALSE(view.regularContent->activeSelf());
  EXPECT_FALSE(WheelOn());
  EXPECT_EQ(Logged("Friends outgoing list fetch failed Network offline"), 1u) << "a failed list is written down";
}

TEST_F(AddFriends, FriendsAndPendingRequestsLeaveTheListWhichSearchesAndSortsIgnoringCaseAndFinishInvites) {
  // Set before Open, because the answers are built from these lists during its ticks.
  friendsSystem->friends = {"u-carol"};
  friendsSystem->incoming = {"u-dave"};
  auto& view = Open({{"u-bob", "bob", "avatar-01"},
                     {"u-alice", "ALICE", "avatar-01"},
                     {"u-carol", "carol", "avatar-01"},
                     {"u-dave", "dave", "avatar-01"},
                     {"u-eve", "Eve", "avatar-01"}});
  EXPECT_FALSE(view.noFriendsFoundText->activeSelf());
  // Carol is gone as a friend and Dave as a pending request. The order shows that case is ignored:
  // comparing character codes would put "Eve" before "bob", since capitals come first.
  EXPECT_EQ(RowNames(view), (std::vector<std::string>{"ALICE", "bob", "Eve"}));

  view.onFriendSearchTextfieldUpdated("ali");
  // Rows that were removed leave the container only with the next frame, so each change is
  // followed by a tick before the names are read.
  Tick();
  EXPECT_EQ(RowNames(view), (std::vector<std::string>{"ALICE"})) << "lower case finds upper case";
  // Clearing the search brings all three rows back, so the reversed order can be seen on the full
  // list.
  view.onFriendSearchTextfieldUpdated("");
  Tick();
  view.btnAction_orderAZ();
  Tick();
  EXPECT_EQ(RowNames(view), (std::vector<std::string>{"Eve", "bob", "ALICE"}));
  EXPECT_EQ(view.orderAZButton->gameObject().GetComponentInChildren<UIE::Text>()->text(), "Z-A");

  ASSERT_NE(RowOf(view, "bob"), nullptr);
  EXPECT_FALSE(RowOf(view, "bob")->checkboxSelected->activeSelf()) << "a new row shows unselected";
  EXPECT_TRUE(RowOf(view, "bob")->friendUnselected->activeSelf());
  // Pressing the box switches the choice on and off; the steps below use this to change the order
  // of selection.
  RowOf(view, "bob")->boxButton->Press();
  EXPECT_TRUE(RowOf(view, "bob")->IsSelected());
  // The row and its box both show the choice.
  EXPECT_TRUE(RowOf(view, "bob")->friendSelected->activeSelf());
  EXPECT_TRUE(RowOf(view, "bob")->checkboxSelected->activeSelf());
  EXPECT_FALSE(RowOf(view, "bob")->friendUnselected->activeSelf());
  EXPECT_FALSE(RowOf(view, "bob")->checkboxUnselected->activeSelf());
  // One chosen row is enough to bring up the finish button, which stayed hidden in the test
  // without candidates.
  EXPECT_TRUE(view.finishedButton->gameObject().activeSelf());
  RowOf(view, "Eve")->boxButton->Press();
  // Taking bob out and choosing him again moves him behind Eve: the selection goes from bob, Eve
  // to Eve alone and then to Eve, bob. In the candidates passed to Open he comes first, so the
  // expected result does not simply follow that order.
  RowOf(view, "bob")->boxButton->Press();
  EXPECT_FALSE(RowOf(view, "bob")->IsSelected());
  RowOf(view, "bob")->boxButton->Press();
  view.btnAction_finished();
  EXPECT_EQ(friendsSystem->sent, (std::vector<std::string>{"u-eve", "u-bob"})) << "in selection order";
}

}  // namespace
}  // namespace AccountScreenTests
