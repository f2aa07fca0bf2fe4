#include "TestBackend.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Server::Testing {

using nlohmann::json;

TEST(Procedures, PayloadsTravelAsJsonStringsAndTheActorIsTheSession) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  auto session = backend.SignIn(guest);
  // The payload's user_id is ignored: the caller asks about query_user_id, itself here.
  json query{{"user_id", "someone-else"}, {"query_user_id", session->UserId()}, {"quillarc", false}};
  auto answer = backend.client->RpcAsync(session, "RPC_ID_QUERY_CUSTOM_ID", query.dump()).Result();
  EXPECT_EQ(json::parse(answer.payload), (json{{"custom_id", guest.accountId}}));
  // Ids match without regard to case; an unknown user gives an empty object.
  json unknown{{"query_user_id", NewUuid()}};
  EXPECT_EQ(backend.client->RpcAsync(session, "rpc_id_query_custom_id", unknown.dump()).Result().payload, "{}");

  auto raw = backend.Raw("POST", "/v2/rpc/RPC_ID_QUERY_CUSTOM_ID", "{\"a\":1}",
                         {{"Authorization", "Bearer " + session->AuthToken()}});
  EXPECT_EQ(raw.status, 400);
  EXPECT_EQ(json::parse(raw.body)["code"], 3);
  auto unwrapped = backend.Raw("POST", "/v2/rpc/RPC_ID_QUERY_CUSTOM_ID?unwrap", query.dump(),
                               {{"Authorization", "Bearer " + session->AuthToken()}});
  EXPECT_EQ(json::parse(unwrapped.body), (json{{"custom_id", guest.accountId}}));
}

TEST(Procedures, UnknownIdsAndBadPayloadsGetTheProtocolsErrors) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  try {
    backend.client->RpcAsync(session, "RPC_NO_SUCH_THING", "{}").Result();
    FAIL();
  } catch (const Platform::Backend::ApiResponseException& e) {
    EXPECT_EQ(e.StatusCode(), 404);
    EXPECT_EQ(e.GrpcStatusCode(), 5);
    EXPECT_EQ(std::string(e.what()), "RPC function not found");
  }
  EXPECT_EQ(StatusOf([&] { backend.client->RpcAsync(session, "RPC_ID_ADD_DEVICE_TO_ACCOUNT", "[1,2").Result(); }), 400);
  EXPECT_EQ(StatusOf([&] { backend.client->RpcAsync(session, "RPC_ID_ADD_DEVICE_TO_ACCOUNT", "{}").Result(); }), 400);
  auto huge = backend.Raw("POST", "/v2/rpc/X", std::string(300 * 1024, ' '),
                          {{"Authorization", "Bearer " + session->AuthToken()}});
  EXPECT_EQ(huge.status, 413);
  EXPECT_EQ(backend.Raw("GET", "/v2/rpc/RPC_ID_QUERY_CUSTOM_ID", "").status, 401);
}

TEST(Procedures, DevicesAreCountedPerAccountUpToTheLimit) {
  TestBackend backend;  // a limit of two devices
  auto session = backend.SignIn(backend.SignInIdentity());
  auto add = [&](const char* device) {
    json payload{{"deviceId", device}};
    auto answer = backend.client->RpcAsync(session, "RPC_ID_ADD_DEVICE_TO_ACCOUNT", payload.dump()).Result();
    return json::parse(answer.payload).at("canAddDeviceToAccount").get<bool>();
  };
  EXPECT_TRUE(add("phone"));
  EXPECT_TRUE(add("phone"));  // known devices stay welcome
  EXPECT_TRUE(add("tablet"));
  EXPECT_FALSE(add("third"));
  json payload{{"deviceId", "tablet"}};
  backend.client->RpcAsync(session, "RPC_ID_REMOVE_DEVICE_TO_ACCOUNT", payload.dump()).Result();
  EXPECT_TRUE(add("third"));
}

TEST(EmailSignIn, AVerifiedCodeLinksTheAddressAndSignsItIn) {
  TestBackend backend;
  auto identity = backend.NewIdentity();
  identity->CallFunctionAsync("sendLinkEmailClientNew", {{"email", " Pilot@Example.org "}, {"digit4Code", true}}).Result();
  auto codes = json::parse(backend.Raw("GET", "/emulator/v1/projects/demo-aerorig/emailCodes", "").body)["codes"];
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0]["email"], "pilot@example.org");
  std::string code = codes[0]["code"];
  std::string wrong = code == "1000" ? "1001" : "1000";
  EXPECT_EQ(identity->CallFunctionAsync("verifyEmailCode", {{"email", "pilot@example.org"}, {"code", wrong}}).Result()["error"], 5);
  json verified = identity->CallFunctionAsync("verifyEmailCode", {{"email", "pilot@example.org"}, {"code", code}}).Result();
  ASSERT_EQ(verified["error"], 0);
  // A code is spent once.
  EXPECT_EQ(identity->CallFunctionAsync("verifyEmailCode", {{"email", "pilot@example.org"}, {"code", code}}).Result()["error"], 5);

  auto user = identity->SignInWithEmailLinkAsync("pilot@example.org", verified["linkUrl"]).Result();
  EXPECT_EQ(user->Email(), "pilot@example.org");
  EXPECT_TRUE(user->IsEmailVerified());
  std::string idToken = user->GetIdTokenAsync(false).Result();

  // A new account made for the verified address, then the address linked to it.
  std::string accountId = NewUuid();
  auto session = backend.client->AuthenticateCustomAsync(accountId, std::nullopt, true, {{"firebase_token", idToken}}).Result();
  backend.client->LinkEmailAsync(session, "pilot@example.org", "ignored").Result();
  auto byEmail = backend.client->AuthenticateEmailAsync("pilot@example.org", "", std::nullopt, false,
                                                        {{"firebase_token", idToken}}).Result();
  EXPECT_EQ(byEmail->UserId(), session->UserId());
  EXPECT_TRUE(identity->CallFunctionAsync("checkEmailInUse", {{"email", "pilot@example.org"}}).Result()["emailInUse"]);

  // Without the verified token neither the shared password nor a bare address signs in.
  EXPECT_EQ(StatusOf([&] { backend.client->AuthenticateEmailAsync("pilot@example.org", "secret1", std::nullopt, false).Result(); }), 401);
  // Another account cannot take the address.
  auto other = backend.SignIn(backend.SignInIdentity());
  EXPECT_EQ(StatusOf([&] { backend.client->LinkEmailAsync(other, "pilot@example.org", "x").Result(); }), 403);
}

// The e-mail token function: a verified request binds the device's secret for the address;
// from then on that secret alone proves the address, and no other secret (or none) does.
TEST(EmailSignIn, ADeviceRememberedByAVerifiedRequestSignsTheAddressInAlone) {
  TestBackend backend;
  auto identity = backend.NewIdentity();
  identity->CallFunctionAsync("sendLinkEmailClientNew", {{"email", "pilot@example.org"}, {"digit4Code", true}}).Result();
  auto codes = json::parse(backend.Raw("GET", "/emulator/v1/projects/demo-aerorig/emailCodes", "").body)["codes"];
  ASSERT_EQ(codes.size(), 1u);
  json verified =
      identity->CallFunctionAsync("verifyEmailCode", {{"email", "pilot@example.org"}, {"code", codes[0]["code"]}}).Result();
  ASSERT_EQ(verified["error"], 0);
  auto user = identity->SignInWithEmailLinkAsync("pilot@example.org", verified["linkUrl"]).Result();
  const std::string idToken = user->GetIdTokenAsync(false).Result();
  const std::string account = NewUuid(), secret = RandomHex(16);
  auto issue = [&](std::optional<std::string> bearer, std::optional<std::string> deviceSecret) {
    Platform::Net::HttpHeaders headers{{"X-Request-Nonce", RandomHex(16)}};
    if (bearer) headers.Set("Authorization", "Bearer " + *bearer);
    json body{{"email", "pilot@example.org"}, {"subscription_uuid", account}, {"client_version", "2.0.4"},
              {"platform", "Linux"}};
    if (deviceSecret) body["device_secret"] = *deviceSecret;
    return backend.NewIdentity()->PostFunctionAsync("issueCustomTokenWithEmail", body.dump(), headers).Result();
  };
  EXPECT_EQ(issue(std::nullopt, secret).status, 401) << "a secret never bound proves nothing";
  EXPECT_EQ(issue(idToken, secret).status, 200) << "the verified request binds it";
  const auto alone = issue(std::nullopt, secret);
  EXPECT_EQ(alone.status, 200) << alone.body;
  EXPECT_EQ(json::parse(alone.body, nullptr, false).value("uid", ""), account);
  EXPECT_EQ(issue(std::nullopt, RandomHex(16)).status, 401);
  EXPECT_EQ(issue(std::nullopt, std::nullopt).status, 401);
  EXPECT_EQ(issue(std::nullopt, "short").status, 400);
}

// A guest upgraded to an e-mail account: the code's link completed while the guest's identity
// is signed in links the address to that identity, so the guest's account keeps its id and
// the back-end takes the new token for it.
TEST(EmailSignIn, ASignedInGuestLinksTheAddressToItsOwnAccount) {
  TestBackend backend;
  auto guest = backend.SignInIdentity();
  auto guestSession = backend.SignIn(guest);
  auto verify = [&](const std::shared_ptr<Platform::Identity::IIdentityClient>& identity, const std::string& email) {
    identity->CallFunctionAsync("sendLinkEmailClientNew", {{"email", email}, {"digit4Code", true}}).Result();
    std::string code;
    const json mailbox = json::parse(backend.Raw("GET", "/emulator/v1/projects/demo-aerorig/emailCodes", "").body);
    for (const auto& mailed : mailbox["codes"])
      if (mailed["email"] == email) code = mailed["code"];
    json verified = identity->CallFunctionAsync("verifyEmailCode", {{"email", email}, {"code", code}}).Result();
    EXPECT_EQ(verified["error"], 0);
    return verified["linkUrl"].get<std::string>();
  };

  auto user = guest.identity->SignInWithEmailLinkAsync("racer@example.org", verify(guest.identity, "racer@example.org")).Result();
  EXPECT_EQ(user->UserId(), guest.accountId) << "the identity keeps the guest's id";
  EXPECT_EQ(user->Email(), "racer@example.org");
  std::string idToken = user->GetIdTokenAsync(false).Result();
  auto session = backend.client->AuthenticateCustomAsync(guest.accountId, std::nullopt, true, {{"firebase_token", idToken}}).Result();
  EXPECT_EQ(session->UserId(), guestSession->UserId()) << "the same back-end account";
  backend.client->LinkEmailAsync(session, "racer@example.org", "ignored").Result();
  auto byEmail = backend.client->AuthenticateEmailAsync("racer@example.org", "", std::nullopt, false,
                                                        {{"firebase_token", idToken}}).Result();
  EXPECT_EQ(byEmail->UserId(), guestSession->UserId());

  // Another signed-in guest cannot take that address by completing a link of its own.
  auto other = backend.SignInIdentity();
  const std::string link = verify(other.identity, "racer@example.org");
  EXPECT_THROW(other.identity->SignInWithEmailLinkAsync("racer@example.org", link).Result(), Platform::Identity::IdentityException);
  EXPECT_EQ(other.identity->CurrentUser()->UserId(), other.accountId);
}

TEST(EmailSignIn, TheLegacyPasswordWorksOnlyWhereTheServerIsGivenIt) {
  auto options = TestOptions(FreshDataDir());
  options.legacyEmailPassword = "legacy123";
  TestBackend backend(options);
  auto session = backend.SignIn(backend.SignInIdentity());
  backend.client->LinkEmailAsync(session, "old@example.org", "legacy123").Result();
  EXPECT_EQ(backend.client->AuthenticateEmailAsync("old@example.org", "legacy123", std::nullopt, false).Result()->UserId(),
            session->UserId());
  EXPECT_EQ(StatusOf([&] { backend.client->AuthenticateEmailAsync("old@example.org", "wrong", std::nullopt, false).Result(); }), 401);
  EXPECT_EQ(StatusOf([&] { backend.client->AuthenticateEmailAsync("new@example.org", "legacy123", std::nullopt, false).Result(); }), 404);
}

TEST(Identity, TokensRefreshLookUpAndDeleteAsThePlatformDoes) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  auto user = guest.identity->CurrentUser();
  EXPECT_EQ(user->UserId(), guest.accountId);
  std::string fresh = user->GetIdTokenAsync(true).Result();
  EXPECT_TRUE(backend.server->Context().VerifyIdToken(fresh).has_value());
  EXPECT_EQ(user->GetIdTokenAsync(false).Result(), fresh);  // not near its expiry: kept
  user->DeleteAsync().Result();
  EXPECT_EQ(guest.identity->CurrentUser(), nullptr);
  EXPECT_FALSE(backend.server->Context().VerifyIdToken(fresh).has_value());
  try {
    guest.identity->SignInWithCustomTokenAsync("not a token").Result();
    FAIL();
  } catch (const Platform::Identity::IdentityException& e) {
    EXPECT_EQ(e.ErrorCode(), Platform::Identity::AuthError::InvalidCustomToken);
  }
}

}  // namespace Server::Testing
