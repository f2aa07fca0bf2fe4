// Short links through the identity platform's functions: what the expand and shrink
// operations send, what they make of each reply, and when the service makes them at all.

#include <gtest/gtest.h>

#include "ConnectionTestSupport.hpp"
#include "FakeIdentityClient.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/shorturl/FirebaseShortUrlOperations.hpp"
#include "quillarc/connection/shorturl/FirebaseShortUrlService.hpp"

namespace Quillarc::Tests {
namespace {

using namespace Providers::Firebase;
using namespace Providers::Firebase::Services::ShortUrl;
using Framework::Services::ShortUrl::ShortUrlError;

class ShortUrlTest : public ConnectionTest {
 protected:
  ShortUrlTest() {
    FirebaseProviderOptions options;
    // The factory hands the provider the same client the test holds, so replies set on m_client
    // reach the operations and their calls can be read back. The member already exists here, as
    // its initialiser runs before this body.
    options.identity.client = [client = m_client] { return client; };
    // The two words differ, so an operation that sent the other's password would fail the
    // comparison of its payload.
    options.identity.shortLinkExpandPassword = "expand-word";
    options.identity.shortLinkShrinkPassword = "shrink-word";
    m_provider = std::make_unique<FirebaseServiceProvider>(&Monitor(), std::move(options));
    m_service = std::make_unique<FirebaseShortUrlService>(m_provider.get());
  }
  // This body runs before the members are destroyed, so the monitor is disposed while the service
  // and the provider that point to it still exist.
  ~ShortUrlTest() override { Monitor().Dispose(); }

  // Making an operation does not call the client; Start does. A test may therefore set the reply
  // after it has the operation, as long as that happens before Run.
  template <typename Op>
  auto Run(const std::shared_ptr<Op>& operation) {
    operation->Start();
    EXPECT_TRUE(PumpUntil([&] { return operation->GetTask().IsCompleted(); }));
    return operation->GetTask().Result();
  }

  std::shared_ptr<FakeIdentityClient> m_client = std::make_shared<FakeIdentityClient>();
  std::unique_ptr<FirebaseServiceProvider> m_provider;
  std::unique_ptr<FirebaseShortUrlService> m_service;
};

TEST_F(ShortUrlTest, TheExpandKeyIsTheLastSegmentWithoutDebugMarks) {
  // The key is what follows the last slash, with each "debug_" taken out wherever it stands:
  // "debug_ab_debug_c" gives "ab_c". A link ending in a slash gives an empty key, which is still
  // sent.
  const std::pair<const char*, const char*> cases[] = {
      {"https://l.example/s/debug_abc", "abc"},
      {"https://l.example/s/debug_ab_debug_c", "ab_c"},
      {"https://l.example/s/x/", ""},
      {"plainkey", "plainkey"},
  };
  for (const auto& [link, key] : cases) {
    auto operation = m_service->ExpandUrl(link);
    ASSERT_TRUE(operation) << link;
    m_client->callReplies["expandUrl"] = {{"response", "ok"}, {"url", "https://full"}, {"meta", nlohmann::json::object()}};
    ASSERT_TRUE(Run(operation)->IsSuccess()) << link;
    EXPECT_EQ(m_client->calls.back().name, "expandUrl");
    // The whole payload is compared, so an extra field would fail as well as a wrong one.
    EXPECT_EQ(m_client->calls.back().data, (nlohmann::json{{"pwd", "expand-word"}, {"key", key}})) << link;
  }
}

TEST_F(ShortUrlTest, ExpandReplies) {
  // The success flag decides what is checked: the parsed value for a good reply, or the error and
  // its exact message for a bad one.
  struct Case {
    const char* what;
    nlohmann::json reply;
    bool success;
    const char* message;
  };
  const Case cases[] = {
      {"numbers in meta become text",
       {{"response", "ok"}, {"url", "https://full/1"}, {"meta", {{"count", 3}, {"name", "cup"}}}}, true, ""},
      {"refused", {{"response", "error"}, {"code", 7}, {"message", "no such link"}}, false, "Error 7: no such link"},
      {"no meta", {{"response", "ok"}, {"url", "https://full/1"}}, false, "The reply has no \"meta\"."},
      {"absent meta value", {{"response", "ok"}, {"url", "u"}, {"meta", {{"k", nullptr}}}}, false,
       "A value of the reply is absent."},
      {"not a map", "ok", false, "The reply of expandUrl is not a map."},
  };
  for (const auto& c : cases) {
    m_client->callReplies["expandUrl"] = c.reply;
    auto result = Run(m_service->ExpandUrl("https://l.example/s/key1"));
    // This has to stop the test on a mismatch, because the branches below read either the value or
    // the error.
    ASSERT_EQ(result->IsSuccess(), c.success) << c.what;
    if (c.success) {
      EXPECT_EQ(result->Value().Key, "key1");
      EXPECT_EQ(result->Value().Url, "https://full/1");
      EXPECT_EQ(result->Value().Meta, (std::map<std::string, std::string>{{"count", "3"}, {"name", "cup"}}));
    } else {
      EXPECT_EQ(result->Error(), ShortUrlError::Error) << c.what;
      EXPECT_EQ(result->ErrorMessage(), c.message) << c.what;
    }
  }
  // Only the failures that came as exceptions are logged.
  EXPECT_TRUE(m_log->Contains("Expand Url failed due to exception: "));
  // A refusal is an ordinary reply turned into an error result, so it leaves no line in the log,
  // unlike a malformed reply.
  EXPECT_FALSE(m_log->Contains("no such link"));
  // The password went out with each call above, including those whose exceptions were logged, so
  // this shows that the logged text does not carry the payload's secret.
  for (const auto& line : m_log->All()) EXPECT_EQ(line.find("expand-word"), std::string::npos) << line;
}

TEST_F(ShortUrlTest, ShrinkSendsReuseAndItsMetaAndKeepsTheLongLink) {
  // Unlike an expand reply, a shrink reply needs no "meta" to succeed.
  m_client->callReplies["shrinkUrl"] = {{"response", "ok"}, {"url", "https://l.example/s/k"}};
  auto result = Run(m_service->ShrinkUrl("https://game.example/invite?x=1", std::map<std::string, std::string>{{"a", "b"}}));
  ASSERT_TRUE(result->IsSuccess()) << *result->ErrorMessage();
  // The reply holds just the short link, so the long one in the result comes from the call's own
  // argument.
  EXPECT_EQ(result->Value().UrlFull, "https://game.example/invite?x=1");
  EXPECT_EQ(result->Value().Url, "https://l.example/s/k");
  // This refers to an entry inside the client's list of calls, so it is read before the next Run
  // adds another.
  const auto& sent = m_client->calls.back().data;
  EXPECT_EQ(sent["pwd"], "shrink-word");
  EXPECT_EQ(sent["reuse"], true);
  EXPECT_EQ(sent["meta"], (nlohmann::json{{"a", "b"}}));

  auto noMeta = Run(m_service->ShrinkUrl("https://game.example/", std::nullopt));
  ASSERT_TRUE(noMeta->IsSuccess());
  // The key is checked before it is read: on a json object that is not const, the index operator
  // would add a missing key as null, and the next check would then pass by itself.
  ASSERT_TRUE(m_client->calls.back().data.contains("meta"));
  EXPECT_TRUE(m_client->calls.back().data["meta"].is_null());

  m_client->callReplies["shrinkUrl"] = {{"response", "denied"}, {"code", "PERMISSION"}, {"message", "bad pwd"}};
  // The code may be text or a number; both go into the same message form, as in "Error 7: no such
  // link" for the expand.
  EXPECT_EQ(Run(m_service->ShrinkUrl("https://game.example/", std::nullopt))->ErrorMessage(), "Error PERMISSION: bad pwd");
  m_client->callReplies["shrinkUrl"] = {{"response", "ok"}};
  // An "ok" without a "url" is an error too, since there is no short link to return.
  EXPECT_EQ(Run(m_service->ShrinkUrl("https://game.example/", std::nullopt))->Error(), ShortUrlError::Error);
}

TEST_F(ShortUrlTest, CancellationOnlyWhenTheClientReportsIt) {
  // A cancel request does not stop the call: its reply still makes the result.
  m_client->callReplies["shrinkUrl"] = {{"response", "ok"}, {"url", "https://s"}};
  auto asked = m_service->ShrinkUrl("https://long", std::nullopt);
  asked->Cancel();
  EXPECT_TRUE(Run(asked)->IsSuccess());

  m_client->callReplies.clear();
  m_client->onCall = [](const std::string&, const nlohmann::json&) {
    return Failing<nlohmann::json>(std::make_exception_ptr(Framework::OperationCanceledException()));
  };
  auto result = Run(m_service->ExpandUrl("https://l/k"));
  // The exception's type makes the difference: a cancellation raised by the client becomes
  // Cancelled, where the other exceptions in these tests become Error.
  EXPECT_EQ(result->Error(), ShortUrlError::Cancelled);
  EXPECT_EQ(result->ErrorMessage(), "Operation cancelled by SDK");
}

TEST_F(ShortUrlTest, NoOperationsWhileOffline) {
  EXPECT_EQ(m_service->Name(), "FirebaseShortUrlService");
  EXPECT_EQ(m_service->Type(), Framework::Services::ServiceType::ShortUrl);
  SetNetwork(false);
  EXPECT_EQ(m_service->Status(), Framework::Services::ServiceStatus::Unavailable);
  // Offline, the service returns a null operation instead of one that fails later, so callers must
  // check the pointer before they start it.
  EXPECT_FALSE(m_service->ExpandUrl("https://l/k"));
  EXPECT_FALSE(m_service->ShrinkUrl("https://long", std::nullopt));
  SetNetwork(true);
  // The network is looked at on each call, so the same service works again once the connection is
  // back.
  EXPECT_TRUE(m_service->ExpandUrl("https://l/k"));
}

}  // namespace
}  // namespace Quillarc::Tests
