// The back-end provider and its session service against the embedded back-end: a guest signs
// in, the device is registered and the socket comes up; what refuses a sign-in, and that a
// refused or unfinished sign-in leaves no session; sign-out revokes the session; renewal when
// due; deletion.

#include <gtest/gtest.h>

#include <thread>

#include "ConnectionTestSupport.hpp"
#include "platform/backend/ApiResponseException.hpp"
#include "platform/backend/Session.hpp"
#include "quillarc/auth/ISessionService.hpp"
#include "quillarc/connection/cloudstorage/CloudStorage.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/signin/HeroicLabsAuthenticationErrorMapper.hpp"
#include "quillarc/connection/signin/NakamaSession.hpp"
#include "quillarc/connection/signin/NakamaSessionOperations.hpp"
#include "quillarc/protocol/Api.hpp"
#include "server/TestBackend.hpp"

namespace Quillarc::Tests {
namespace {

using namespace Providers::HeroicLabs;
using Framework::Services::Authentication::AuthenticationError;
using Framework::Services::Authentication::IdentityAssertion;
using Framework::Services::Authentication::ISessionService;
using Status = ConnectionManager::ConnectionStatus;

// Owns an embedded back-end and a provider that is built on first use, so a test can switch the
// network off or change the device's id before anything connects. Time is the fake clock of the
// connection fixture: timers fire only when a test moves it on, through Finish, PumpFor or by
// hand.
class BackendSignInTest : public ConnectionTest {
 protected:
  explicit BackendSignInTest(int deviceLimit = 2) {
    auto options = Server::Testing::TestOptions(Server::Testing::FreshDataDir());
    options.deviceLimit = deviceLimit;
    // Well above the five minutes at which a session is renewed, so a fresh sign-in is not due for
    // renewal in these tests.
    options.tokenLifetime = std::chrono::minutes(20);
    m_backend = std::make_unique<Server::Testing::TestBackend>(options);
    // Both environments must be configured before Provider() is first called, as it picks them by
    // name. The keys come from the same options as the back-end, so the two sides agree.
    NakamaEnvironmentConfig::Configure(NakamaEnvironmentConfig::Environment::LocalWin,
                                       {"http", "127.0.0.1", 7350, options.serverKey});
    SatoriEnvironmentConfig::Configure(SatoriEnvironmentConfig::Environment::Dev,
                                       {"http", "127.0.0.1", 7350, options.liveOpsApiKey});
  }
  // The order matters. Shutdown comes first so that its work can still finish on the pumped queue
  // while the back-end is up; the provider goes next, and the monitor, to which the provider was
  // given a bare pointer, is disposed of last.
  ~BackendSignInTest() override {
    if (m_provider) m_provider->Shutdown();
    // Long enough for the teardown and for the sockets' keep-alive loops to see them closed.
    PumpFor(std::chrono::seconds(25));
    // The callback keeps the main thread's queue and the fake clock moving while the back-end
    // waits for its sockets; without it their closing work could not come back to this thread.
    m_backend->SettleSockets([this] { PumpFor(std::chrono::milliseconds(50)); });
    m_provider.reset();
    Monitor().Dispose();
  }

  HeroicLabsServiceProvider& Provider() {
    if (!m_provider) {
      HeroicLabsProviderOptions options;
      options.nakamaEnvironment = NakamaEnvironmentConfig::Environment::LocalWin;
      options.satoriEnvironment = SatoriEnvironmentConfig::Environment::Dev;
      // Both services use the back-end's own transport, so requests reach the embedded server
      // directly.
      options.transports = {m_backend->transport, m_backend->transport};
      options.storage = Storage();
      options.signIn.gameName = [] { return std::string("aerorig"); };
      // Reads the member at each call, so a test that changes m_vendorId later appears as another
      // device.
      options.signIn.vendorId = [this] { return m_vendorId; };
      options.signIn.identityProjectId = [] { return std::string("demo-aerorig"); };
      m_provider = std::make_unique<HeroicLabsServiceProvider>(&Monitor(), nullptr, std::move(options));
      EXPECT_TRUE(m_provider->Initialise());
      // Allows no retries, so a refused or failed call reaches the test at once instead of being
      // repeated.
      m_provider->NakamaClient()->SetGlobalRetryConfiguration({std::chrono::milliseconds(1), 0, {}});
    }
    return *m_provider;
  }
  std::shared_ptr<ISessionService> Service() { return Provider().GetService<ISessionService>(); }
  std::shared_ptr<const IdentityAssertion> Assertion(const Server::Testing::Guest& guest) {
    return std::make_shared<const IdentityAssertion>("Firebase", guest.accountId, std::nullopt,
                                                     guest.accountId, guest.idToken);
  }
  // Waits for the operation, moving the fake clock on so timers fire.
  template <typename Op>
  auto Finish(const std::shared_ptr<Op>& operation) {
    // Checks for completion before moving the clock, so a finished operation takes no further
    // time. Each unfinished poll adds 50 ms, which means that a ten-second timeout needs about 200
    // polls.
    EXPECT_TRUE(PumpUntil([&] {
      if (operation->GetTask().IsCompleted()) return true;
      Timers().Advance(std::chrono::milliseconds(50));
      return false;
    }));
    return operation->GetTask().Result();
  }
  // Moves the fake clock on by `span`, giving work in flight on other threads (the server's
  // answers) a moment of real time at each step to come back to the main thread.
  void PumpFor(std::chrono::milliseconds span) {
    // Each step drains the queue, advances 50 ms and then sleeps 2 ms of real time. The
    // destructor's 25 seconds are thus 500 steps and at least one real second. A span that is not
    // a multiple of 50 is rounded up: 120 ms takes three steps, 150 ms.
    for (auto left = span; left > std::chrono::milliseconds::zero(); left -= std::chrono::milliseconds(50)) {
      Queue().Drain();
      Timers().Advance(std::chrono::milliseconds(50));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Runs what arrived during the last step's advance and sleep, which the loop did not come back
    // to.
    Queue().Drain();
  }

  // The test back-end's helpers block until their calls finish; made from the main thread
  // their continuations would wait for it, so they run as from a thread without a context.
  template <typename F>
  static auto OffMain(F call) {
    // The scope ends when the call returns, so the callable has to wait for its own result inside,
    // as the uses below do with Result().
    Platform::SynchronizationContextScope none(nullptr);
    return call();
  }
  // Makes an identity that the back-end can verify, but no account: SignIn on such a guest answers
  // NotFound until CreateAndSignIn has run.
  Server::Testing::Guest NewGuest() {
    return OffMain([&] { return m_backend->SignInIdentity(); });
  }

  // Declared before the provider, so it is destroyed after it. The provider uses the back-end's
  // transport and must not outlive it.
  std::unique_ptr<Server::Testing::TestBackend> m_backend;
  std::unique_ptr<HeroicLabsServiceProvider> m_provider;
  std::string m_vendorId = "vendor-this-phone";
};

TEST_F(BackendSignInTest, AGuestSignsInRegistersItsDeviceAndConnects) {
  auto guest = NewGuest();
  auto result = Finish(Service()->CreateAndSignIn(Assertion(guest)));
  // An assertion rather than an expectation, because the following lines use the value that only a
  // successful result has.
  ASSERT_TRUE(result->IsSuccess()) << *result->ErrorMessage();
  auto session = std::dynamic_pointer_cast<Services::Authentication::NakamaSession>(result->Value());
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->CanonicalId(), guest.accountId);
  // Compares pointers: the session handed to the caller and the one the manager publishes must
  // wrap the same native session, or a renewal of one would pass the other by.
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), session->Native());
  EXPECT_EQ(Provider().ConnectionManager()->Status(), Status::Connected);
  // The device is on the account's list: adding it again is accepted without a new slot.
  UserDevicesPayload device;
  device.SetDeviceId(m_vendorId);
  EXPECT_TRUE(OffMain([&] {
                return Api::AddDeviceToAccountAsync(*m_backend->client, session->Native(), device).Result();
              })->CanAddDeviceToAccount());
  // Neither the device's id nor the identity token may be written to the log, so each line
  // recorded during the sign-in is searched for both.
  for (const auto& line : m_log->All()) {
    EXPECT_EQ(line.find(m_vendorId), std::string::npos) << line;
    EXPECT_EQ(line.find(guest.idToken), std::string::npos) << line;
  }
}

TEST_F(BackendSignInTest, RefusedSignInsLeaveNoSession) {
  // An account the back-end does not know.
  auto unknown = NewGuest();
  // SignIn, unlike CreateAndSignIn, does not make an account, so a valid identity without one is
  // refused.
  auto notFound = Finish(Service()->SignIn(Assertion(unknown)));
  EXPECT_EQ(notFound->Error(), AuthenticationError::NotFound);
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), nullptr);

  // An account already on as many devices as it may be.
  auto guest = NewGuest();
  // Signs in through the test back-end's client, not the provider, so the account can be filled
  // with devices while the provider still has no session.
  auto first = OffMain([&] { return m_backend->SignIn(guest); });
  for (const char* other : {"phone-a", "phone-b"}) {
    UserDevicesPayload device;
    device.SetDeviceId(other);
    OffMain([&] { return Api::AddDeviceToAccountAsync(*m_backend->client, first, device).Result(); });
  }
  // The limit is two and phone-a and phone-b hold both places, so this device would be the third.
  // The account exists and the identity is good, which leaves the device step as the one that
  // refuses.
  auto full = Finish(Service()->SignIn(Assertion(guest)));
  EXPECT_EQ(full->Error(), AuthenticationError::DeviceLimitReached);
  EXPECT_EQ(full->ErrorMessage(), "This account has reached the maximum number of registered devices");
  // Work posted to the main thread while the sign-in was being undone has to run before the
  // session is read.
  Queue().Drain();
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), nullptr);
}

TEST_F(BackendSignInTest, ASocketThatNeverComesUpFailsTheSignInAndClearsIt) {
  // Set before the provider is first built, so the connection manager finds no network from the
  // start.
  SetNetwork(false);  // the connection manager will not connect
  auto guest = NewGuest();
  // The requests to the back-end succeed here and the wait for the socket is what fails. Ten
  // seconds pass on the fake clock, and the timeout is reported as a network error, as the
  // mapper's table below also expects.
  auto result = Finish(Service()->CreateAndSignIn(Assertion(guest)));
  EXPECT_EQ(result->Error(), AuthenticationError::Network);
  EXPECT_EQ(result->ErrorMessage(), "Timed out waiting 10 seconds for Nakama connection.");
  Queue().Drain();
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), nullptr);
}

TEST_F(BackendSignInTest, SignOutTakesTheDeviceOffAndRevokesTheSession) {
  auto guest = NewGuest();
  auto signedIn = Finish(Service()->CreateAndSignIn(Assertion(guest)));
  ASSERT_TRUE(signedIn->IsSuccess());
  // Kept before signing out, because the manager's session is null afterwards and the old token is
  // needed to show that the back-end refuses it.
  auto native =
      std::dynamic_pointer_cast<Services::Authentication::NakamaSession>(signedIn->Value())->Native();
  ASSERT_TRUE(Finish(Service()->SignOut())->IsSuccess());
  Queue().Drain();
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), nullptr);
  // The old token is refused now, though it has not expired.
  QueryCustomIDUserID query;
  query.SetQueryUserId(native->UserId());
  EXPECT_EQ(OffMain([&] {
              return Server::Testing::StatusOf(
                  [&] { Api::QueryCustomIdAsync(*m_backend->client, native, query).Result(); });
            }),
            401);
}

TEST_F(BackendSignInTest, RenewalWhenFiveMinutesOrLessAreLeft) {
  auto guest = NewGuest();
  ASSERT_TRUE(Finish(Service()->CreateAndSignIn(Assertion(guest)))->IsSuccess());
  // The pointer is kept so that the check after RefreshIfNeeded can tell an untouched session from
  // a renewed one with the same user.
  auto before = Provider().NakamaSessionManager()->Session().Value();
  ASSERT_TRUE(Finish(Service()->RefreshIfNeeded())->IsSuccess());  // 20 minutes left: nothing to do
  Queue().Drain();
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), before);

  // No session at all counts as due.
  EXPECT_TRUE(Services::Authentication::NakamaRefreshIfNeededOperation::ShouldRefresh(nullptr));
  // The access token has 299 seconds left, just inside the 300 of five minutes. The second token,
  // good for a day, is the one a renewal would use.
  auto soon =
      std::make_shared<Platform::Backend::Session>(SessionToken("u", 299), SessionToken("u", 86400), false);
  // 360 seconds is a full minute over the limit, so the time the test itself takes cannot tip the
  // result.
  auto later =
      std::make_shared<Platform::Backend::Session>(SessionToken("u", 360), SessionToken("u", 86400), false);
  EXPECT_TRUE(Services::Authentication::NakamaRefreshIfNeededOperation::ShouldRefresh(soon));
  EXPECT_FALSE(Services::Authentication::NakamaRefreshIfNeededOperation::ShouldRefresh(later));
}

TEST_F(BackendSignInTest, DeletionNeedsASessionAndRemovesTheAccount) {
  // Nothing has signed in yet, so the deletion is refused with an error of its own instead of
  // being reported as done.
  auto none = Finish(Service()->Delete());
  EXPECT_EQ(none->Error(), AuthenticationError::Unauthenticated);
  EXPECT_EQ(none->ErrorMessage(), "No Nakama session is active.");
  auto guest = NewGuest();
  ASSERT_TRUE(Finish(Service()->CreateAndSignIn(Assertion(guest)))->IsSuccess());
  ASSERT_TRUE(Finish(Service()->Delete())->IsSuccess());
  Queue().Drain();
  EXPECT_EQ(Provider().NakamaSessionManager()->Session().Value(), nullptr);
  // The identity is still valid, so NotFound shows that the account itself is gone and not just
  // the session. CreateAndSignIn would not do here, since it could make the account again.
  EXPECT_EQ(Finish(Service()->SignIn(Assertion(guest)))->Error(), AuthenticationError::NotFound);
}

TEST_F(BackendSignInTest, TheSocketDroppedByTheServerReconnects) {
  auto guest = NewGuest();
  ASSERT_TRUE(Finish(Service()->CreateAndSignIn(Assertion(guest)))->IsSuccess());
  auto socket = Provider().ConnectionManager()->Socket().Value();
  m_backend->transport->DropAllSockets();
  // The clock is not moved in this wait, so a reconnect that waits on a timer cannot run before
  // the drop has been seen.
  ASSERT_TRUE(PumpUntil([&] { return Provider().ConnectionManager()->Status() != Status::Connected; }));
  // Now the clock moves 50 ms a poll, which lets the delay before reconnecting run out.
  ASSERT_TRUE(PumpUntil([&] {
    Timers().Advance(std::chrono::milliseconds(50));
    return Provider().ConnectionManager()->Status() == Status::Connected;
  }));
  EXPECT_EQ(Provider().ConnectionManager()->Socket().Value(), socket);  // the same socket, connected again
}

// The older per-user storage objects: a local copy, and the back-end's storage objects behind it.
TEST_F(BackendSignInTest, CloudStorageKeepsTheLocalUsersValuesOnTheBackend) {
  auto guest = NewGuest();
  auto signedIn = Finish(Service()->CreateAndSignIn(Assertion(guest)));
  ASSERT_TRUE(signedIn->IsSuccess());
  const std::string me = signedIn->Value()->UserId();
  using Framework::Systems::Authentication::AccountView;
  auto active = std::make_shared<const AccountView>(guest.accountId, me);
  // Takes the owner of the objects and a function giving the account signed in now. The two are
  // compared to tell whether an object belongs to the local user, and so whether it may be
  // written.
  CloudStorage storage(&Provider(), me, [&] { return active; });
  auto wait = [&](StorageObject& object) {
    std::vector<std::pair<bool, std::optional<std::string>>> seen;
    // The second read starts before the first is answered, so both callbacks must be served by one
    // answer. They write to a local vector by reference, so both have to be in before the lambda
    // returns.
    object.Read([&](bool ok, const std::optional<std::string>& value) { seen.emplace_back(ok, value); });
    object.Read([&](bool ok, const std::optional<std::string>& value) { seen.emplace_back(ok, value); });
    EXPECT_TRUE(PumpUntil([&] { return seen.size() >= 2; }));
    Queue().Drain();
    EXPECT_EQ(seen.size(), 2u) << "two reads in flight are served by one";
    return seen;
  };

  // A key the back-end does not hold reads as no value, successfully.
  auto missing = wait(storage.GetStorageObject("garage", "paint"));
  // Success without a value is how a key that was never written differs from a read that failed.
  EXPECT_TRUE(missing[0].first);
  EXPECT_FALSE(missing[0].second);

  auto& object = storage.GetStorageObject("garage", "livery");
  // The same collection and key give the same object, so its dirty state and the write in flight
  // are shared by whoever asks for it.
  EXPECT_EQ(&storage.GetStorageObject("garage", "livery"), &object);
  object.Write(R"({"colour":"teal"})", ReadPermissionType::PublicRead, WritePermissionType::OwnerWrite);
  // Write changes the local copy and marks it; sending is left to Update.
  EXPECT_TRUE(object.Data().Dirty);
  // The second update comes while the first write is still unanswered and must not send another.
  storage.Update();
  storage.Update();
  auto& nakama = static_cast<NakamaStorageObject&>(object);
  EXPECT_EQ(nakama.WriteAttemptCount(), 1) << "one write for two updates";
  // A finished write clears the mark and takes the attempt count back to 0, so both are waited for
  // before the value is looked for elsewhere.
  ASSERT_TRUE(PumpUntil([&] { return !object.Data().Dirty && nakama.WriteAttemptCount() == 0; }));

  // The value is on the back-end: a fresh copy of this object elsewhere reads it back.
  Platform::Preferences::DeleteAll();
  // With the preferences emptied there is no local copy to answer from, so the value read below
  // can come only from the back-end.
  CloudStorage elsewhere(&Provider(), me, [&] { return active; });
  auto read = wait(elsewhere.GetStorageObject("garage", "livery"));
  EXPECT_TRUE(read[0].first);
  EXPECT_EQ(read[0].second, R"({"colour":"teal"})");

  // Another player's object, or any while nobody is signed in, is not written.
  CloudStorage theirs(&Provider(), "someone-else", [&] { return active; });
  auto& foreign = theirs.GetStorageObject("garage", "livery");
  // The write is dropped on the spot, not kept for later: the object does not even become dirty,
  // so a later Update has nothing to send.
  foreign.Write(R"({"colour":"red"})", ReadPermissionType::OwnerRead, WritePermissionType::OwnerWrite);
  EXPECT_FALSE(foreign.Data().Dirty);
  // The owner's id is the right one here, but with no account signed in the object is still not
  // the local user's.
  CloudStorage signedOut(&Provider(), me, [] { return nullptr; });
  EXPECT_FALSE(signedOut.GetStorageObject("garage", "livery").IsLocalUser());
}

TEST(CloudStorageRecord, TheLocalCopyRoundTripsAndADamagedOneIsRefused) {
  StorageObject::StorageData data;
  data.Collection = "garage";
  data.Key = "livery";
  data.Value = "a \"quoted\" value";
  data.Dirty = true;
  data.ReadPermission = ReadPermissionType::PublicRead;
  // Compares the whole text, so the order and spelling of the fields are fixed. The Id is the
  // collection and key joined, "garage" + "livery", and the write permission, not set above, comes
  // out as its default, OwnerWrite.
  EXPECT_EQ(StorageObject::WriteRecord(data),
            R"({"Dirty":true,"Collection":"garage","Key":"livery","Value":"a \"quoted\" value",)"
            R"("ReadPermission":"PublicRead","WritePermission":"OwnerWrite","Id":"garagelivery"})");
  // The quotes in the value are escaped on the way out and must come back as they were.
  auto back = StorageObject::ReadRecord(StorageObject::WriteRecord(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Value, data.Value);
  EXPECT_EQ(back->ReadPermission, ReadPermissionType::PublicRead);
  // Text that cannot be parsed gives no record.
  EXPECT_FALSE(StorageObject::ReadRecord("{not json"));
  // This one is valid JSON, but an unknown permission name refuses the record rather than falling
  // back to a default that might open it to others.
  EXPECT_FALSE(StorageObject::ReadRecord(R"({"ReadPermission":"Everyone"})"));
}

TEST(HeroicLabsAuthenticationErrorMapper, FailuresByKind) {
  using Mapper = Services::Authentication::HeroicLabsAuthenticationErrorMapper;
  // Wraps a status as the exception the back-end client throws, held in a pointer because the
  // mapper takes failures without their being thrown.
  auto response = [](int status) {
    return std::make_exception_ptr(Platform::Backend::ApiResponseException(status, -1, "answer"));
  };
  struct Case {
    std::exception_ptr failure;
    AuthenticationError error;
  };
  // Statuses are matched one by one, not by range: 500 is a server error while 503 is unknown, and
  // 402 is unknown although its neighbours have meanings. A null pointer is accepted and gives
  // Unknown, as does an exception of a kind the mapper does not know.
  const std::vector<Case> cases = {
      {nullptr, AuthenticationError::Unknown},
      {std::make_exception_ptr(Framework::TaskCanceledException()), AuthenticationError::Cancelled},
      {response(400), AuthenticationError::InvalidRequest},
      {response(401), AuthenticationError::Unauthenticated},
      {response(402), AuthenticationError::Unknown},
      {response(403), AuthenticationError::Forbidden},
      {response(404), AuthenticationError::NotFound},
      {response(409), AuthenticationError::Conflict},
      {response(429), AuthenticationError::RateLimited},
      {response(500), AuthenticationError::Server},
      {response(503), AuthenticationError::Unknown},
      {std::make_exception_ptr(Platform::Net::HttpRequestException("refused")), AuthenticationError::Network},
      {std::make_exception_ptr(Framework::TimeoutException("late")), AuthenticationError::Network},
      {std::make_exception_ptr(std::runtime_error("other")), AuthenticationError::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(Mapper::Map(c.failure), c.error);
}

}  // namespace
}  // namespace Quillarc::Tests
