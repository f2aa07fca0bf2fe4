// Expanding the game's short links: redirects are followed on the game's own hosts only, each
// fetch has a time-out, and a cancel reaches the fetch in flight.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "quillarc/connection/monitor/WebRequestExtensions.hpp"
#include "quillarc/connection/shorturl/NakamaShortUrlService.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace {

namespace QF = Quillarc::Framework;
using Quillarc::Providers::HeroicLabs::Services::ShortUrl::NakamaShortUrlExpandOperationCancellable;
using Quillarc::Providers::HeroicLabs::Services::ShortUrl::ShortLinkHosts;
using Quillarc::Providers::HeroicLabs::Services::ShortUrl::ShortUrlError;

// The engine's web requests answered by URL: a redirect, a status, or (for an unknown URL)
// nothing, the request kept as it was sent.
class ScriptedWeb {
 public:
  // The transport answers inside the send itself, with the response stored for that exact URL. The
  // lambda holds this object's address, so the object must stay where it is while requests are
  // sent.
  void Install() {
    Platform::WebRequest::SetTransport([this](const Platform::WebRequestData& request, Platform::WebRequest::Respond respond) {
      asked.push_back(request.url);
      timeouts.push_back(request.timeout);
      if (auto it = answers.find(request.url); it != answers.end()) return respond(it->second);
      // No call to respond is made here, so the request stays open until it is aborted. The kept
      // copy still shows the abort, which the cancel test reads through its aborted token.
      held.push_back(request);
    });
  }
  // The target goes into the header as given, so it may be a full address or a bare path such as
  // "/final?friendId=7". The header name is in lower case.
  void Redirect(const std::string& from, const std::string& to) {
    answers[from] = Platform::WebResponse{true, 302, {}, {}, {{"location", to}}};
  }
  void Answer(const std::string& url, int status) { answers[url] = Platform::WebResponse{true, status, "page", {}, {}}; }

  // Looked up by the whole URL, letter case included: an address asked as links.aerorig.test does
  // not find an entry written with LINKS.aerorig.test.
  std::map<std::string, Platform::WebResponse> answers;
  std::vector<std::string> asked;
  std::vector<std::chrono::milliseconds> timeouts;
  std::vector<Platform::WebRequestData> held;
};

class ShortLinkExpandTest : public ::testing::Test {
 protected:
  ShortLinkExpandTest() {
    Platform::Console::SetEcho(false);
    engine.Boot();
    web.Install();
    hosts.hosts = {"links.aerorig.test", "127.0.0.1"};
  }
  std::shared_ptr<NakamaShortUrlExpandOperationCancellable> Expand(const std::string& link) {
    return QF::AsyncOperationRunExtensions::Run(std::make_shared<NakamaShortUrlExpandOperationCancellable>(hosts, link));
  }
  // Drives the engine frame by frame, as the tasks finish on its ticks. The limit is 200 frames,
  // about 3.3 seconds of engine time; a task still open then fails the expectation.
  template <typename T>
  T RunToCompletion(const QF::Task<T>& task) {
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  Platform::Engine engine;
  ScriptedWeb web;
  ShortLinkHosts hosts;
};

TEST_F(ShortLinkExpandTest, RedirectsOnTheGamesHostsLeadToTheLongLink) {
  web.Redirect("http://127.0.0.1:7350/l/abc", "https://LINKS.aerorig.test/go?x=1");
  web.Redirect("https://LINKS.aerorig.test/go?x=1", "/final?friendId=7");
  web.Answer("https://LINKS.aerorig.test/final?friendId=7", 200);
  auto expand = Expand("http://127.0.0.1:7350/l/abc");
  auto result = RunToCompletion(expand->GetTask());
  ASSERT_TRUE(result->IsSuccess()) << result->ErrorMessage().value_or("");
  // The key stays the link as the caller gave it, while the URL is the last address of the chain,
  // the one that answered 200.
  EXPECT_EQ(result->Value().Key, "http://127.0.0.1:7350/l/abc");
  EXPECT_EQ(result->Value().Url, "https://LINKS.aerorig.test/final?friendId=7");
  // The time-out is set on each fetch of the chain, not just on the first.
  for (auto timeout : web.timeouts) EXPECT_EQ(timeout, hosts.fetchTimeout);

  // A link that does not redirect is its own long link.
  web.Answer("https://links.aerorig.test/plain", 200);
  auto plain = RunToCompletion(Expand("https://links.aerorig.test/plain")->GetTask());
  ASSERT_TRUE(plain->IsSuccess());
  EXPECT_EQ(plain->Value().Url, "https://links.aerorig.test/plain");
}

TEST_F(ShortLinkExpandTest, NothingOutsideTheGamesHostsIsFetched) {
  // The first address is on a permitted host and is fetched; its target is not, so the chain has
  // to end before the second fetch.
  web.Redirect("https://links.aerorig.test/l/bad", "https://elsewhere.example/steal");
  auto away = RunToCompletion(Expand("https://links.aerorig.test/l/bad")->GetTask());
  EXPECT_FALSE(away->IsSuccess());
  EXPECT_EQ(away->Error(), ShortUrlError::Error);
  // A find that starts and ends at position 0 means "begins with"; the reason after the prefix is
  // left open.
  EXPECT_EQ(away->ErrorMessage().value_or("").rfind("Request failed: ", 0), 0u);

  // A link that is foreign from the start is refused as well, with no redirect involved.
  auto stranger = RunToCompletion(Expand("https://elsewhere.example/l/x")->GetTask());
  EXPECT_FALSE(stranger->IsSuccess());
  // The list holds unanswered requests too, so a fetch of the foreign host would show up here even
  // though nothing was scripted for it.
  for (const auto& url : web.asked) EXPECT_EQ(url.find("elsewhere"), std::string::npos) << url;

  web.Answer("https://links.aerorig.test/l/gone", 404);
  auto missing = RunToCompletion(Expand("https://links.aerorig.test/l/gone")->GetTask());
  EXPECT_EQ(missing->ErrorMessage().value_or(""), "Request failed: HTTP/1.1 404");
}

TEST_F(ShortLinkExpandTest, ARedirectLoopEndsAndACancelDropsTheFetch) {
  // The two links point at each other, so without a limit the operation would go round for ever.
  // The bound below is the first fetch plus one for each redirect followed.
  web.Redirect("https://links.aerorig.test/a", "https://links.aerorig.test/b");
  web.Redirect("https://links.aerorig.test/b", "https://links.aerorig.test/a");
  auto loop = RunToCompletion(Expand("https://links.aerorig.test/a")->GetTask());
  EXPECT_FALSE(loop->IsSuccess());
  EXPECT_LE(web.asked.size(), static_cast<std::size_t>(hosts.maxRedirects + 1));

  // This address has no scripted answer, so the transport holds the request and the operation is
  // left waiting on it.
  auto hanging = Expand("https://links.aerorig.test/slow");
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(web.held.size(), 1u);
  hanging->Cancel();
  // A cancelled operation still completes its task, with an error result, so a caller waiting on
  // it is not left hanging.
  auto cancelled = RunToCompletion(hanging->GetTask());
  EXPECT_EQ(cancelled->Error(), ShortUrlError::Cancelled);
  EXPECT_EQ(cancelled->ErrorMessage().value_or(""), "Operation cancelled by SDK");
  EXPECT_TRUE(web.held.front().aborted.IsCancellationRequested()) << "the fetch in flight was given up";
}

// The engine's web request as a task: done with the request itself once the engine reports
// it done, whatever its answer, and at once for one given up.
TEST_F(ShortLinkExpandTest, AWebRequestBecomesATaskThatEndsWithTheRequest) {
  web.Answer("https://links.aerorig.test/ok", 204);
  Platform::WebRequestData request;
  request.url = "https://links.aerorig.test/ok";
  // Given the request data, this overload sends the request itself; the one used further down
  // takes a request that has already been sent.
  auto answered = QF::WebRequestExtensions::SendWebRequestAsync(request);
  EXPECT_FALSE(answered.IsCompleted()) << "the answer comes on a later frame";
  auto sent = RunToCompletion(answered);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->response().status, 204);

  request.url = "https://links.aerorig.test/never";
  auto pending = Platform::WebRequest::Send(request);
  auto waiting = QF::WebRequestExtensions::SendWebRequestAsync(pending);
  engine.Tick(1.0f / 60.0f);
  EXPECT_FALSE(waiting.IsCompleted());
  pending->Abort();
  auto given = RunToCompletion(waiting);
  // The task hands back the very request it was given, so the caller reads the outcome, here an
  // abort with no response, from that object.
  EXPECT_EQ(given, pending);
  EXPECT_FALSE(given->response().completed);
  EXPECT_EQ(given->response().error, "Request aborted");
}

}  // namespace
