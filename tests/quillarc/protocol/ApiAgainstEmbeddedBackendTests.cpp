// The typed procedure client against the embedded back-end, for the account, device and
// link-id procedures: what goes out is what the server reads, and what it answers reads back.

#include <gtest/gtest.h>

#include "platform/backend/ApiResponseException.hpp"
#include "quillarc/protocol/Api.hpp"
#include "server/TestBackend.hpp"

namespace Quillarc {
namespace {

using Server::Testing::Guest;
using Server::Testing::TestBackend;

// No fixture and no message pumping here, unlike the tests in ApiTests.cpp: the result is read
// straight off the task. A failed call surfaces as an exception thrown from this function, which
// the 403 check at the end depends on.
template <typename T>
T Await(Framework::Task<T> task) {
  return task.Result();
}

TEST(ApiAgainstEmbeddedBackend, AccountAndDeviceProcedures) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  auto session = backend.SignIn(guest);
  auto& client = *backend.client;

  QueryCustomIDUserID query;
  query.SetUserId(session->UserId());
  query.SetQueryUserId(session->UserId());
  query.SetQuillarc(false);
  EXPECT_EQ(Await(Api::QueryCustomIdAsync(client, session, query))->CustomId(), guest.accountId);

  // This has to come before the lookup below, since link id "vendor-1" resolves only once the
  // device belongs to the account.
  UserDevicesPayload device;
  device.SetDeviceId("vendor-1");
  EXPECT_TRUE(Await(Api::AddDeviceToAccountAsync(client, session, device))->CanAddDeviceToAccount());

  // Link ids resolve by custom id and by device; an unknown one is left out.
  LinkIDsRequest lookup;
  // Three ids go out and two entries come back: the custom id with type 0 and the device with type
  // 3 both lead to the signed-in user, and "nobody" is dropped without failing the call.
  std::vector<LinkID> ids(3);
  ids[0].SetLinkId(guest.accountId);
  ids[0].SetType(0);
  ids[1].SetLinkId("vendor-1");
  ids[1].SetType(3);
  ids[2].SetLinkId("nobody");
  ids[2].SetType(0);
  lookup.SetLinkIdsDecoded(ids);
  lookup.SetCursor("");
  auto resolved = Await(Api::GetNakamaIdsFromLinkIdsAsync(client, session, lookup));
  ASSERT_EQ(resolved->LinkIds().size(), 2u);
  for (const auto& entry : resolved->LinkIds()) {
    ASSERT_NE(entry.LinkId(), nullptr);
    EXPECT_EQ(entry.NakamaId(), session->UserId());
  }
  // Entries keep the order of the request, so index 1 is still the device id.
  EXPECT_EQ(resolved->LinkIds()[1].LinkId()->Type(), 3);

  QueryNakamaUserID byCustomId;
  byCustomId.SetCustomId(guest.accountId);
  EXPECT_EQ(Await(Api::RpcQueryNakamaIdAsync(client, session, byCustomId))->NakamaId(), session->UserId());
  // The same request object is reused with another id. An unknown one is answered by a message
  // whose id is absent, not by an error.
  byCustomId.SetCustomId("nobody");
  EXPECT_FALSE(Await(Api::RpcQueryNakamaIdAsync(client, session, byCustomId))->NakamaId().has_value());

  IsExistingEmailAccountPayload email;
  email.SetEmail("nobody@example.com");
  EXPECT_FALSE(Await(Api::IsExistingEmailAccountAsync(client, session, email))->IsExisting());
}

TEST(ApiAgainstEmbeddedBackend, CrossAppIdsAndPlayTimeBelongToTheCaller) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  auto other = backend.SignIn(backend.SignInIdentity());
  auto& client = *backend.client;

  auto none = Await(Api::RpcGetQlIdAsync(client, session));
  EXPECT_FALSE(none->TessarineId().has_value());
  SetQlIdPayload set;
  NKSetQlId data;
  data.SetTessarineId("cross-app-7");
  set.SetDataDecoded(data);
  // The other player takes the same cross-app id first, so two accounts share it by the time the
  // caller sets it. The list checked below would hold two ids if the server revealed the other
  // holder.
  Await(Api::RpcSetQlIdAsync(client, other, set));
  auto mine = Await(Api::RpcSetQlIdAsync(client, session, set));
  EXPECT_EQ(mine->TessarineId(), "cross-app-7");
  // Naming another player's cross-app id lists nobody but the caller.
  EXPECT_EQ(std::vector<std::string>(mine->NakamaIds().begin(), mine->NakamaIds().end()),
            std::vector<std::string>{session->UserId()});

  UserMetadata games;
  GameMetadata racer;
  racer.SetGameName("aerorig");
  racer.SetTimePlayed(1.5f);
  games.SetGamesDecoded(std::vector<GameMetadata>{racer});
  // Neither answer is inspected; the check is that both calls complete without throwing.
  Await(Api::SetMetadataAsync(client, session, games));
  Await(Api::AddMetadataAsync(client, session, games));

  FindAccountPayload find;
  NKFindAccount keys;
  keys.SetEmail("someone@example.com");
  find.SetFindDataDecoded(keys);
  try {
    Await(Api::RpcFindAccountAsync(client, session, find));
    // Reached only if the call succeeds; the expected path leaves through the catch block with
    // status 403.
    FAIL() << "a player searched every account";
  } catch (const Platform::Backend::ApiResponseException& error) {
    EXPECT_EQ(error.StatusCode(), 403);
  }
}

}  // namespace
}  // namespace Quillarc
