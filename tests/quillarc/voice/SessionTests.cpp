/*
 * Drives the Discord provider against a simulated voice cloud, from error mapping and token
 * storage up to sign-in, linking, reconnection and token renewal. A typical test adds a device,
 * initialises or starts its provider, tells the cloud to fail or ignore a named request, and then
 * starts an asynchronous operation. Nothing completes by itself: the test runs frames or moves
 * time until the operation settles. The cloud's faults therefore have to be set before the
 * operation that should meet them. Results are read from the operation, the session, the stored
 * token and the cloud's count of requests.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "quillarc/voice/VoiceFixture.hpp"
#include "quillarc/voice/provider/DiscordErrorMapper.hpp"
#include "quillarc/voice/session/DiscordTokenStore.hpp"
#include "quillarc/auth/linking/IAccountLinkingService.hpp"

using namespace VoiceTests;
using Platform::ChatVoice::ClientResult;
using Platform::ChatVoice::ClientStatus;
using Platform::ChatVoice::ErrorType;
using Quillarc::Framework::Services::Authentication::AuthenticationError;
using Quillarc::Framework::Services::VoiceChat::VoiceChatError;
using Quillarc::Providers::Discord::DiscordErrorMapper;
using Quillarc::Providers::Discord::DiscordToken;
using Quillarc::Providers::Discord::DiscordTokenStore;

namespace {

// Builds a token whose expiry is counted from the moment of the call, so an offset of zero gives
// one that has already ended when it is checked. The access text has a default because few tests
// care about it.
DiscordToken Token(bool provisional, std::optional<std::string> refresh, std::chrono::seconds fromNow, std::string access = "t") {
  DiscordToken token;
  token.IsProvisional = provisional;
  token.Token = std::move(access);
  token.RefreshToken = std::move(refresh);
  token.ExpirationTime = std::chrono::system_clock::now() + fromNow;
  return token;
}

}  // namespace

// For an HTTPError the web code decides the result; the other rows carry code 0 and are told apart
// by type alone. Voice and authentication are mapped separately, so one failure can mean two
// things: 4022 is a NetworkError for voice but ReauthRequired for authentication.
TEST(DiscordErrorMapper, MapsResultTypesAndWebCodesForVoiceAndAuthentication) {
  struct Case {
    ErrorType type;
    int code;
    VoiceChatError voice;
    AuthenticationError auth;
  };
  const Case cases[] = {
      {ErrorType::HTTPError, 4009, VoiceChatError::TimedOut, AuthenticationError::Expired},
      {ErrorType::HTTPError, 4023, VoiceChatError::Unknown, AuthenticationError::Unknown},
      {ErrorType::HTTPError, 4004, VoiceChatError::AuthenticationFailed, AuthenticationError::ReauthRequired},
      {ErrorType::HTTPError, 4022, VoiceChatError::NetworkError, AuthenticationError::ReauthRequired},
      {static_cast<ErrorType>(12), 0, VoiceChatError::NetworkError, AuthenticationError::Network},
      {ErrorType::Aborted, 0, VoiceChatError::OperationCancelled, AuthenticationError::Cancelled},
      {ErrorType::ClientDestroyed, 0, VoiceChatError::ClientNotReady, AuthenticationError::Expired},
  };
  for (const Case& c : cases) {
    const ClientResult result = ClientResult::Failure(c.type, "boom", c.code);
    EXPECT_EQ(DiscordErrorMapper::Map(result).first, c.voice) << static_cast<int>(c.type) << " " << c.code;
    EXPECT_EQ(DiscordErrorMapper::MapAuthError(result).first, c.auth) << static_cast<int>(c.type) << " " << c.code;
    // The text is the failure's own message behind a fixed prefix, so "boom" becomes "error:
    // boom".
    EXPECT_EQ(DiscordErrorMapper::Map(result).second, "error: boom");
  }
  EXPECT_EQ(DiscordErrorMapper::Map(ClientResult::Success()).second, "Success!");
}

// A provisional token is valid without a refresh token, while a full one needs a refresh token
// with text in it: an empty string counts as missing, even with a minute left to run.
TEST(DiscordToken, ValidityNeedsATextAFutureExpiryAndARefreshTokenWhenFull) {
  EXPECT_TRUE(Token(true, std::nullopt, std::chrono::seconds(60)).IsValid());
  EXPECT_FALSE(Token(true, std::nullopt, std::chrono::seconds(0)).IsValid());
  EXPECT_FALSE(Token(false, std::string(), std::chrono::seconds(60)).IsValid());
  EXPECT_TRUE(Token(false, std::string("r"), std::chrono::seconds(60)).IsValid());
  EXPECT_FALSE(Token(true, std::nullopt, std::chrono::seconds(60), "").IsValid());
}

TEST(DiscordTokenStore, KeepsOneEncryptedRecordPerAccountAndMovesAPlainOneIn) {
  Platform::Engine engine;
  engine.Boot();
  // Plain preferences are shared by the whole process, so they are cleared first. A record left by
  // another test could otherwise be taken for the older one written below.
  Platform::Preferences::DeleteAll();
  auto storage = std::make_shared<MemoryStorage>();
  DiscordTokenStore store(storage);
  EXPECT_FALSE(store.SaveToken("", Token(true, std::nullopt, std::chrono::seconds(60))));
  EXPECT_TRUE(storage->records.empty());

  const DiscordToken full = Token(false, std::string("refresh"), std::chrono::hours(1), "access");
  ASSERT_TRUE(store.SaveToken("acc", full));
  auto back = store.LoadToken("acc");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->IsProvisional);
  EXPECT_EQ(back->Token, "access");
  EXPECT_EQ(back->RefreshToken, std::optional<std::string>("refresh"));
  // The expiry goes through the saved form and back, so it is compared within a millisecond and
  // not for equality.
  EXPECT_LT(std::chrono::abs(back->ExpirationTime - full.ExpirationTime), std::chrono::milliseconds(1));
  // Saving no token is how a record is removed, and the call still reports success.
  EXPECT_TRUE(store.SaveToken("acc", std::nullopt));
  EXPECT_FALSE(store.LoadToken("acc"));

  // A record an older build left in plain preferences.
  Platform::Preferences::SetString("qlpsdk.Discord.Token.old", Token(true, std::nullopt, std::chrono::hours(1), "legacy").ToJson());
  // The load itself does the move: it returns the old token, deletes the plain key and writes one
  // record to the storage, under the same key behind the "qlpsdk.Discord/" prefix.
  auto legacy = store.LoadToken("old");
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->Token, "legacy");
  EXPECT_FALSE(Platform::Preferences::HasKey("qlpsdk.Discord.Token.old"));
  EXPECT_EQ(storage->records.count("qlpsdk.Discord/qlpsdk.Discord.Token.old"), 1u);
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DiscordProviderTest : public VoiceFixture {};

// The lifecycle calls are made on purpose after Initialise has failed. They have to cope without a
// client, and the empty request list shows that none of them reached the cloud.
TEST_F(DiscordProviderTest, WithoutItsConfigurationTheProviderStaysInert) {
  Device& device = AddDevice("a", /*withConfig=*/false);
  EXPECT_FALSE(device.provider->Initialise());
  EXPECT_FALSE(device.provider->Client());
  EXPECT_TRUE(device.provider->ProvidedServices().empty());
  device.provider->Update();
  device.provider->Pause();
  device.provider->Resume();
  device.provider->Shutdown();
  EXPECT_TRUE(cloud->Requests().empty());
}

// The names are compared as a sequence, so adding, removing or reordering a service fails here,
// not just renaming one.
TEST_F(DiscordProviderTest, RegistersItsFourServicesInOrder) {
  Device& device = AddDevice("a");
  ASSERT_TRUE(device.provider->Initialise());
  EXPECT_EQ(device.provider->Name(), "Discord");
  std::vector<std::string> names;
  for (const auto& service : device.provider->ProvidedServices()) names.push_back(service->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Discord Session", "DiscordAccountLinking", "DiscordUserPresence", "DiscordVoiceChat"}));
  EXPECT_EQ(device.Client().GetAudioSystem(), Platform::ChatVoice::AudioSystem::Game);
}

TEST_F(DiscordProviderTest, SignInConnectsWithAProvisionalTokenAndStoresIt) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  EXPECT_EQ(device.Client().GetStatus(), ClientStatus::Ready);
  auto session = device.provider->SessionManager()->Current();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->CanonicalId(), "acc-1");
  EXPECT_FALSE(session->UserId().empty());
  EXPECT_TRUE(session->Token()->IsProvisional);
  // The token is read back through the session manager and compared with the one in use, so the
  // session and the store must agree after a sign-in.
  auto stored = device.Session().LoadToken("acc-1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Token, session->Token()->Token);
  // The token never goes to plain preferences.
  EXPECT_FALSE(Platform::Preferences::HasKey("qlpsdk.Discord.Token.acc-1"));
}

TEST_F(DiscordProviderTest, RefusedSignInsScheduleRetriesAsTheServiceAsks) {
  Device& device = AddDevice("acc-1");
  ASSERT_TRUE(device.provider->Initialise());
  auto empty = device.Session().SignIn("", "token");
  ASSERT_TRUE(Settle(empty));
  EXPECT_EQ(empty->Result()->Error(), AuthenticationError::Unauthenticated);
  EXPECT_EQ(empty->Result()->ErrorMessage(), "The canonical id is null or empty");
  // A retry time of -1 means that no retry is scheduled. This refusal comes before a request is
  // sent, and repeating the same call could not change it.
  EXPECT_EQ(device.Session().RetrySignInAfterTime(), -1.0f);
  EXPECT_TRUE(cloud->Requests().empty());

  // The last argument is the service's own hint of how long to wait, and the retry time must
  // follow it: 12.5 seconds here, not the default of 20 used when there is no hint.
  cloud->FailNext("GetProvisionalToken", ClientResult::Failure(ErrorType::HTTPError, "slow down", 4008, 12.5f));
  auto limited = device.Session().SignIn("acc-1", "token");
  ASSERT_TRUE(Settle(limited));
  EXPECT_EQ(limited->Result()->Error(), AuthenticationError::Network);
  // Finding the text at position 0 is a test for the start of the message, so more may follow it.
  EXPECT_EQ(limited->Result()->ErrorMessage()->rfind("Failed to get provisional token: RateLimited, error: slow down", 0), 0u);
  EXPECT_NEAR(device.Session().RetrySignInAfterTime(), 12.5f, 0.1f);

  cloud->FailNext("UpdateToken", ClientResult::Failure(ErrorType::NetworkError, "down"));
  // Clears the 12.5 seconds left by the previous attempt, so that the 20 read below can only come
  // from this one. The provisional token is granted this time, and the sign-in fails one step
  // later, at UpdateToken.
  device.Session().SetRetryAfterTime(-1.0f);
  auto noHint = device.Session().SignIn("acc-1", "token");
  ASSERT_TRUE(Settle(noHint));
  EXPECT_EQ(noHint->Result()->ErrorMessage()->rfind("Failed to update token: ", 0), 0u);
  EXPECT_NEAR(device.Session().RetrySignInAfterTime(), 20.0f, 0.1f);
}

TEST_F(DiscordProviderTest, AnUnansweredTokenCallTimesOutAfterFifteenSeconds) {
  Device& device = AddDevice("acc-1");
  ASSERT_TRUE(device.provider->Initialise());
  cloud->Silence("GetProvisionalToken");
  auto signIn = device.Session().SignIn("acc-1", "token");
  // These frames get the request under way before time jumps, and the check after them shows that
  // the sign-in is really waiting. A timeout is then reported as a Network error, told apart by
  // its message.
  Frames(3);
  EXPECT_FALSE(signIn->GetTask().IsCompleted());
  Wait(std::chrono::milliseconds(15000));
  ASSERT_TRUE(Settle(signIn));
  EXPECT_EQ(signIn->Result()->Error(), AuthenticationError::Network);
  EXPECT_NE(signIn->Result()->ErrorMessage()->find("The operation timed out"), std::string::npos);
}

// The game can quit while a sign-in waits on its connection: shutdown cancels the wait, the
// provider goes, and the sign-in resumes later with nothing of the provider left to touch.
TEST_F(DiscordProviderTest, ASignInWaitingToConnectEndsCancelledWhenTheProviderGoes) {
  Device& device = AddDevice("acc-1");
  ASSERT_TRUE(device.provider->Initialise());
  cloud->Silence("Connect");
  auto signIn = device.Session().SignIn("acc-1", "token");
  // The sign-in must have passed its token steps and be waiting on the connection; ending the
  // provider earlier would test a different wait.
  ASSERT_TRUE(FramesUntil([&] { return device.provider->ConnectionManager()->IsConnecting(); }));
  ASSERT_FALSE(signIn->GetTask().IsCompleted());

  // The order matters: shutdown cancels the wait first, then the registry and the device let go of
  // the provider. When Settle runs the frames that resume the sign-in, the operation has to end
  // from what it holds itself.
  device.provider->Shutdown();
  device.providers.UnregisterProvider(device.provider);
  device.provider.reset();
  ASSERT_TRUE(Settle(signIn));
  EXPECT_EQ(signIn->Result()->Error(), AuthenticationError::Cancelled);
}

TEST_F(DiscordProviderTest, AStoredFullTokenIsReusedOrRefreshedNearItsExpiry) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  // Link the account so a full token with a refresh token is stored.
  auto link = device.provider->GetService<Quillarc::Framework::Services::AccountLinking::IAccountLinkingService>()->LinkAsync();
  link->Start();
  ASSERT_TRUE(Settle(link, 120));
  ASSERT_TRUE(link->Result()->IsSuccess()) << link->Result()->ErrorMessage().value_or("");
  // Counted after the linking, so whatever requests that made are left out of the comparisons
  // below.
  const int refreshes = cloud->CountRequests("RefreshToken");
  auto stored = device.Session().LoadToken("acc-1");
  ASSERT_TRUE(stored && !stored->IsProvisional);

  auto again = device.Session().SignIn("acc-1", "identity");
  ASSERT_TRUE(Settle(again));
  EXPECT_TRUE(again->Result()->IsSuccess());
  EXPECT_EQ(cloud->CountRequests("RefreshToken"), refreshes);

  // Four minutes ahead the token has not expired yet, but it is near enough to its end for the
  // sign-in to refresh it first. One more RefreshToken request and a different stored text show
  // that the new token has also replaced the old one in the store.
  DiscordToken soon = *stored;
  soon.ExpirationTime = std::chrono::system_clock::now() + std::chrono::minutes(4);
  device.Session().SaveToken("acc-1", soon);
  auto refreshed = device.Session().SignIn("acc-1", "identity");
  ASSERT_TRUE(Settle(refreshed));
  EXPECT_TRUE(refreshed->Result()->IsSuccess()) << refreshed->Result()->ErrorMessage().value_or("");
  EXPECT_EQ(cloud->CountRequests("RefreshToken"), refreshes + 1);
  EXPECT_NE(device.Session().LoadToken("acc-1")->Token, stored->Token);
}

TEST_F(DiscordProviderTest, SignOutKeepsTheStoredTokenAndDeleteRemovesIt) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  auto out = device.Session().SignOut();
  ASSERT_TRUE(Settle(out));
  EXPECT_FALSE(device.provider->SessionManager()->Current());
  EXPECT_TRUE(device.Session().LoadToken("acc-1"));
  // The sign-out has ended the session, so the account is named again before Delete has a token to
  // remove.
  device.Session().SetAccount(std::string("acc-1"), std::string("identity"));
  auto gone = device.Session().Delete();
  ASSERT_TRUE(Settle(gone));
  EXPECT_FALSE(device.Session().LoadToken("acc-1"));
}

TEST_F(DiscordProviderTest, OfflineCancelsAnAttemptAndDegradedChangesNothing) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  auto* connection = device.provider->ConnectionManager();
  std::vector<Quillarc::Providers::Discord::DiscordConnectionError> failures;
  const auto handle = connection->OnConnectFailed.Add([&](auto error, const std::string&) { failures.push_back(error); });
  // A degraded network must leave a working connection alone, so the client is expected to stay
  // Ready through this change and back.
  device.monitor->Set(Quillarc::Framework::NetworkConnectivityStatus::Degraded);
  Frames(3);
  EXPECT_EQ(device.Client().GetStatus(), ClientStatus::Ready);
  device.monitor->Set(Quillarc::Framework::NetworkConnectivityStatus::Online);
  Frames(3);

  // Going offline needs an attempt to cancel. The client is therefore disconnected first, and the
  // cloud is made to ignore Connect, which keeps the new attempt pending.
  connection->Disconnect();
  ASSERT_TRUE(FramesUntil([&] { return device.Client().GetStatus() == ClientStatus::Disconnected; }));
  cloud->Silence("Connect");
  connection->ConnectAsync();
  Frames(2);
  ASSERT_TRUE(connection->IsConnecting());
  device.monitor->Set(Quillarc::Framework::NetworkConnectivityStatus::Offline);
  EXPECT_TRUE(FramesUntil([&] { return !failures.empty(); }));
  // The handler writes to a vector local to this test, while the connection belongs to a device
  // the fixture holds. It is removed before the reconnection below and before the vector goes.
  connection->OnConnectFailed.Remove(handle);
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures.back(), Quillarc::Providers::Discord::DiscordConnectionError::Cancelled);
  EXPECT_EQ(device.Client().GetStatus(), ClientStatus::Disconnected);

  // Connect is answered again before the network returns. The test makes no connect call of its
  // own after this, so reaching Ready shows that coming online starts the connection.
  cloud->Silence("Connect", false);
  device.monitor->Set(Quillarc::Framework::NetworkConnectivityStatus::Online);
  EXPECT_TRUE(FramesUntil([&] { return device.Client().GetStatus() == ClientStatus::Ready; }));
}

TEST_F(DiscordProviderTest, ARefusedConnectionDropsALinkedToken) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  auto linking = device.provider->GetService<Quillarc::Framework::Services::AccountLinking::IAccountLinkingService>();
  auto link = linking->LinkAsync();
  link->Start();
  ASSERT_TRUE(Settle(link, 120));
  ASSERT_TRUE(linking->IsLinked());
  EXPECT_EQ(linking->GetLinkedAccountName(), std::optional<std::string>("pilot"));

  // Both callbacks count, because the test asks whether the listener was told about the unlinking,
  // not whether the service's side of it succeeded.
  struct Listener : Quillarc::Framework::Services::AccountLinking::IAccountLinkingServiceListener {
    int unlinked = 0;
    void OnUnlinked(Quillarc::Framework::Services::AccountLinking::AccountLinkType) override { ++unlinked; }
    void OnUnlinkingFailed(Quillarc::Framework::Services::AccountLinking::AccountLinkType,
                           Quillarc::Framework::Services::AccountLinking::AccountLinkingError, std::optional<std::string>) override {
      ++unlinked;
    }
  } listener;
  linking->AddListener(&listener);
  // The service refuses the linked token when the client connects again.
  cloud->RefuseConnections(2);
  // The refusals are set up before the drop, because it is the client's reconnection that has to
  // meet them.
  device.Client().DropConnection();
  EXPECT_TRUE(FramesUntil([&] { return listener.unlinked >= 1; }));
  auto stored = device.Session().LoadToken("acc-1");
  // Passes when nothing is stored and also when a provisional token has taken the place of the
  // linked one; a full token still in the store is what fails.
  EXPECT_FALSE(stored && !stored->IsProvisional) << "the refused full token is gone";
  EXPECT_FALSE(linking->IsLinked());
  // The listener lives on this test's stack and the linking service does not, so it has to be
  // taken off before the test returns.
  linking->RemoveListener(&listener);
}

TEST_F(DiscordProviderTest, AnAuthorisationNobodyCompletesTimesOutAndIsAborted) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  cloud->SetAuthorizeAnswer(Platform::ChatVoice::ChatVoiceCloud::AuthorizeAnswer::Never);
  auto link = device.provider->GetService<Quillarc::Framework::Services::AccountLinking::IAccountLinkingService>()->LinkAsync();
  link->Start();
  // The authorisation request has to be out before time jumps, or there would be nothing to time
  // out or abort.
  Frames(3);
  Wait(std::chrono::seconds(180));
  ASSERT_TRUE(Settle(link));
  EXPECT_EQ(link->Result()->Error(), Quillarc::Framework::Systems::AccountLinking::AccountLinkingError::Timeout);
  EXPECT_EQ(link->Result()->ErrorMessage(), "Linking operation failed: The operation timed out");
  // The timeout must also withdraw the request at the service, and do so once, so that no prompt
  // is left open behind a link that has already failed.
  EXPECT_EQ(cloud->CountRequests("AbortAuthorize"), 1);
}

// The counterpart of the linked case: the same two refusals and the same drop, but with a
// provisional token. The client has to get back to Ready by itself, with the listener hearing
// nothing and the single GetProvisionalToken request being the one from the start.
TEST_F(DiscordProviderTest, ARefusedProvisionalTokenUnlinksNothing) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  auto linking = device.provider->GetService<Quillarc::Framework::Services::AccountLinking::IAccountLinkingService>();
  struct Listener : Quillarc::Framework::Services::AccountLinking::IAccountLinkingServiceListener {
    int events = 0;
    void OnUnlinked(Quillarc::Framework::Services::AccountLinking::AccountLinkType) override { ++events; }
    void OnUnlinkingFailed(Quillarc::Framework::Services::AccountLinking::AccountLinkType,
                           Quillarc::Framework::Services::AccountLinking::AccountLinkingError, std::optional<std::string>) override {
      ++events;
    }
  } listener;
  linking->AddListener(&listener);
  cloud->RefuseConnections(2);
  device.Client().DropConnection();
  ASSERT_TRUE(FramesUntil([&] { return device.Client().GetStatus() == ClientStatus::Ready; }, 600));
  EXPECT_EQ(listener.events, 0);
  EXPECT_EQ(cloud->CountRequests("GetProvisionalToken"), 1) << "no sign-out and sign-in again";
  linking->RemoveListener(&listener);
}

TEST_F(DiscordProviderTest, AnAuthorisationCodeIsSpentByItsFirstUseAndExpires) {
  Device& device = AddDevice("acc-1");
  Start(device, false);
  auto& client = device.Client();
  const auto verifier = client.CreateAuthorizationCodeVerifier();
  // Asks for a new code on each call, but with the same challenge, so one verifier fits all the
  // codes in this test. The answer arrives through a callback, so frames run until the code is
  // filled in.
  auto authorize = [&] {
    Platform::ChatVoice::AuthorizationArgs args;
    args.clientId = 42;
    args.codeChallenge = verifier.challenge;
    std::pair<std::string, std::string> answer;
    client.Authorize(args, [&](const ClientResult& result, const std::string& code, const std::string& redirect) {
      EXPECT_TRUE(result.successful);
      answer = {code, redirect};
    });
    EXPECT_TRUE(FramesUntil([&] { return !answer.first.empty(); }));
    return answer;
  };
  // Trades a code for a token and waits for the answer. If none comes, it returns a failure, so
  // callers can read the result without checking for a missing one.
  auto exchange = [&](const std::pair<std::string, std::string>& code, const std::string& codeVerifier) {
    std::optional<ClientResult> answer;
    client.GetToken(42, code.first, codeVerifier, code.second,
                    [&](const ClientResult& result, const Platform::ChatVoice::TokenAnswer&) { answer = result; });
    EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    return answer.value_or(ClientResult::Failure(ErrorType::NetworkError, "no answer"));
  };
  // 43 characters is the shortest verifier that PKCE (RFC 7636) allows. This one is therefore well
  // formed and fails because it does not match the challenge, unlike "short" below, which is
  // refused for its form.
  const std::string wrongVerifier(43, 'w');

  // A wrong verifier spends the code: its owner cannot use it after a thief tried.
  const auto stolen = authorize();
  EXPECT_FALSE(exchange(stolen, wrongVerifier).successful);
  EXPECT_FALSE(exchange(stolen, verifier.verifier).successful);

  // A malformed verifier is refused before the code is looked at.
  const auto kept = authorize();
  EXPECT_EQ(exchange(kept, "short").error, "invalid_request");
  EXPECT_TRUE(exchange(kept, verifier.verifier).successful);
  EXPECT_FALSE(exchange(kept, verifier.verifier).successful) << "a code is used once";

  // A code not used within two minutes is worth nothing.
  const auto late = authorize();
  // Moves the fixture's clock to one second past the two minutes a code lives, without really
  // waiting.
  now += std::chrono::seconds(121);
  EXPECT_FALSE(exchange(late, verifier.verifier).successful);
}

TEST_F(DiscordProviderTest, ACancelledSignInEndsCancelledAtEveryStepAndIsNotRetried) {
  // The three requests are the steps a sign-in goes through, in order. Ignoring one of them holds
  // the sign-in at that step, and a new device and account for each pass keep the earlier state
  // out of it.
  for (const char* request : {"GetProvisionalToken", "UpdateToken", "Connect"}) {
    Device& device = AddDevice(std::string("acc-") + request);
    ASSERT_TRUE(device.provider->Initialise());
    cloud->Silence(request);
    auto signIn = device.Session().SignIn(device.accountId, "identity-of-" + device.accountId);
    Frames(3);
    // Without this check a sign-in that had already ended would make the cancellation below
    // meaningless.
    ASSERT_FALSE(signIn->GetTask().IsCompleted()) << request;
    signIn->Cancel();
    ASSERT_TRUE(Settle(signIn)) << request;
    // The next pass needs this step answered again: to be held at UpdateToken, a sign-in must
    // first get its provisional token.
    cloud->Silence(request, false);
    EXPECT_EQ(signIn->Result()->Error(), AuthenticationError::Cancelled) << request;
    EXPECT_EQ(device.Session().RetrySignInAfterTime(), -1.0f) << request;
  }
}

// Tokens live as long as the service says: the client warns before the end, and the session
// renews the token with a current identity token (the one of the sign-in has ended by then),
// without dropping the connection or the voice call on it.
TEST_F(DiscordProviderTest, ATokenIsRenewedFromItsOwnLifetimeWithACurrentIdentityToken) {
  // Set before the sign-in, so that the first token already gets the short life of 60 seconds that
  // the waits below are built around.
  cloud->SetTokenLifetimes(60, 600);
  Device& device = AddDevice("acc-1");
  Start(device);
  // Joins a call first, so that there is something a careless renewal would break.
  device.voice->JoinVoiceChat("party");
  ASSERT_TRUE(FramesUntil([&] {
    return device.voice->GetVoiceChatStatus().Value() == Quillarc::Framework::Systems::VoiceChat::VoiceChatStatus::Connected;
  }));
  const auto first = device.provider->SessionManager()->Current();
  const int exchanges = cloud->CountRequests("GetProvisionalToken");

  // After 53 of the 60 seconds the session is still the same object; two more seconds bring the
  // renewal. It thus falls in the last few seconds of the token's life but before its end.
  Wait(std::chrono::seconds(53));
  EXPECT_EQ(device.provider->SessionManager()->Current(), first) << "not renewed long before its end";
  Wait(std::chrono::seconds(2));
  ASSERT_TRUE(FramesUntil([&] { return device.provider->SessionManager()->Current() != first; }));
  const auto renewed = device.provider->SessionManager()->Current();
  EXPECT_EQ(cloud->CountRequests("GetProvisionalToken"), exchanges + 1);
  // The "#1" marks a token handed out by the identity layer on request; the one used for the
  // sign-in has no such ending.
  EXPECT_EQ(identityTokensSeen.back(), "identity-of-acc-1#1") << "the identity layer's current token, not the sign-in's";
  EXPECT_EQ(renewed->UserId(), first->UserId());
  EXPECT_NE(renewed->Token()->Token, first->Token()->Token);
  // The renewed token must reach the store as well, or a later sign-in would load the one it
  // replaced.
  EXPECT_EQ(device.Session().LoadToken("acc-1")->Token, renewed->Token()->Token);

  // Gives a dropped connection or call some frames to show itself before the checks that nothing
  // was disturbed.
  Frames(10);
  EXPECT_EQ(device.Client().GetStatus(), ClientStatus::Ready);
  EXPECT_EQ(cloud->CountRequests("Disconnect"), 0) << "a renewal keeps the connection";
  EXPECT_EQ(device.voice->GetVoiceChatStatus().Value(), Quillarc::Framework::Systems::VoiceChat::VoiceChatStatus::Connected);
  EXPECT_EQ(cloud->CallParticipants("party").size(), 1u);

  // The next token is renewed in its turn.
  Wait(std::chrono::seconds(55));
  // Another 55 seconds are enough again, so the second renewal is timed from the new token's life
  // and not from the first sign-in.
  EXPECT_TRUE(FramesUntil([&] { return device.provider->SessionManager()->Current() != renewed; }));
}

// A retry presents a current identity token; a refusal that presenting it again cannot turn
// stops the retries.
TEST_F(DiscordProviderTest, RetriesRenewTheIdentityTokenAndStopAtARefusalARetryCannotMend) {
  Device& device = AddDevice("acc-1");
  ASSERT_TRUE(device.provider->Initialise());
  cloud->FailNext("GetProvisionalToken", ClientResult::Failure(ErrorType::NetworkError, "down"));
  auto failed = device.Session().SignIn("acc-1", "identity-of-acc-1");
  ASSERT_TRUE(Settle(failed));
  ASSERT_NEAR(device.Session().RetrySignInAfterTime(), 20.0f, 0.1f);
  // Runs 21 steps of one second, just past the 20-second delay. The failure was set for one
  // request, so the retry is answered normally and a session appears without another call from the
  // test.
  Frames(21, 1.0f);
  ASSERT_TRUE(FramesUntil([&] { return device.provider->SessionManager()->Current() != nullptr; }));
  // The failed first request leaves no entry, so the list holds the retry's token alone.
  EXPECT_EQ(identityTokensSeen, std::vector<std::string>{"identity-of-acc-1#1"}) << "the retry asked the identity layer";
  EXPECT_EQ(device.Session().AuthToken(), std::optional<std::string>("identity-of-acc-1#1"));

  // The last field says whether a retry must be scheduled. An expired token (4009) is worth one,
  // because the next attempt presents a renewed identity token, whereas a refused identity (4004)
  // or a malformed request would be turned down again.
  struct Case {
    const char* what;
    ClientResult refusal;
    bool retried;
  };
  const Case cases[] = {
      {"identity refused", ClientResult::Failure(ErrorType::HTTPError, "invalid_grant", 4004), false},
      {"forbidden", ClientResult::Failure(ErrorType::HTTPError, "forbidden", 4016), false},
      {"malformed", ClientResult::Failure(ErrorType::ValidationError, "bad request"), false},
      {"server down", ClientResult::Failure(ErrorType::HTTPError, "unavailable", 4010), true},
      {"token expired", ClientResult::Failure(ErrorType::HTTPError, "expired", 4009), true},
  };
  for (const Case& c : cases) {
    // Clears the schedule before each round. The "server down" case leaves a retry time behind,
    // which would otherwise count as the result of the next case.
    device.Session().SetRetryAfterTime(-1.0f);
    cloud->FailNext("GetProvisionalToken", c.refusal);
    auto signIn = device.Session().SignIn("acc-1", "identity-of-acc-1", /*renewIdentity=*/true);
    ASSERT_TRUE(Settle(signIn)) << c.what;
    EXPECT_FALSE(signIn->Result()->IsSuccess()) << c.what;
    EXPECT_EQ(device.Session().RetrySignInAfterTime() >= 0.0f, c.retried) << c.what;
  }

  // Nobody signed in at the identity platform: nothing to present, nothing to retry.
  device.Session().SetRetryAfterTime(-1.0f);
  // With renewal asked for and nobody signed in, the sign-in has to end before the exchange: the
  // identity token passed in is not used as a fallback, which the unchanged request count shows.
  device.identitySignedIn = false;
  const int exchanges = cloud->CountRequests("GetProvisionalToken");
  auto signedOut = device.Session().SignIn("acc-1", "identity-of-acc-1", /*renewIdentity=*/true);
  ASSERT_TRUE(Settle(signedOut));
  EXPECT_EQ(signedOut->Result()->Error(), AuthenticationError::Unauthenticated);
  EXPECT_EQ(device.Session().RetrySignInAfterTime(), -1.0f);
  EXPECT_EQ(cloud->CountRequests("GetProvisionalToken"), exchanges);
}
