/*
 * Drives the in-app web page path from link check to closed screen, on a scripted engine that
 * moves only when ticked. The fixture puts a WebViewHandler and a ScreenManager into the scene and
 * registers one page screen built from a template. Tests either call the handler directly and
 * inspect the view it returns, or open a page through OpenUrlInWebview and follow the screen that
 * appears. Links sent to the outside browser are read back from the application's list of opened
 * URLs. The last test leaves the fixture aside and runs two engines next to each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/WebViewScreen.hpp"

using namespace Quillarc;
using Edge = Platform::WebViewTransitionEdge;

namespace {

class WebViewTest : public RootTests::RootTest {
 protected:
  WebViewTest() {
    Platform::GameObject::Create("WebViews").AddComponent<WebViewHandler>();
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive until the screen configuration is in place, so the manager does
    // not wake up with an empty list.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    SDKScreenConfiguration page;
    page._screenType = ScreenType::WebViewScreen;
    // This runs when a screen is built, not here, so spinner stays null until a test opens a page.
    // It captures this, which ties the template to the fixture's lifetime.
    page._portrait = page._landscape = Platform::Template("WebViewScreen", [this](Platform::GameObject& root) {
      auto& screen = root.AddComponent<WebViewScreen>();
      spinner = &Platform::GameObject::Create("Spinner", root.transform());
      screen._loadingIcon = spinner;
      screen._webViewContainer = &Platform::UI::RectTransform::Of(Platform::GameObject::Create("Frame", root.transform()));
    });
    screens->_screenConfigurations = {page};
    overlay.SetActive(true);
    container = &Platform::UI::RectTransform::Of(Platform::GameObject::Create("Container"));
    // Remembers how many URLs were already listed, so that NewlyOpened reports only what the test
    // itself caused.
    opened = Platform::Application::openedUrls().size();
  }
  // Ends the engine while the fields above are still alive. Left to the base class, it would go
  // after them, with the template still pointing at this object.
  ~WebViewTest() override { engine.reset(); }

  // Sixty ticks make a second. Adding a half rounds to the nearest tick instead of cutting off:
  // 0.4 s gives 24.5, hence 24 ticks.
  void Wait(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }
  std::vector<std::string> NewlyOpened() const {
    auto all = Platform::Application::openedUrls();
    return {all.begin() + static_cast<std::ptrdiff_t>(opened), all.end()};
  }
  WebViewScreen& OpenPage(const std::string& url) {
    OpenUrlInWebview::ShowUrlInWebview(url);
    auto* screen = dynamic_cast<WebViewScreen*>(screens->PeekScreen());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  ScreenManager* screens = nullptr;
  Platform::GameObject* spinner = nullptr;
  Platform::UI::RectTransform* container = nullptr;
  std::size_t opened = 0;
};

}  // namespace

TEST_F(WebViewTest, OnlyWebPagesOpenInTheView) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme is matched without regard to case, and a port and query are accepted. An http or
  // https scheme is not enough by itself: an empty host or a space in the host is refused too.
  for (const Case& c : {Case{"https://www.example.com/privacy", true}, Case{"HTTP://example.com", true},
                        Case{"http://example.com:8080/a?b=c", true}, Case{"javascript:alert(1)", false},
                        Case{"file:///etc/passwd", false}, Case{"intent://scan/#Intent;end", false},
                        Case{"aerorig://store", false}, Case{"https://", false}, Case{"https:///path", false},
                        Case{"https://exa mple.com", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsWebLink(c.url), c.web);
    std::string error;
    // The handler must agree with IsWebLink: a refused address gives a null view and a message, an
    // accepted one a view and no message.
    Platform::GameObject* view = WebViewHandler::ShowWebViewUrl(
        c.url, container, nullptr, [&](const std::string& message) { error = message; }, 0.0f, 0.0f, Edge::Bottom);
    EXPECT_EQ(view != nullptr, c.web);
    EXPECT_EQ(error.empty(), c.web);
    if (view) Platform::Object::DestroyImmediate(view);
  }
}

TEST_F(WebViewTest, ALocalFileBecomesAFileUrlWithItsSpacesEscaped) {
  EXPECT_EQ(WebViewHandler::FileUrl("/data/My Pages/terms of use.html"), "file:///data/My%20Pages/terms%20of%20use.html");
  Platform::GameObject* view =
      WebViewHandler::ShowWebViewFilePath("/data/a b.html", container, nullptr, nullptr, 0.0f, 0.0f, Edge::Bottom);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetComponent<Platform::WebView>()->url(), "file:///data/a%20b.html");
}

TEST_F(WebViewTest, APageMayOpenOnlyWebLinksInTheBrowser) {
  Platform::GameObject* object =
      WebViewHandler::ShowWebViewUrl("https://example.com", container, nullptr, nullptr, 0.0f, 0.0f, Edge::Bottom);
  ASSERT_NE(object, nullptr);
  auto& view = *object->GetComponent<Platform::WebView>();
  const std::string scheme = Platform::WebView::kMessageScheme;
  view.ReceiveMessage(scheme + "://OpenLink?link=https%3A%2F%2Fshop.example%2Fa%3Fx%3D1%26amp%3By%3D2");
  view.ReceiveMessage(scheme + "://OpenLink?link=javascript%3Aalert(1)");
  // A web link alone does not open the browser: the message must also be OpenLink and carry the
  // view's own scheme.
  view.ReceiveMessage(scheme + "://Close?link=https%3A%2F%2Fother.example");
  view.ReceiveMessage("other://OpenLink?link=https%3A%2F%2Fother.example");
  view.FollowLink("https://help.example/faq");
  view.FollowLink("intent://pay#Intent;end");
  EXPECT_EQ(NewlyOpened(), (std::vector<std::string>{"https://shop.example/a?x=1&y=2", "https://help.example/faq"}));
  // Named, decimal and hexadecimal entities are decoded. An unknown name and a lone ampersand pass
  // through unchanged.
  EXPECT_EQ(HtmlDecode("a&amp;b &lt;&#62; &#x26;&quot; &unknown; & end"), "a&b <> &\" &unknown; & end");
}

TEST_F(WebViewTest, ThePageAppearsAfterItsDelayAndTheSpinnerThenHides) {
  WebViewScreen& screen = OpenPage("https://www.example.com/terms");
  ASSERT_NE(screen.WebViewObject(), nullptr);
  auto& view = *screen.WebViewObject()->GetComponent<Platform::WebView>();
  EXPECT_EQ(view.loadedUrls(), (std::vector<std::string>{"https://www.example.com/terms"}));
  EXPECT_TRUE(view.options.openLinksInExternalBrowser);
  EXPECT_FALSE(view.options.backButtonEnabled);
  EXPECT_TRUE(spinner->activeSelf());
  // The two waits bracket the delay: the page is still hidden at 0.4 s and showing by 0.6 s.
  Wait(0.4f);
  EXPECT_FALSE(view.isShowing());
  Wait(0.2f);
  EXPECT_TRUE(view.isShowing());
  EXPECT_EQ(view.lastEdge(), Edge::Bottom);
  EXPECT_FALSE(spinner->activeSelf());
}

TEST_F(WebViewTest, BackTwiceDismissesThePageOnceAndClosesTheScreen) {
  WebViewScreen& screen = OpenPage("https://www.example.com/privacy");
  Wait(1.0f);
  // A Ref reads as false once its object is destroyed, so it can be tested after the close, when a
  // plain pointer would dangle.
  Platform::Ref<Platform::GameObject> view = screen.WebViewObject();
  screen.OnBackButtonPressed();
  EXPECT_TRUE(screen.IsHiding());
  screen.OnBackButtonPressed();
  EXPECT_TRUE(screens->IsScreenActive(ScreenType::WebViewScreen)) << "the page slides out first";
  Wait(0.5f);
  EXPECT_FALSE(view) << "the web view is gone";
  EXPECT_FALSE(screens->IsAnyScreenActive());
}

TEST_F(WebViewTest, TheButtonRefusesAnythingButAWebPage) {
  Platform::GameObject& object = Platform::GameObject::Create("Button");
  auto& button = object.AddComponent<OpenUrlInWebview>();
  button._urlVariant = OpenUrlInWebview::UrlVariant::Custom;
  button._customUrl = "javascript:steal()";
  button.OpenUrl();
  EXPECT_FALSE(screens->IsAnyScreenActive());
  button._customUrl = "https://www.example.com/news";
  button.OpenUrl();
  EXPECT_TRUE(screens->IsScreenActive(ScreenType::WebViewScreen));
}

namespace {

TEST(WebViewHandlers, EachDeviceFindsOnlyTheHandlerInItsOwnEngine) {
  Platform::Engine first, second;
  {
    // Instance() answers for the engine currently in scope. The block ends this scope before the
    // second engine takes over.
    Platform::EngineScope in(first);
    first.Boot();
    Platform::GameObject::Create("WebViews").AddComponent<WebViewHandler>();
    first.Tick(1.0f / 60.0f);
    EXPECT_NE(WebViewHandler::Instance(), nullptr);
  }
  Platform::EngineScope in(second);
  second.Boot();
  EXPECT_EQ(WebViewHandler::Instance(), nullptr) << "another device's handler is not this one's";
  auto& mine = Platform::GameObject::Create("WebViews").AddComponent<WebViewHandler>();
  second.Tick(1.0f / 60.0f);
  EXPECT_EQ(WebViewHandler::Instance(), &mine);
  // Scopes nest: this one covers the second engine's until the test ends, and the first handler is
  // found again.
  Platform::EngineScope back(first);
  EXPECT_NE(WebViewHandler::Instance(), &mine);
  EXPECT_NE(WebViewHandler::Instance(), nullptr);
}

}  // namespace
