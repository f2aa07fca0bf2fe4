// The inbox screen, its cards and the unread badge on a services root whose messaging system
// is a stand-in: the test answers its requests.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/core/FakeServices.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/challenges/inbox/ui/InboxNotificationBadge.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/challenges/inbox/ui/InboxTemplates.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/StandInServices.hpp"

using namespace Quillarc;

namespace {

namespace Messaging = Framework::Systems::Messaging;
using UI::Inbox::InboxPopupScreen;

class StandInMessaging : public RootTests::StandInSystem<Messaging::IMessagingSystem, Messaging::IMessagingSystemListener> {
 public:
  StandInMessaging() : StandInSystem("MessagingSystem", RootTests::SystemType::Messaging) {}
  int UnreadCount() const override { return unread; }
  // The context is kept because the reply has to hand the same one back to the listeners. Nothing
  // is answered here, so a test can look at the screen while its request is still open.
  void GetMessageListAsync(std::any context, int, bool, std::optional<std::string>) override {
    listContexts.push_back(std::move(context));
  }
  // Requests stay in the order they were made, and that order is the index AnswerRead takes: 0 is
  // the first post asked for.
  void MarkMessageReadAsync(std::any context, std::string id) override { reads.push_back({std::move(context), id}); }
  void DeleteMessagesAsync(std::any, std::vector<std::string>) override {}
  void ButtonClickURLOpen(Messaging::IInboxMessage&, const std::string&) override {}
  void ShowInterstitial(std::any, const std::string&) override {}
  void ShowLocalInterstitial(std::any, const std::string&, const Messaging::MessagingSystemCrossPromo&) override {}
  void SendDirectMessage(std::string, std::string, std::int32_t, std::vector<std::pair<std::string, std::string>>, bool,
                         std::any) override {}

  // Answers the newest list request with success. The context is not removed, so one request can
  // be answered several times, which is how the tests send a later list. Calling back() on an
  // empty vector is undefined, so the screen must have asked at least once.
  void AnswerList(std::vector<std::shared_ptr<Messaging::IInboxMessage>> posts) {
    auto page = std::make_shared<Messaging::MessageListResponse>();
    page->Messages = std::move(posts);
    Listeners().Dispatch<&Messaging::IMessagingSystemListener::OnGetMessageList>(
        listContexts.back(), true, std::shared_ptr<const Messaging::MessageListResponse>(page));
  }
  // Answered requests stay in the vector, so reads.size() counts every request made so far and
  // earlier indexes remain good. An index that was never asked for throws from at().
  void AnswerRead(std::size_t index, bool success) {
    Listeners().Dispatch<&Messaging::IMessagingSystemListener::OnMarkMessageRead>(reads.at(index).first, success,
                                                                                  reads.at(index).second);
  }
  // The field is set before the dispatch, so a listener that calls UnreadCount() during the event
  // gets the number it was just told.
  void SetUnread(int count) {
    unread = count;
    Listeners().Dispatch<&Messaging::IMessagingSystemListener::OnUnreadCountChanged>(count);
  }

  int unread = 0;
  std::vector<std::any> listContexts;
  std::vector<std::pair<std::any, std::string>> reads;
};

// The id also makes the title, so post "p" is found on screen as "Title p". Only a post built with
// read = true gets a read time, 100 seconds after its send time.
std::shared_ptr<Messaging::IInboxMessage> Post(std::string id, std::string body, bool read = false,
                                               std::map<std::string, std::string> metadata = {}) {
  Messaging::InboxPostFields fields;
  fields.Id = id;
  fields.Title = "Title " + id;
  fields.Text = std::move(body);
  fields.Metadata = std::move(metadata);
  fields.SendTime = "1767052800";
  if (read) fields.ReadTime = "1767052900";
  return Messaging::InboxMessage::Create(std::move(fields), false);
}

class InboxScreens : public RootTests::RootTest {
 protected:
  // The members are filled before this body runs, so the factories hand out the same objects the
  // test holds. A reply dispatched by the test therefore reaches the listeners that the SDK's
  // screens added.
  InboxScreens() {
    ServiceCatalogue catalogue;
    catalogue.systems["AuthenticationSystem"] = [this](QuillarcSdk&) { return auth; };
    catalogue.systems["TierSystem"] = [this](QuillarcSdk&) { return tiers; };
    catalogue.systems["MessagingSystem"] = [this](QuillarcSdk&) { return messaging; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive while the manager is added and given its inbox screens, and is
    // switched on only when both are in place.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    UI::Inbox::AddInboxScreens(*screens);
    overlay.SetActive(true);
    Tick();
  }
  ~InboxScreens() override {
    // The list test leaves the screen in portrait, while its own first half counts on landscape.
    // Putting it back here, with the engine still standing, keeps one test's orientation out of
    // the next.
    Platform::Screen::SetOrientation(Platform::ScreenOrientation::LandscapeLeft);
    engine.reset();
  }
  // Gives the screen three frames to come up and returns null if it is not there. The active flag
  // is only an out-parameter the lookup needs; callers check the pointer.
  InboxPopupScreen* Open() {
    screens->ShowRichInbox();
    Tick(3);
    bool active = false;
    return screens->GetScreen<InboxPopupScreen>(ScreenType::InboxPopup, active);
  }
  // Gives the post ids in card order, so comparing the result checks the sorting as well as the
  // content.
  static std::vector<std::string> Ids(const InboxPopupScreen& screen) {
    std::vector<std::string> ids;
    for (InboxMessageCard* card : screen.Cards()) ids.push_back(card->InboxPost()->Id());
    return ids;
  }

  std::shared_ptr<GameCoreTests::FakeAuthenticationSystem> auth = std::make_shared<GameCoreTests::FakeAuthenticationSystem>();
  std::shared_ptr<GameCoreTests::FakeTierSystem> tiers = std::make_shared<GameCoreTests::FakeTierSystem>();
  std::shared_ptr<StandInMessaging> messaging = std::make_shared<StandInMessaging>();
  ScreenManager* screens = nullptr;
};

// The page arrives as a, b, f, c, with only a read. In landscape f goes to the panel and the list
// is b, c, a: unread posts keep their order and the read one moves behind them. In portrait f
// takes its place among the unread ones, giving b, f, c, a.
TEST_F(InboxScreens, ListShowsUnreadFirstAndFeaturedPostsInThePanelOrInPortraitInTheList) {
  const std::map<std::string, std::string> featured{{"Feature", "true"}, {"ShowFeaturedSubject", "true"}};
  // Builds new post objects for each answer, as a service would, so the screen cannot lean on
  // meeting the same pointers again.
  auto page = [&] {
    return std::vector<std::shared_ptr<Messaging::IInboxMessage>>{
        Post("a", "<p>read</p>", true), Post("b", "<p>new</p>"), Post("f", "<a href=\"https://x.test\">Go</a>", false, featured),
        Post("c", "<p>also new</p>")};
  };
  InboxPopupScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  messaging->AnswerList(page());
  Tick();
  EXPECT_EQ(Ids(*screen), (std::vector<std::string>{"b", "c", "a"}));
  ASSERT_EQ(screen->FeaturedPosts().size(), 1u);
  EXPECT_TRUE(screen->_landscapeFeatured->activeSelf());
  EXPECT_EQ(screen->_featuredSubject->text(), "Title f");
  // The panel's post is marked read, and a second list does not add a second set of handlers.
  EXPECT_EQ(messaging->reads.back().second, "f");
  // Counted after the first list has filled the panel, so a handler added per list would show as a
  // higher number after the second.
  const std::size_t handlers = screen->_featuredButton->onClick().Count();
  messaging->AnswerList(page());
  Tick();
  EXPECT_EQ(screen->_featuredButton->onClick().Count(), handlers);

  // The list is answered again after the turn, so what is checked is the layout of a new list, not
  // a rearrangement caused by turning alone.
  Platform::Screen::SetOrientation(Platform::ScreenOrientation::Portrait);
  messaging->AnswerList(page());
  Tick();
  EXPECT_EQ(Ids(*screen), (std::vector<std::string>{"b", "f", "c", "a"}));
  EXPECT_FALSE(screen->_landscapeFeatured->activeSelf());
}

// Opens a post through its card's button, as a player does, and follows the read from the request
// to the icon.
TEST_F(InboxScreens, ACardShowsItsPostAndMarksItRead) {
  InboxPopupScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  messaging->AnswerList({Post("p", "<p>Hello <b>pilot</b></p><a href=\"https://x.test\">Go</a><p>bye</p>")});
  Tick();
  ASSERT_EQ(screen->Cards().size(), 1u);
  InboxMessageCard* card = screen->Cards()[0];
  EXPECT_TRUE(card->_unreadIcon->activeSelf());
  card->GetComponent<Platform::UI::Button>()->onClick().Invoke();
  EXPECT_TRUE(screen->ContentShown());
  std::vector<std::string> texts;
  // The title and each paragraph become one text child, with the inner bold tag left in the text.
  // The link becomes a child of the button anchor instead, so "bye" follows "Hello" directly
  // although the link stood between them.
  for (int i = 0; i < screen->_bodyContainer->childCount(); ++i)
    texts.push_back(screen->_bodyContainer->GetChild(i).gameObject().GetComponent<Platform::UI::Text>()->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"Title p", "Hello <b>pilot</b>", "bye"}));
  EXPECT_EQ(screen->_buttonAnchor->childCount(), 1);
  ASSERT_EQ(messaging->reads.size(), 1u);
  EXPECT_EQ(messaging->reads[0].second, "p");
  // The unread mark goes once the service has the read.
  messaging->AnswerRead(0, true);
  Tick();
  // The card pointer was taken before the answer, so this also relies on the read updating the
  // card in place and not replacing it.
  EXPECT_FALSE(card->_unreadIcon->activeSelf());
}

// Requests 0 and 1 are "one" and "two". Refusing 1 must leave its unread mark, and the retry has
// to wait until 0 has ended; it then appears as a third entry, because the first two stay
// recorded.
TEST_F(InboxScreens, ARefusedReadIsAskedAgainOnceTheRunningOneEnds) {
  InboxPopupScreen* screen = Open();
  messaging->AnswerList({Post("one", "<p>1</p>"), Post("two", "<p>2</p>")});
  Tick();
  ASSERT_EQ(screen->Cards().size(), 2u);
  InboxMessageCard* second = screen->Cards()[1];
  screen->Display(*screen->Cards()[0]);
  screen->Display(*second);
  ASSERT_EQ(messaging->reads.size(), 2u);
  messaging->AnswerRead(1, false);  // "two" refused while "one" runs
  Tick();
  EXPECT_TRUE(second->_unreadIcon->activeSelf());
  messaging->AnswerRead(0, true);  // "one" done: "two" is asked again
  Tick();
  ASSERT_EQ(messaging->reads.size(), 3u);
  EXPECT_EQ(messaging->reads[2].second, "two");
}

TEST_F(InboxScreens, AnEmptyListShowsTheEmptyScreen) {
  InboxPopupScreen* screen = Open();
  // This is a successful answer with no posts, so the empty screen is tied to the lack of posts
  // and not to a failed request.
  messaging->AnswerList({});
  Tick();
  EXPECT_TRUE(screen->_emptyScreen->activeSelf());
  EXPECT_TRUE(screen->Cards().empty());
}

TEST_F(InboxScreens, TheBadgeShowsTheUnreadCount) {
  // Set directly, without an event and before the badge exists, so the badge has to ask for the
  // count itself when it starts.
  messaging->unread = 3;
  Platform::GameObject& anchor = Platform::GameObject::Create("Anchor");
  QuillarcSdk::Instance()->SetProfileButtonActive(nullptr, &anchor.transform());
  Tick();
  // The argument includes inactive objects in the search, so the badge is found whatever is hidden
  // at that moment.
  auto* badge = anchor.GetComponentInChildren<UI::Inbox::InboxNotification>(true);
  ASSERT_NE(badge, nullptr);
  struct CountCase {
    int count;
    bool shown;
  };
  // The order matters: 3 is the count found at the start and is not sent, while 0 and 1 arrive as
  // events. The badge thus goes from shown to hidden and back, and its label follows even while
  // hidden.
  for (const CountCase& c : std::vector<CountCase>{{3, true}, {0, false}, {1, true}}) {
    SCOPED_TRACE(c.count);
    if (c.count != 3) messaging->SetUnread(c.count);
    Tick();
    EXPECT_EQ(badge->_countObject->activeSelf(), c.shown);
    EXPECT_EQ(badge->_hand->activeSelf(), c.shown);
    EXPECT_EQ(badge->_countLabel->text(), std::to_string(c.count));
  }
  // Its click opens the inbox.
  badge->_button->onClick().Invoke();
  Tick(2);
  EXPECT_TRUE(screens->IsScreenActive(ScreenType::InboxPopup));
}

TEST_F(InboxScreens, ThePostViewSlidesInAtItsTopAndIsPutBackWithTheList) {
  InboxPopupScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  Platform::Animator& animator = *screen->_contentAnimator;
  // Opening may already have fired the trigger, so only the increase after the list counts.
  const int resetsBefore = animator.ParameterWrites(InboxPopupScreen::kResetViewTrigger);
  std::string body;
  // Forty paragraphs and links, and twice as many for the second post, make both overflow the
  // view. With a short post there would be nothing to scroll and the position would prove little.
  for (int i = 0; i < 40; ++i) body += "<p>line " + std::to_string(i) + "</p><a href=\"https://x.test\">" + std::to_string(i) + "</a>";
  messaging->AnswerList({Post("long", body), Post("longer", body + body)});
  Tick();
  EXPECT_GT(animator.ParameterWrites(InboxPopupScreen::kResetViewTrigger), resetsBefore) << "the list puts the view back";
  EXPECT_FALSE(animator.GetBool(InboxPopupScreen::kSlideInContentFlag));

  // Both posts are longer than the view; the player scrolls the first down and leaves it.
  screen->Cards()[0]->GetComponent<Platform::UI::Button>()->onClick().Invoke();
  Tick();
  EXPECT_TRUE(animator.GetBool(InboxPopupScreen::kSlideInContentFlag));
  // The normalised position runs from 1 at the top to 0 at the bottom. Leaving the first post at 0
  // means the second would open at its end if the position were carried over.
  screen->_messageScrollView->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(screen->_messageScrollView->verticalNormalizedPosition(), 0.0f, 1e-3f);
  screen->_backButton->onClick().Invoke();
  EXPECT_FALSE(animator.GetBool(InboxPopupScreen::kSlideInContentFlag));
  screen->Cards()[1]->GetComponent<Platform::UI::Button>()->onClick().Invoke();
  Tick();
  EXPECT_NEAR(screen->_messageScrollView->verticalNormalizedPosition(), 1.0f, 1e-3f) << "the next post opens at its top";
  EXPECT_TRUE(screen->ContentShown());
}

TEST_F(InboxScreens, TheDelayedShowWaitsHalfASecondOfRealTimeAndNotOverTheEmptyScreen) {
  InboxPopupScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  messaging->AnswerList({Post("p", "<p>hi</p>")});
  Tick();
  ASSERT_EQ(Platform::Time::timeScale(), 0.0f) << "the overlay holds the game's time";
  screen->StartCoroutine(screen->ShowMessageContentDelay(true));
  // At 60 frames a second, 24 frames are 0.4 s, and the 12 below bring it to 0.6 s, past the half
  // second. Since the time scale is 0, a wait counted in scaled time would never end.
  Tick(24);  // 0.4 s
  EXPECT_FALSE(screen->ContentShown());
  Tick(12);
  EXPECT_TRUE(screen->ContentShown());

  screen->ShowMessageContent(false);
  messaging->AnswerList({});
  Tick();
  ASSERT_TRUE(screen->_emptyScreen->activeSelf());
  screen->StartCoroutine(screen->ShowMessageContentDelay(true));
  // Forty frames are about 0.67 s, so the delay has run out and the content stays hidden because
  // of the empty screen, not because it is too early.
  Tick(40);
  EXPECT_FALSE(screen->ContentShown()) << "nothing to show over the empty screen";
}

TEST_F(InboxScreens, ASignInWithoutAnIdMakesTheNextSignInANewOneForTheOpenedPostTask) {
  namespace Auth = Framework::Systems::Authentication;
  InboxPopupScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  auth->SignIn("me");
  messaging->AnswerList({Post("p", "<p>hi</p>")});
  Tick();
  screen->Cards()[0]->GetComponent<Platform::UI::Button>()->onClick().Invoke();
  Tick();
  ASSERT_EQ(tiers->requests.size(), 1u);
  // The task counts as done only for the account that was signed in, and only after this answer;
  // the three ticks let the result reach the screen.
  tiers->Answer(0, Framework::Services::Tiers::AddEnrichmentError::None);
  Tick(3);
  ASSERT_EQ(screen->Enrichment().DoneFor(), std::optional<std::string>("me"));

  // The same account again changes nothing; one reported without an id is no account, so the
  // account after it counts as newly signed in and the task is due for it again.
  const auto me = auth->CurrentActiveAccount();
  // The states are handed straight to the screen, so the fake's own account stays "me" throughout
  // and only the screen's memory of the last account is tested.
  screen->OnStateChanged(Auth::AuthenticationState::Authenticated, me);
  EXPECT_EQ(screen->Enrichment().DoneFor(), std::optional<std::string>("me"));
  screen->OnStateChanged(Auth::AuthenticationState::Authenticated, std::make_shared<const Auth::AccountView>("", ""));
  screen->OnStateChanged(Auth::AuthenticationState::Authenticated, me);
  EXPECT_EQ(screen->Enrichment().DoneFor(), std::nullopt);
}

}  // namespace
