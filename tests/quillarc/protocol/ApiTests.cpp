// Api over the real back-end client and the in-process transport, against a server that
// records what arrives and answers what the test says.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/backend/Client.hpp"
#include "platform/backend/Session.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "platform/net/Jwt.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/protocol/wire/WireExceptions.hpp"

namespace Quillarc {
namespace {

using nlohmann::json;
namespace Net = Platform::Net;

// Gives the same answer to every HTTP request, whatever its URL, until a test sets another. Tests
// therefore choose the answer first, make the call, and then compare the recorded requests by
// index in order of arrival.
class RecordingServer final : public Net::IHttpHandler {
 public:
  struct Seen {
    std::string method;
    std::string url;
    std::string body;
  };

  Framework::Task<Net::HttpResponse> HandleAsync(Net::HttpRequest request) override {
    std::lock_guard lock(m_mutex);
    m_seen.push_back({request.method, request.url, request.body});
    // The task is already complete when it is returned, so a request is both recorded and answered
    // within this call.
    return Framework::Task<Net::HttpResponse>::FromResult(m_answer);
  }
  Net::WebSocketAcceptance AcceptWebSocket(const Net::HttpRequest&) override {
    return {Net::JsonResponse(404, "{}"), {}};
  }

  // The procedure answers this payload text.
  void AnswerPayload(const std::string& payload) {
    // The payload is JSON text carried as a string inside the outer JSON object, so {"tier":5}
    // travels as "{\"tier\":5}" and is parsed a second time by the typed client.
    std::lock_guard lock(m_mutex);
    m_answer = Net::JsonResponse(200, json{{"payload", payload}}.dump());
  }
  // The HTTP status and the code in the body are independent values; the failure test sends 404
  // and 5 and expects to read each back separately.
  void AnswerError(int status, int code, const std::string& message) {
    std::lock_guard lock(m_mutex);
    m_answer = Net::JsonResponse(status, json{{"error", message}, {"message", message}, {"code", code}}.dump());
  }
  std::vector<Seen> Requests() {
    // Hands out a copy made under the lock, so a test can walk the list without holding the mutex.
    std::lock_guard lock(m_mutex);
    return m_seen;
  }

 private:
  std::mutex m_mutex;
  std::vector<Seen> m_seen;
  // Until a test sets an answer, procedures get an empty JSON object as their payload.
  Net::HttpResponse m_answer = Net::JsonResponse(200, R"({"payload":"{}"})");
};

// Each test gets its own server, transport, client and session, so request counts start from zero.
// The base class supplies RunToCompletion and PumpUntil.
class ApiTest : public Framework::Testing::MainThreadTest {
 protected:
  ApiTest() {
    // The server already exists at this point because its member initializer runs before the
    // constructor body. The one transport then serves the client in both transport roles.
    m_transport = Net::InProcessTransport::Create(m_server);
    m_client = Platform::Backend::CreateClient({}, m_transport, m_transport);
    json claims = {{"uid", "user-1"}, {"usn", "name"}, {"vrs", json::object()}, {"exp", 4102444800}};
    m_session = std::make_shared<Platform::Backend::Session>(Net::JwtUnsigned(claims), Net::JwtUnsigned(claims), false);
  }

  std::shared_ptr<RecordingServer> m_server = std::make_shared<RecordingServer>();
  std::shared_ptr<Net::InProcessTransport> m_transport;
  std::shared_ptr<Platform::Backend::IClient> m_client;
  std::shared_ptr<Platform::Backend::ISession> m_session;
};

TEST_F(ApiTest, ARequestIsWrittenWhenTheCallIsMadeAndTheAnswerParsed) {
  m_server->AnswerPayload(R"({"custom_id":"account-0123456789"})");
  QueryCustomIDUserID request;
  request.SetUserId("user-1");
  request.SetQueryUserId("user-1");
  auto task = Api::QueryCustomIdAsync(*m_client, m_session, request);
  // The body checked below still holds "user-1", which shows that the request was serialized
  // during the call. Callers may change or drop the request object while the task is running.
  request.SetQueryUserId("changed after the call");

  auto answer = RunToCompletion(task);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->CustomId(), "account-0123456789");
  auto seen = m_server->Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].url, "/v2/rpc/RPC_ID_QUERY_CUSTOM_ID");
  // The body is the request's JSON carried as one JSON string.
  EXPECT_EQ(json::parse(seen[0].body).get<std::string>(),
            R"({"user_id":"user-1","query_user_id":"user-1","quillarc":false})");
}

TEST_F(ApiTest, PayloadlessProceduresSendNoBody) {
  // The answer stays in place for all three calls below, although only the first is inspected.
  m_server->AnswerPayload(R"({"reward":{"currencies":{"gold":5}}})");
  auto daily = RunToCompletion(Api::RpcClaimDailyRewardAsync(*m_client, m_session));
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(daily->Reward(), nullptr);
  EXPECT_EQ(daily->Reward()->Currencies().at(0).second, 5);
  RunToCompletion(Api::RpcGetQlIdAsync(*m_client, m_session));
  RunToCompletion(Api::RpcGetCardSystemConfigAsync(*m_client, m_session));
  auto seen = m_server->Requests();
  ASSERT_EQ(seen.size(), 3u);
  // Same order as the calls above, because the recorded requests are matched by index.
  const char* ids[] = {"RPC_CLAIM_DAILY_REWARD", "RPC_GET_QL_ID", "RPC_GET_CARD_SYSTEM_CONFIG"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i].method, "GET");
    EXPECT_EQ(seen[i].url, std::string("/v2/rpc/") + ids[i]);
    EXPECT_TRUE(seen[i].body.empty());
  }
}

TEST_F(ApiTest, SendFormsCompleteAndRequestsGoOutByTheirActualClass) {
  // This text is not JSON and would fail to parse, so the call completes only because its answer
  // is never read.
  m_server->AnswerPayload("anything: the answer is dropped");
  UserMetadata metadata;
  metadata.SetUserId("u");
  RunToCompletion(Api::AddMetadataAsync(*m_client, m_session, metadata));

  m_server->AnswerPayload(R"({"nakama_id":"n-1","gamertag":"Ace"})");
  GamerTagPayload tag;
  tag.SetGamerTag("Ace");
  tag.SetDataVersion(1);
  // Passing the request through its interface shows that the writer uses the object's real class:
  // the body still carries both members in wire order.
  const IGamerTagPayload& asInterface = tag;
  auto found = RunToCompletion(Api::RpcFindUserFromGamertagAsync(*m_client, m_session, asInterface));
  EXPECT_EQ(found->NakamaId(), "n-1");
  EXPECT_EQ(found->Presence(), nullptr);

  auto seen = m_server->Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].url, "/v2/rpc/RPC_ID_ADD_METADATA");
  EXPECT_EQ(json::parse(seen[1].body).get<std::string>(), R"({"GamerTag":"Ace","DataVersion":1})");
}

TEST_F(ApiTest, AnAnswerOfNullIsNoMessage) {
  // Literal null, empty text and blank text all give a null pointer instead of an exception, so
  // callers have to test the result before using it.
  for (const char* payload : {"null", "", " "}) {
    m_server->AnswerPayload(payload);
    EXPECT_EQ(RunToCompletion(Api::RpcV2GetSeasonPassAsync(*m_client, m_session, GetSeasonPassRequestV2{})), nullptr)
        << payload;
  }
}

TEST_F(ApiTest, FailuresEndTheTaskWithTheirOwnError) {
  m_server->AnswerError(404, 5, "RPC function not found");
  try {
    RunToCompletion(Api::RpcGetTierInfoAsync(*m_client, m_session, GetTierInfoParams{}));
    FAIL() << "a 404 answer completed";
  } catch (const Platform::Backend::ApiResponseException& error) {
    EXPECT_EQ(error.StatusCode(), 404);
    EXPECT_EQ(error.GrpcStatusCode(), 5);
  }

  // The tier is a string on the wire, so a bare number is a type error. The HTTP exchange succeeds
  // here and the failure comes from reading the payload, hence the different exception type.
  m_server->AnswerPayload(R"({"tier":5})");
  EXPECT_THROW(RunToCompletion(Api::RpcGetTierInfoAsync(*m_client, m_session, GetTierInfoParams{})),
               Wire::JsonException);
}

TEST_F(ApiTest, ACancelledTokenCancelsTheCall) {
  // Must be set before the call, otherwise the server would answer at once and there would be
  // nothing left to cancel.
  m_transport->SetHanging(true);
  Framework::CancellationTokenSource cancel;
  auto task = Api::RpcProfilesGetPublicAsync(*m_client, m_session, GetPublicProfilesRequest{}, cancel.Token());
  EXPECT_FALSE(task.IsCompleted());
  cancel.Cancel();
  // Cancellation is observed by pumping until the task ends, not by expecting it to be finished as
  // soon as Cancel returns.
  ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
  EXPECT_TRUE(task.IsCanceled());
}

TEST_F(ApiTest, TheChallengeProceduresCarryTheMetaGameRecords) {
  // The answer mixes quoted and bare 64-bit numbers, rank "1" beside rank 2, and includes
  // reward_tiers, a key the message does not have, which must be skipped.
  m_server->AnswerPayload(
      R"({"id":"ch-1","scores":[{"id":"u-2","rank":"1","score":"9000"},{"id":"u-1","rank":2,"score":"8000"}],)"
      R"("end_time_sec":"1767225600","reward_tiers":[{"rank_max":3}],"is_active":true})");
  Hiro::ChallengeCreateRequest create;
  create.SetTemplateId("weekly");
  create.SetInviteesDecoded(std::vector<std::string>{"u-2"});
  // The 64-bit limit is set as decimal text and goes out quoted, as "99999". Fields left unset,
  // such as the name, are omitted, while the flag "open" is written as false even though nobody
  // set it.
  create.SetMaxScoresDecoded("99999");
  auto created = RunToCompletion(Api::RpcChallengeCreateAsync(*m_client, m_session, create));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Id(), "ch-1");
  EXPECT_TRUE(created->IsActive());
  EXPECT_EQ(created->EndTimeSec(), 1767225600);
  ASSERT_EQ(created->Scores().size(), 2u);
  EXPECT_EQ(created->Scores()[1].Rank(), 2) << "a bare number reads as the decimal text";
  EXPECT_EQ(created->Scores()[0].Score(), 9000);

  Hiro::ChallengeInviteRequest invite;
  invite.SetChallengeId("ch-1");
  RunToCompletion(Api::RpcChallengeInviteAsync(*m_client, m_session, invite));
  Hiro::ChallengeSubmitScoreRequest score;
  score.SetChallengeId("ch-1");
  score.SetScoreDecoded("8000");
  RunToCompletion(Api::RpcChallengeSubmitScoreAsync(*m_client, m_session, score));

  auto seen = m_server->Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].url, "/v2/rpc/RPC_CHALLENGE_CREATE");
  EXPECT_EQ(json::parse(seen[0].body).get<std::string>(),
            R"({"template_id":"weekly","invitees":["u-2"],"open":false,"max_scores":"99999"})");
  EXPECT_EQ(seen[1].url, "/v2/rpc/RPC_CHALLENGE_INVITE");
  EXPECT_EQ(seen[2].url, "/v2/rpc/RPC_CHALLENGE_SUBMIT_SCORE");
  EXPECT_EQ(json::parse(seen[2].body).get<std::string>(), R"({"challenge_id":"ch-1","score":"8000"})");
}

}  // namespace
}  // namespace Quillarc
