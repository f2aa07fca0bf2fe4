// The messaging system's interstitial pages and post links, on an engine of their own: which
// addresses open, and which page messages close or follow the page.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"
#include "quillarc/challenges/inbox/system/MessagingSystem.hpp"

namespace {

namespace Messaging = Quillarc::Framework::Systems::Messaging;

// Shows interstitial pages and opens post links on a booted engine, with a messaging system that
// is never initialised. A test calls ShowInterstitial, takes the one open view, feeds it a page
// message and ticks so that a closed page is gone. It then compares the open pages, the recorded
// clicks and errors, and the addresses the application was asked to open. The system and the
// recorder live through all cases of a test, so counts are compared with a value taken just
// before.
struct PageEvents final : Messaging::IMessagingSystemListener {
  void OnInterstitialClicked(const std::any&) override { ++clicked; }
  void OnInterstitialError(const std::any&, const std::string& message) override { errors.push_back(message); }
  int clicked = 0;
  std::vector<std::string> errors;
};

class Interstitials : public ::testing::Test {
 protected:
  // The engine boots before anything is shown, because the pages are objects that live in it.
  Interstitials() {
    Platform::Console::SetEcho(false);
    engine->Boot();
    system.AddListener(&events);
  }
  // The recorder is declared last and would be destroyed first, so it is taken off the system
  // before that. The engine goes next, while the system that opened its pages still exists.
  ~Interstitials() override {
    system.RemoveListener(&events);
    engine.reset();
  }
  // Null stands for no page and also for more than one, so a page left over from an earlier case
  // makes the next check for a view fail.
  Platform::WebView* OnlyView() {
    auto open = system.OpenInterstitials();
    return open.size() == 1 ? open[0]->GetComponent<Platform::WebView>() : nullptr;
  }

  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Messaging::MessagingSystem system;
  PageEvents events;
};

// A relative address loads as a file below the assets root. "promo/../../secret.html" is refused
// because its first step up only cancels "promo" and the second leaves the folder. The script
// address contains "http", which must not be enough to let it through.
TEST_F(Interstitials, OnlyHttpsPagesAndPagesInsideTheAssetsFolderOpen) {
  struct AddressCase {
    std::string address;
    std::string loads;  // empty: refused
  };
  const std::string assets = "file://" + Platform::Resources::Root().lexically_normal().string();
  const std::vector<AddressCase> cases = {
      {"https://ads.test/spring", "https://ads.test/spring"},
      {"promo/index.html", assets + "/promo/index.html"},
      {"http://ads.test/spring", ""},
      {"javascript:alert('http')", ""},
      {"../../etc/passwd", ""},
      {"promo/../../secret.html", ""},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.address);
    const std::size_t errorsBefore = events.errors.size();
    system.ShowInterstitial(std::string("ad"), c.address);
    Platform::WebView* view = OnlyView();
    if (c.loads.empty()) {
      EXPECT_EQ(view, nullptr);
      // A refusal has to be reported exactly once, so a caller waiting for the page learns that
      // none will come.
      EXPECT_EQ(events.errors.size(), errorsBefore + 1);
    } else {
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->url(), c.loads);
      EXPECT_FALSE(view->options.backButtonEnabled);
      // Closing also clears the way for the next case. The page is gone after the tick, not
      // necessarily at once.
      view->ReceiveMessage(std::string(Platform::WebView::kMessageScheme) + "://close");
      engine->Tick(1.0f / 60.0f);
      EXPECT_TRUE(system.OpenInterstitials().empty());
    }
  }
}

// Only "open" and "close" act: both close the page, and "open" also counts one click. "closed" and
// "openly" merely begin with those words and leave the page standing.
TEST_F(Interstitials, PageMessagesAreMatchedWhole) {
  const std::string scheme = Platform::WebView::kMessageScheme;
  struct MessageCase {
    std::string message;
    bool closes;
    int clicks;
  };
  const std::vector<MessageCase> cases = {
      {"https://ads.test/?next=close", false, 0},  // a link that mentions a word is no message
      {scheme + "://closed", false, 0},
      {scheme + "://openly", false, 0},
      {scheme + "://open", true, 1},
      {scheme + "://close", true, 0},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.message);
    system.ShowInterstitial(std::string("ad"), "https://ads.test/page");
    Platform::WebView* view = OnlyView();
    ASSERT_NE(view, nullptr);
    const int clicksBefore = events.clicked;
    view->ReceiveMessage(c.message);
    engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(system.OpenInterstitials().empty(), c.closes);
    EXPECT_EQ(events.clicked - clicksBefore, c.clicks);
    // Cases that leave their page open have it destroyed here, and the tick carries that out;
    // otherwise OnlyView would find two pages next time. After a closing message the loop has
    // nothing to do.
    for (auto* open : system.OpenInterstitials()) Platform::Object::Destroy(open);
    engine->Tick(1.0f / 60.0f);
  }
}

// The link comes from the context's type, not from its text: the last case holds the same address
// as the first in a plain string, and nothing opens.
TEST_F(Interstitials, APageStandsOnOpaqueBlackAndItsOpenFollowsTheClickedLink) {
  namespace Links = Quillarc::Framework::Systems::DeepLink;
  const std::string open = std::string(Platform::WebView::kMessageScheme) + "://open";
  struct ContextCase {
    const char* name;
    std::any context;
    std::vector<std::string> follows;
  };
  const std::vector<ContextCase> cases = {
      {"a deep-link page's link", Links::DeepLinkInterstitialContext{"https://news.test/spring", "ad-1"},
       {"https://news.test/spring"}},
      {"a link the inbox would not open", Links::DeepLinkInterstitialContext{"javascript:alert(1)", "ad-2"}, {}},
      {"any other context names no link", std::string("https://news.test/spring"), {}},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.name);
    system.ShowInterstitial(c.context, "https://ads.test/spring");
    Platform::WebView* view = OnlyView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->backgroundColor, Platform::Color::black);
    const std::size_t before = Platform::Application::openedUrls().size();
    const int clicksBefore = events.clicked;
    view->ReceiveMessage(open);
    engine->Tick(1.0f / 60.0f);
    const auto opened = Platform::Application::openedUrls();
    // The list of opened addresses grows across cases, so only the entries added since "before"
    // are compared.
    EXPECT_EQ(std::vector<std::string>(opened.begin() + static_cast<std::ptrdiff_t>(before), opened.end()), c.follows);
    // The click counts and the page closes even when no link is followed.
    EXPECT_EQ(events.clicked, clicksBefore + 1);
    EXPECT_TRUE(system.OpenInterstitials().empty());
  }
}

TEST_F(Interstitials, PostLinksOpenOnlyOverHttpsOrTheGamesSchemes) {
  auto post = Messaging::InboxMessage::Create({}, false);
  const std::size_t before = Platform::Application::openedUrls().size();
  for (const char* url : {"https://news.test/a", "aerorig://garage", "javascript:void(0)", "ftp://x.test/", "data:text/html,hi"})
    system.ButtonClickURLOpen(*post, url);
  const auto opened = Platform::Application::openedUrls();
  // Two of the five addresses may pass. The size is asserted first because the lines below index
  // into the new entries.
  ASSERT_EQ(opened.size() - before, 2u);
  EXPECT_EQ(opened[before], "https://news.test/a");
  EXPECT_EQ(opened[before + 1], "aerorig://garage");
}

}  // namespace
