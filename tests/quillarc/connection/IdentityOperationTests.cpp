// The identity service's operations against an identity client whose answers each test
// writes: what they send, what they make of each kind of answer, cancellation, where they
// continue after the client answers from its own thread, and the service's availability.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>

#include "ConnectionTestSupport.hpp"
#include "FakeIdentityClient.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"
#include "quillarc/connection/identity/DeviceSecretStore.hpp"
#include "quillarc/connection/identity/FirebaseIdentityOperations.hpp"
#include "quillarc/connection/identity/FirebaseIdentityService.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"

namespace Quillarc::Tests {
namespace {

using namespace Providers::Firebase;
using namespace Providers::Firebase::Services::Authentication;
using Framework::Services::Authentication::AuthenticationError;
using Framework::Services::Authentication::IIdentityService;
using Clock = std::chrono::system_clock;
using E = AuthenticationError;

constexpr const char* kAccount = "0123456789abcdef0123";  // 20 characters

// Provider, Service and the operations are the real ones and only the identity client is fake. The
// tests set answers on m_client, start an operation, pump the main queue until it finishes, then
// look at the result and at what the client recorded.
class IdentityOperationTest : public ConnectionTest {
 protected:
  // This body runs before the members and the base are destroyed, so the monitor is disposed while
  // the provider that was given a pointer to it still exists.
  ~IdentityOperationTest() override { Monitor().Dispose(); }

  // The provider is built on first use and then kept, so repeated calls to Service within a test
  // work on the same provider, storage and client.
  FirebaseServiceProvider& Provider() {
    if (!m_provider) {
      FirebaseProviderOptions options;
      // The capture copies the shared pointer, so the provider and the test hold the same client.
      // Changes that a test makes to m_client later therefore take effect in operations that start
      // afterwards.
      options.identity.client = [client = m_client] { return client; };
      options.identity.storage = Storage();
      options.identity.buildProperties = [] {
        return nlohmann::ordered_json{{"app_identifier", "com.example.racer"}, {"sdk_version", "2.0.4"}};
      };
      options.identity.vendorId = [] { return std::string("vendor-7"); };
      options.identity.gameName = [] { return std::string("aerorig"); };
      options.identity.actionLink = [] { return std::string("https://links.example/login"); };
      m_provider = std::make_unique<FirebaseServiceProvider>(&Monitor(), std::move(options));
      EXPECT_TRUE(m_provider->Initialise());
    }
    return *m_provider;
  }
  // The cast to the concrete class is needed for members that the interface does not offer, such
  // as Adapter.
  std::shared_ptr<FirebaseIdentityService> Service() {
    return std::dynamic_pointer_cast<FirebaseIdentityService>(Provider().GetService<IIdentityService>());
  }
  // Continuations run on this thread's queue, so blocking on the task would wait forever; the
  // queue has to be pumped until the task is complete. EXPECT is used because ASSERT cannot appear
  // in a function that returns a value.
  template <typename Op>
  auto Finish(const std::shared_ptr<Op>& operation) {
    EXPECT_TRUE(PumpUntil([&] { return operation->GetTask().IsCompleted(); }));
    return operation->GetTask().Result();
  }
  nlohmann::json PostedBody(std::size_t index = 0) { return nlohmann::json::parse(m_client->posts.at(index).body); }

  std::shared_ptr<FakeIdentityClient> m_client = std::make_shared<FakeIdentityClient>();
  std::unique_ptr<FirebaseServiceProvider> m_provider;
};

// The path under test has two steps: the id and device secret are posted to get a custom token,
// and the identity client then signs in with that token. The assertion joins the account id of the
// request with the user of the second step.
TEST_F(IdentityOperationTest, SignInWithIdSendsTheIdItsDeviceSecretAndAFreshNonce) {
  auto before = Clock::now();
  auto result = Finish(Service()->SignInWithId(kAccount));
  ASSERT_TRUE(result->IsSuccess()) << *result->ErrorMessage();
  const auto& assertion = *result->Value();
  EXPECT_EQ(assertion.Provider(), "Firebase");
  EXPECT_EQ(assertion.Id(), kAccount);
  // The reply's token is "custom", and the fake client puts "uid-" in front of it.
  EXPECT_EQ(assertion.Subject(), "uid-custom");
  EXPECT_EQ(assertion.IdToken(), m_client->User()->idToken);
  // signInEmail is not set, so the signed-in user has no address and the account counts as a
  // guest.
  EXPECT_TRUE(assertion.IsGuestAccount());
  ASSERT_TRUE(assertion.ExpiresAtUtc());
  // The 3600 seconds come from the function's reply. The fake ID token's own expiry is 60 seconds
  // after the epoch, so taking the time from there would fail here.
  EXPECT_GE(*assertion.ExpiresAtUtc(), before + std::chrono::seconds(3600));
  EXPECT_EQ(m_client->customTokens, std::vector<std::string>{"custom"});

  ASSERT_TRUE(Finish(Service()->SignInWithId(kAccount))->IsSuccess());
  ASSERT_TRUE(Finish(Service()->SignInWithId("fedcba9876543210fedc"))->IsSuccess());
  ASSERT_EQ(m_client->posts.size(), 3u);
  EXPECT_EQ(m_client->posts[0].name, "issueCustomToken");
  // The raw text is compared because nlohmann::json sorts its keys when parsing, so the order is
  // lost in PostedBody.
  EXPECT_EQ(m_client->posts[0].body.find("{\"subscription_uuid\":"), 0u) << "the keys go in their order";
  auto body = PostedBody(0);
  EXPECT_EQ(body["subscription_uuid"], kAccount);
  EXPECT_EQ(body["client_version"], "2.0.4");
  EXPECT_EQ(body["platform"], "Android");
  // The same account keeps its secret; another account gets its own.
  std::string secret = body["device_secret"];
  EXPECT_GE(secret.size(), 32u);
  EXPECT_EQ(PostedBody(1)["device_secret"], secret);
  EXPECT_NE(PostedBody(2)["device_secret"], secret);
  // The set drops duplicates, so as many entries as posts means that no nonce was used twice, not
  // even for the same account.
  std::set<std::string> nonces;
  for (const auto& post : m_client->posts) {
    auto nonce = post.headers.Get("X-Request-Nonce").value_or("");
    EXPECT_TRUE(std::regex_match(nonce, std::regex("^[0-9a-f]{32}$"))) << nonce;
    nonces.insert(nonce);
  }
  EXPECT_EQ(nonces.size(), m_client->posts.size());
  // The device secret identifies the device for its account, so it must not show up in a log line.
  for (const auto& line : m_log->All()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Fifteen characters are refused before anything is sent and sixteen are accepted, which pins the
// limit from both sides.
TEST_F(IdentityOperationTest, SignInWithIdTakesIdsOfSixteenCharactersOrMore) {
  auto tooShort = Finish(Service()->SignInWithId("0123456789abcde"));
  EXPECT_EQ(tooShort->Error(), E::InvalidRequest);
  EXPECT_EQ(tooShort->ErrorMessage(), "id must be >= 16 chars.");
  EXPECT_TRUE(m_client->posts.empty());
  EXPECT_TRUE(Finish(Service()->SignInWithId("0123456789abcdef"))->IsSuccess());
}

// An answer is judged in steps: first the status, then whether the body parses, then whether it
// has a token that is not empty. Refusals put the status and body into the message; an empty body
// leaves nothing after the colon.
TEST_F(IdentityOperationTest, SignInWithIdReadsEachKindOfAnswer) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    E error;
    const char* messageStart;
  };
  const Case cases[] = {
      {"rate limited", 429, "rate_limited", E::RateLimited, "issueCustomToken failed 429: rate_limited"},
      {"replayed", 409, "replay", E::Conflict, "issueCustomToken failed 409: replay"},
      {"refused secret", 400, "bad_device_secret", E::InvalidRequest, "issueCustomToken failed 400: bad_device_secret"},
      {"server failure", 503, "", E::Server, "issueCustomToken failed 503: "},
      {"not JSON", 200, "<html>", E::Unknown, "Failed to parse JSON: "},
      {"no token", 200, R"({"expires_in_seconds":5})", E::Unknown, "Response missing 'token'."},
      {"empty token", 200, R"({"token":""})", E::Unknown, "Response missing 'token'."},
  };
  for (const auto& c : cases) {
    m_client->postStatus = c.status;
    m_client->postBody = c.body;
    auto result = Finish(Service()->SignInWithId(kAccount));
    EXPECT_EQ(result->Error(), c.error) << c.what;
    // Only the start is compared, because the parse failure goes on with the JSON library's own
    // text.
    EXPECT_EQ(result->ErrorMessage().value_or("").rfind(c.messageStart, 0), 0u) << c.what << ": " << *result->ErrorMessage();
  }
  // None of these answers may lead to a sign-in attempt, not even the one that carries an empty
  // token.
  EXPECT_TRUE(m_client->customTokens.empty());
}

TEST_F(IdentityOperationTest, SignInWithIdWithoutAnAnswer) {
  // The task itself fails here, as when no reply arrives, in contrast to a reply with a bad
  // status. The operation adds its own prefix and takes the error from the words "connection
  // refused".
  m_client->onPost = [](const std::string&, const std::string&) {
    return Failing<Platform::Net::HttpResponse>(std::make_exception_ptr(std::runtime_error("connection refused")));
  };
  auto unreachable = Finish(Service()->SignInWithId(kAccount));
  EXPECT_EQ(unreachable->Error(), E::Network);
  EXPECT_EQ(unreachable->ErrorMessage(), "HTTP transport error: connection refused");

  // The failing hook is still in place, so a request sent now would give Network. Getting Server
  // shows that the missing address is noticed before a request is made.
  m_client->functionsUrl.clear();
  auto unconfigured = Finish(Service()->SignInWithId(kAccount));
  EXPECT_EQ(unconfigured->Error(), E::Server);
  EXPECT_EQ(unconfigured->ErrorMessage(), "issueCustomToken URL not configured.");
}

TEST_F(IdentityOperationTest, ExpiryAndEmailOfTheAssertion) {
  struct Case {
    const char* body;
    std::chrono::seconds after;
  };
  // A negative lifetime and a missing one both count as zero, so the assertion expires at the
  // moment it is made: -50 does not give a time in the past.
  const Case cases[] = {
      {R"({"token":"t","expires_in_seconds":-50})", std::chrono::seconds(0)},
      {R"({"token":"t"})", std::chrono::seconds(0)},
      {R"({"token":"t","expires_in_seconds":90})", std::chrono::seconds(90)},
  };
  for (const auto& c : cases) {
    m_client->postBody = c.body;
    // The operation reads the clock at some point between this reading and the one taken after it,
    // so the expiry is checked against both.
    auto before = Clock::now();
    auto result = Finish(Service()->SignInWithId(kAccount));
    ASSERT_TRUE(result->IsSuccess()) << c.body;
    EXPECT_GE(*result->Value()->ExpiresAtUtc(), before + c.after) << c.body;
    EXPECT_LE(*result->Value()->ExpiresAtUtc(), Clock::now() + c.after) << c.body;
  }
  // An identity account that has an address makes an e-mail assertion, not a guest one.
  m_client->signInEmail = "pilot@example.org";
  auto withEmail = Finish(Service()->SignInWithId(kAccount));
  EXPECT_EQ(withEmail->Value()->Email(), "pilot@example.org");
  EXPECT_FALSE(withEmail->Value()->IsGuestAccount());
}

// Without a hop back to the main queue, the rest of the operation would run on whichever thread
// completed the client's task. The ID token request comes after that point, and the fake user
// notes the thread it is made on.
TEST_F(IdentityOperationTest, WorkAfterTheClientAnswersFromItsOwnThreadRunsOnTheMainThread) {
  Framework::TaskCompletionSource<std::shared_ptr<Identity::IIdentityUser>> held;
  m_client->onCustomToken = [&](const std::string&) { return held.Task(); };
  auto operation = Service()->SignInWithId(kAccount);
  // The wait makes sure that the operation is already waiting for the sign-in when the answer
  // comes from the other thread.
  ASSERT_TRUE(PumpUntil([&] { return !m_client->customTokens.empty(); }));
  auto user = std::make_shared<FakeIdentityUser>("uid-1", std::nullopt);
  // The hook bypasses the fake client's own change of user, so the test has to make it before it
  // releases the answer.
  m_client->SetUser(user);
  // Joining at once means that the answer is given before any further pumping. A continuation run
  // inline would have asked for the token on this short-lived thread.
  std::thread([&] { held.SetResult(user); }).join();
  ASSERT_TRUE(Finish(operation)->IsSuccess());
  ASSERT_EQ(user->tokenThreads.size(), 1u);
  EXPECT_EQ(user->tokenThreads[0], std::this_thread::get_id());
}

// The client does not react to the cancellation here, so the operation has to end its own wait and
// report Cancelled while the client's task is still open.
TEST_F(IdentityOperationTest, ACancelEndsAWaitTheClientNeverAnswers) {
  Framework::TaskCompletionSource<std::shared_ptr<Identity::IIdentityUser>> never;
  m_client->onCustomToken = [&](const std::string&) { return never.Task(); };
  auto operation = Service()->SignInWithId(kAccount);
  // Cancelling before this point would test an operation that has not reached the client yet,
  // which is a different path.
  ASSERT_TRUE(PumpUntil([&] { return !m_client->customTokens.empty(); }));
  operation->Cancel();
  auto result = Finish(operation);
  EXPECT_EQ(result->Error(), E::Cancelled);
  never.SetResult(nullptr);  // lets the client's side finish
  // Work queued by the late answer runs now, while the locals that the hook captured by reference
  // still exist.
  Queue().Drain();
}

// The signed-in user's ID token goes along as the bearer token, which lets the function check who
// owns the address. The address is trimmed and put in lower case for the request only.
TEST_F(IdentityOperationTest, SignInWithEmailProvesTheAddressWithTheCurrentToken) {
  m_client->SetUser(std::make_shared<FakeIdentityUser>("verified", "pilot@example.org"));
  auto result = Finish(Service()->SignInWithEmail(kAccount, "  Pilot@Example.ORG "));
  ASSERT_TRUE(result->IsSuccess()) << *result->ErrorMessage();
  EXPECT_EQ(result->Value()->Email(), "  Pilot@Example.ORG ") << "the assertion keeps the address as given";
  EXPECT_EQ(result->Value()->Id(), kAccount);
  ASSERT_EQ(m_client->posts.size(), 1u);
  EXPECT_EQ(m_client->posts[0].name, "issueCustomTokenWithEmail");
  // As with the other function, the order of the keys is checked in the raw text; here the address
  // comes first.
  EXPECT_EQ(m_client->posts[0].body.find("{\"email\":\"pilot@example.org\",\"subscription_uuid\":"), 0u)
      << m_client->posts[0].body;
  EXPECT_TRUE(m_client->posts[0].headers.Get("Authorization").value_or("").starts_with("Bearer "));
  EXPECT_TRUE(m_client->posts[0].headers.Has("X-Request-Nonce"));

  // Spaces and a tab trim to nothing, so this counts as no address. The post count stays at 1
  // below, so this and the short id are both refused before a request.
  EXPECT_EQ(Finish(Service()->SignInWithEmail(kAccount, " \t"))->Error(), E::InvalidRequest);
  EXPECT_EQ(Finish(Service()->SignInWithEmail("short", "pilot@example.org"))->Error(), E::InvalidRequest);
  EXPECT_EQ(m_client->posts.size(), 1u);
}

TEST_F(IdentityOperationTest, TheEmailTokenFunctionThroughTheAdapter) {
  // The adapter is called directly to cover arguments that SignInWithEmail would not let through,
  // such as an empty account id.
  auto& adapter = *Service()->Adapter();
  RunToCompletion(adapter.IssueCustomTokenByEmailAsync("A@B.C", "", {}));
  EXPECT_EQ(PostedBody(0).count("subscription_uuid"), 0u) << "an empty account id is not sent";
  EXPECT_EQ(PostedBody(0)["email"], "a@b.c");

  m_client->postBody = R"({"uid":"u"})";
  try {
    RunToCompletion(adapter.IssueCustomTokenByEmailAsync("a@b.c", std::nullopt, {}));
    ADD_FAILURE();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "issueCustomTokenWithEmail: invalid response");
  }
  // The operation meets the same failure as the direct call and maps it by its words: "invalid"
  // together with "Token" in the function's name gives Unauthenticated.
  auto viaOperation = Finish(Service()->SignInWithEmail(kAccount, "a@b.c"));
  EXPECT_EQ(viaOperation->Error(), E::Unauthenticated);

  m_client->postStatus = 401;
  m_client->postBody = "email_not_verified";
  auto refused = Finish(Service()->SignInWithEmail(kAccount, "a@b.c"));
  EXPECT_EQ(refused->ErrorMessage(), "issueCustomTokenWithEmail failed 401: email_not_verified");
  // Whether an address is linked is read from whether the function issues a token for it. The 401
  // refusal becomes a plain false and is not thrown.
  EXPECT_FALSE(RunToCompletion(adapter.IsEmailAlreadyLinked("a@b.c", {})));
  m_client->postStatus = 200;
  m_client->postBody = R"({"token":"t"})";
  EXPECT_TRUE(RunToCompletion(adapter.IsEmailAlreadyLinked("a@b.c", {})));
}

TEST_F(IdentityOperationTest, SendEmailCodeAsksForAFourDigitCode) {
  m_client->callReplies["sendLinkEmailClientNew"] = {{"response", "ok"}};
  ASSERT_TRUE(Finish(Service()->SendEmailCode("pilot@example.org", true, false))->IsSuccess());
  ASSERT_EQ(m_client->calls.size(), 1u);
  const auto& sent = m_client->calls[0].data;
  EXPECT_EQ(sent["email"], "pilot@example.org");
  EXPECT_EQ(sent["checkEmail"], true);
  EXPECT_EQ(sent["allowSpam"], false);
  EXPECT_EQ(sent["digit4Code"], true);
  EXPECT_EQ(sent["vendorId"], "vendor-7");
  EXPECT_EQ(sent["gameName"], "aerorig");
  EXPECT_EQ(sent["url"], "https://links.example/login");
  EXPECT_EQ(sent["build"]["app_identifier"], "com.example.racer");
  // These values depend on the build and the device, so only their presence is checked.
  for (const char* key : {"runtime", "engine", "languageCode", "androidPackageName", "iosPackageName"})
    EXPECT_TRUE(sent.contains(key)) << key;

  // No address fails here; an empty one is the function's to judge.
  EXPECT_EQ(Finish(Service()->SendEmailCode(std::nullopt, false, false))->Error(), E::InvalidRequest);
  EXPECT_EQ(m_client->calls.size(), 1u);
  // The result does not matter here; the call count shows that the empty address was sent on.
  Finish(Service()->SendEmailCode("", false, false));
  EXPECT_EQ(m_client->calls.size(), 2u);
}

TEST_F(IdentityOperationTest, SendEmailCodeReadsTheFunctionsReply) {
  struct Case {
    // The reply is a function, so each case makes its task or its exception only when the client
    // is called.
    std::function<Framework::Task<nlohmann::json>()> reply;
    E error;
  };
  auto answer = [](nlohmann::json reply) { return [reply] { return Framework::Task<nlohmann::json>::FromResult(reply); }; };
  // A bare "ok" is accepted as well as the map form. A reply that arrives but says something else
  // is Server, while a call that fails is mapped from its exception, so the 500 in the last case
  // gives Unknown. The text about the malformed address is recognised on both ways.
  const Case cases[] = {
      {answer("ok"), E::None},
      {answer({{"response", "busy"}}), E::Server},
      {answer(42), E::Server},
      {answer({{"response", FirebaseSendEmailCodeOperation::ImproperlyFormatted}}), E::EmailInvalid},
      // The function refuses a malformed address with an error carrying that same text.
      {[] {
         return Failing<nlohmann::json>(std::make_exception_ptr(Identity::FunctionsException(
             "INVALID_ARGUMENT", 400, FirebaseSendEmailCodeOperation::ImproperlyFormatted)));
       },
       E::EmailInvalid},
      {[] {
         return Failing<nlohmann::json>(std::make_exception_ptr(Identity::FunctionsException("INTERNAL", 500, "boom")));
       },
       E::Unknown},
  };
  for (const auto& c : cases) {
    // This works only because callReplies is empty in this test: an entry for the function would
    // win over the hook.
    m_client->onCall = [&](const std::string&, const nlohmann::json&) { return c.reply(); };
    auto result = Finish(Service()->SendEmailCode("x@y.z", false, true));
    // A success has no error to ask for, so None stands for it in the table.
    EXPECT_EQ(result->IsSuccess() ? E::None : result->Error(), c.error);
  }
}

TEST_F(IdentityOperationTest, VerifyEmailTurnsTheCodeIntoALinkSignIn) {
  m_client->callReplies["verifyEmailCode"] = {{"linkUrl", "https://auth.example/?oobCode=abc"}, {"error", 0}, {"message", ""}};
  auto result = Finish(Service()->VerifyEmailCodeAndSignIn(kAccount, "pilot@example.org", "1234"));
  ASSERT_TRUE(result->IsSuccess()) << *result->ErrorMessage();
  const auto& assertion = *result->Value();
  // Lower case here, while SignInWithId reports "Firebase"; code that compares provider names has
  // to allow for both.
  EXPECT_EQ(assertion.Provider(), "firebase");
  EXPECT_FALSE(assertion.Id()) << "the caller supplies the account id";
  EXPECT_EQ(assertion.Email(), "pilot@example.org");
  EXPECT_EQ(assertion.Subject(), "uid-pilot@example.org");
  // This operation takes the expiry from the ID token, whose claim is 60 in the fake user.
  // SignInWithId takes it from the function's reply instead.
  EXPECT_EQ(*assertion.ExpiresAtUtc(), Clock::time_point(std::chrono::seconds(60)));
  EXPECT_EQ(m_client->calls.at(0).data["code"], "1234");
  // The link returned by the function is handed on unchanged to the link sign-in.
  EXPECT_EQ(m_client->emailLinks, std::vector<std::string>{"https://auth.example/?oobCode=abc"});
}

TEST_F(IdentityOperationTest, VerifyEmailFailures) {
  struct Case {
    const char* what;
    nlohmann::json reply;
    // Set only for the cases that get as far as the link sign-in. The hook below dereferences it,
    // so a case whose reply yields a usable link must fill it in.
    std::optional<Identity::AuthError> linkError;
    E error;
    const char* message;
  };
  // The first three cases stop at the function's reply and the last two fail in the link sign-in.
  // Those two leave out "error", which reads as no error.
  const Case cases[] = {
      {"wrong code", {{"error", 5}, {"message", "Invalid code"}}, std::nullopt, E::InvalidCode,
       "verifyEmailCode failed: Invalid code"},
      {"empty link", {{"linkUrl", ""}, {"error", 0}}, std::nullopt, E::InvalidRequest,
       "verifyEmailCode returned an empty link."},
      {"not a map", "nope", std::nullopt, E::Unknown, "verifyEmailCode: invalid response"},
      {"link expired", {{"linkUrl", "https://a/?oobCode=1"}}, Identity::AuthError::ExpiredActionCode, E::Expired,
       "ERROR_EXPIRED_ACTION_CODE"},
      {"link spent", {{"linkUrl", "https://a/?oobCode=1"}}, Identity::AuthError::InvalidActionCode, E::InvalidCode,
       "ERROR_INVALID_ACTION_CODE"},
  };
  for (const auto& c : cases) {
    m_client->callReplies["verifyEmailCode"] = c.reply;
    m_client->onEmailLink = [&](const std::string&, const std::string&) {
      // The exception's own text "OOB" does not appear in the result. The expected messages are
      // the error names that belong to the codes.
      return Failing<std::shared_ptr<Identity::IIdentityUser>>(
          std::make_exception_ptr(Identity::IdentityException(*c.linkError, "OOB")));
    };
    auto result = Finish(Service()->VerifyEmailCode(std::nullopt, "pilot@example.org", "1234"));
    EXPECT_EQ(result->Error(), c.error) << c.what;
    EXPECT_EQ(result->ErrorMessage(), c.message) << c.what;
  }
  auto missing = Finish(Service()->VerifyEmailCode(std::nullopt, "pilot@example.org", ""));
  EXPECT_EQ(missing->ErrorMessage(), "Email and code/link are required to verify email.");
}

TEST_F(IdentityOperationTest, RefreshSignOutAndDeletion) {
  // Both calls need a signed-in user but report its absence differently: refresh gives Unknown and
  // deletion gives Unauthenticated.
  auto noUser = Finish(Service()->RefreshIfNeeded());
  EXPECT_EQ(noUser->Error(), E::Unknown);
  EXPECT_EQ(noUser->ErrorMessage(), "No current user. Sign in first.");
  auto nobody = Finish(Service()->Delete());
  EXPECT_EQ(nobody->Error(), E::Unauthenticated);

  ASSERT_TRUE(Finish(Service()->SignInWithId(kAccount))->IsSuccess());
  auto user = m_client->User();
  ASSERT_TRUE(Finish(Service()->RefreshIfNeeded())->IsSuccess());
  // The fake user notes the force flag of each request, and the last entry is the one made by the
  // refresh.
  EXPECT_TRUE(user->tokenRequests.back()) << "a refresh is always forced";

  user->onDelete = [] {
    return Failing<void>(std::make_exception_ptr(Identity::IdentityException(
        Identity::AuthError::RequiresRecentLogin, "CREDENTIAL_TOO_OLD_LOGIN_AGAIN")));
  };
  EXPECT_EQ(Finish(Service()->Delete())->Error(), E::ReauthRequired);
  user->onDelete = nullptr;

  // The identity client's user id is the account id; deleting it forgets the account's secret.
  m_client->SetUser(std::make_shared<FakeIdentityUser>(kAccount, std::nullopt));
  // Signing in made "uid-custom" the current user, while the secret was stored under kAccount.
  // Giving the user that id makes the deletion look for the entry that really exists.
  ASSERT_TRUE(Finish(Service()->Delete())->IsSuccess());
  auto stored = Storage()->TryGet(DeviceSecretStore::StorageNamespace, kAccount);
  EXPECT_FALSE(stored.IsSuccess());

  // Signing in again with the same id works after the deletion, although its stored secret is
  // gone.
  ASSERT_TRUE(Finish(Service()->SignInWithId(kAccount))->IsSuccess());
  EXPECT_TRUE(Service()->IsSignedIn());
  ASSERT_TRUE(Finish(Service()->SignOut())->IsSuccess());
  EXPECT_FALSE(Service()->IsSignedIn());
  EXPECT_FALSE(Service()->Subject());
}

// The status only informs callers and does not block anything: once the network is off the service
// is Unavailable, yet a sign-in still runs and succeeds, because the fake client answers.
TEST_F(IdentityOperationTest, AvailableUnlessOfflineAndOperationsStartEitherWay) {
  // The monitor starts as Degraded and not as online, so the next check shows that a degraded
  // network still counts as available.
  EXPECT_EQ(Monitor().CurrentStatus(), Framework::NetworkConnectivityStatus::Degraded);
  EXPECT_EQ(Service()->Status(), Framework::Services::ServiceStatus::Available);
  SetNetwork(false);
  EXPECT_EQ(Service()->Status(), Framework::Services::ServiceStatus::Unavailable);
  EXPECT_TRUE(Finish(Service()->SignInWithId(kAccount))->IsSuccess());
  EXPECT_EQ(Service()->Name(), "Firebase Identity");
  EXPECT_EQ(Provider().Name(), "Firebase");
}

TEST_F(IdentityOperationTest, CheckEmailInUse) {
  m_client->callReplies["checkEmailInUse"] = {{"response", "ok"}, {"emailInUse", true}};
  auto result = Finish(Service()->CheckEmailInUse("pilot@example.org"));
  ASSERT_TRUE(result->IsSuccess());
  EXPECT_TRUE(result->Value());
  EXPECT_EQ(m_client->calls.at(0).data, (nlohmann::json{{"email", "pilot@example.org"}}));
  // An empty address is refused here, unlike in SendEmailCode, where the function is left to judge
  // it.
  EXPECT_EQ(Finish(Service()->CheckEmailInUse(""))->Error(), E::InvalidRequest);
  // With the flag missing, the reader throws. Its message has none of the words the mapper looks
  // for, so the error is Unknown.
  m_client->callReplies["checkEmailInUse"] = {{"response", "no"}};
  EXPECT_EQ(Finish(Service()->CheckEmailInUse("pilot@example.org"))->Error(), E::Unknown);
}

}  // namespace
}  // namespace Quillarc::Tests
