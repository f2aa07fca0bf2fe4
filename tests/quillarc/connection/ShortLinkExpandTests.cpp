// Expanding the game's short links: redirects are followed on the game's own hosts only, each
// fetch has a time-out, and a cancel reaches the fetch in flight.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/connection/shorturl/NakamaShortUrlService.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace {

namespace QF = Quillarc::Framework;
namespace Net = Platform::Net;
using Quillarc::Providers::HeroicLabs::Services::ShortUrl::NakamaShortUrlExpandOperationCancellable;
using Quillarc::Providers::HeroicLabs::Services::ShortUrl::ShortLinkHosts;
using Quillarc::Providers::HeroicLabs::Services::ShortUrl::ShortUrlError;

// Answers by URL: a redirect, a status, or (for an unknown URL) nothing until cancelled.
class ScriptedWeb final : public Net::IHttpTransport {
 public:
  QF::Task<Net::HttpResponse> SendAsync(Net::HttpRequest request, QF::CancellationToken token) override {
    asked.push_back(request.url);
    timeouts.push_back(request.timeout);
    if (auto it = answers.find(request.url); it != answers.end())
      return QF::Task<Net::HttpResponse>::FromResult(it->second);
    QF::TaskCompletionSource<Net::HttpResponse> pending(QF::TaskCreationOptions::RunContinuationsAsynchronously);
    registrations.push_back(token.Register([pending]() mutable { pending.TrySetCanceled(); }));
    return pending.Task();
  }
  void Redirect(const std::string& from, const std::string& to) {
    Net::HttpResponse response{302, {}, {}};
    response.headers.Set("Location", to);
    answers[from] = response;
  }
  void Answer(const std::string& url, int status) { answers[url] = Net::HttpResponse{status, {}, "page"}; }

  std::map<std::string, Net::HttpResponse> answers;
  std::vector<std::string> asked;
  std::vector<std::chrono::milliseconds> timeouts;
  std::vector<QF::CancellationTokenRegistration> registrations;
};

class ShortLinkExpandTest : public QF::Testing::MainThreadTest {
 protected:
  ShortLinkExpandTest() { hosts.hosts = {"links.aerorig.test", "127.0.0.1"}; }
  std::shared_ptr<NakamaShortUrlExpandOperationCancellable> Expand(const std::string& link) {
    return QF::AsyncOperationRunExtensions::Run(
        std::make_shared<NakamaShortUrlExpandOperationCancellable>(web, hosts, link));
  }
  std::shared_ptr<ScriptedWeb> web = std::make_shared<ScriptedWeb>();
  ShortLinkHosts hosts;
};

TEST_F(ShortLinkExpandTest, RedirectsOnTheGamesHostsLeadToTheLongLink) {
  web->Redirect("http://127.0.0.1:7350/l/abc", "https://LINKS.aerorig.test/go?x=1");
  web->Redirect("https://LINKS.aerorig.test/go?x=1", "/final?friendId=7");
  web->Answer("https://LINKS.aerorig.test/final?friendId=7", 200);
  auto expand = Expand("http://127.0.0.1:7350/l/abc");
  auto result = RunToCompletion(expand->GetTask());
  ASSERT_TRUE(result->IsSuccess()) << result->ErrorMessage().value_or("");
  EXPECT_EQ(result->Value().Key, "http://127.0.0.1:7350/l/abc");
  EXPECT_EQ(result->Value().Url, "https://LINKS.aerorig.test/final?friendId=7");
  for (auto timeout : web->timeouts) EXPECT_EQ(timeout, hosts.fetchTimeout);

  // A link that does not redirect is its own long link.
  web->Answer("https://links.aerorig.test/plain", 200);
  auto plain = RunToCompletion(Expand("https://links.aerorig.test/plain")->GetTask());
  ASSERT_TRUE(plain->IsSuccess());
  EXPECT_EQ(plain->Value().Url, "https://links.aerorig.test/plain");
}

TEST_F(ShortLinkExpandTest, NothingOutsideTheGamesHostsIsFetched) {
  web->Redirect("https://links.aerorig.test/l/bad", "https://elsewhere.example/steal");
  auto away = RunToCompletion(Expand("https://links.aerorig.test/l/bad")->GetTask());
  EXPECT_FALSE(away->IsSuccess());
  EXPECT_EQ(away->Error(), ShortUrlError::Error);
  EXPECT_EQ(away->ErrorMessage().value_or("").rfind("Request failed: ", 0), 0u);

  auto stranger = RunToCompletion(Expand("https://elsewhere.example/l/x")->GetTask());
  EXPECT_FALSE(stranger->IsSuccess());
  for (const auto& url : web->asked) EXPECT_EQ(url.find("elsewhere"), std::string::npos) << url;

  web->Answer("https://links.aerorig.test/l/gone", 404);
  auto missing = RunToCompletion(Expand("https://links.aerorig.test/l/gone")->GetTask());
  EXPECT_EQ(missing->ErrorMessage().value_or(""), "Request failed: HTTP/1.1 404");
}

TEST_F(ShortLinkExpandTest, ARedirectLoopEndsAndACancelDropsTheFetch) {
  web->Redirect("https://links.aerorig.test/a", "https://links.aerorig.test/b");
  web->Redirect("https://links.aerorig.test/b", "https://links.aerorig.test/a");
  auto loop = RunToCompletion(Expand("https://links.aerorig.test/a")->GetTask());
  EXPECT_FALSE(loop->IsSuccess());
  EXPECT_LE(web->asked.size(), static_cast<std::size_t>(hosts.maxRedirects + 1));

  auto hanging = Expand("https://links.aerorig.test/slow");
  Queue().Drain();
  hanging->Cancel();
  auto cancelled = RunToCompletion(hanging->GetTask());
  EXPECT_EQ(cancelled->Error(), ShortUrlError::Cancelled);
  EXPECT_EQ(cancelled->ErrorMessage().value_or(""), "Operation cancelled by SDK");
}

}  // namespace
