// The friends and profile systems against scripted collaborators: what each needs to start,
// and where the signed-in player's private profile (with the e-mail) is kept.

#include <gtest/gtest.h>

#include "quillarc/economy/systems/EconomyFakes.hpp"
#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/services/IInstalledGamesSystem.hpp"
#include "quillarc/social/friends/FriendsSystem.hpp"
#include "quillarc/social/profile/ProfileCache.hpp"
#include "quillarc/social/profile/UserProfileSystem.hpp"

namespace SocialTests {
namespace {

using EconomyTests::FakeAuthentication;
using EconomyTests::MemoryStorage;
using EconomyTests::PlainSystem;
using EconomyTests::ScriptedOperation;
namespace QF = Quillarc::Framework;
namespace Profiles = QF::Services::UserProfile;
using Quillarc::Systems::UserProfile::ProfileCache;
using Quillarc::Systems::UserProfile::UserProfileSystem;

// Stands in for the system that UserProfileSystem needs in order to start. The set is empty unless
// a test fills it.
class FakeInstalledGames final
    : public PlainSystem<QF::Systems::InstalledGames::IInstalledGamesSystem, QF::Systems::InstalledGames::IInstalledGamesListener> {
 public:
  FakeInstalledGames() : PlainSystem("InstalledGamesSystem", QF::Systems::SystemType::InstalledGames) {}
  // Returns a reference to the field itself, so a change made by a test shows at the next call
  // without any notification.
  const std::set<std::string>& Games() const override { return games; }
  std::set<std::string> games;
};

// Private reads answered by the test; everything else is never asked for here.
class FakeProfileService final : public Profiles::IUserProfileService {
 public:
  std::string Name() const override { return "FakeProfiles"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::UserProfile; }
  QF::Services::ServiceStatus Status() const override { return QF::Services::ServiceStatus::Available; }
  QF::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  std::shared_ptr<Profiles::GetPublicUserProfilesOperation> GetPublic(std::vector<std::string>) override { return nullptr; }
  // Hands out an operation that is started but has no answer, and remembers it. The read stays in
  // progress until the test completes or cancels it, which lets a sign-out come in between.
  std::shared_ptr<Profiles::GetPrivateUserProfileOperation> GetPrivate() override {
    auto operation = std::make_shared<ScriptedOperation<Profiles::GetPrivateUserProfileOperation, Profiles::UserProfileError>>(
        Profiles::UserProfileError::Cancelled);
    operation->Start();
    privateReads.push_back(operation);
    return operation;
  }
  std::shared_ptr<Profiles::UpdateUserProfileOperation> UpdateProfile(Profiles::UpdateUserProfileArgs) override { return nullptr; }
  std::shared_ptr<Profiles::FindUserIdByGamerTagOperation> FindUserIdByGamerTag(std::string) override { return nullptr; }
  std::shared_ptr<Profiles::GenerateRandomGamerTagsOperation> GenerateRandomGamerTags(std::int32_t) override {
    return nullptr;
  }
  void Answer(std::size_t i, const std::string& userId) {
    auto profile = std::make_shared<const Profiles::UserPrivateProfile>(
        Profiles::UserPrivateProfile{userId, "backend-" + userId, userId + "@example.com", false, true});
    privateReads.at(i)->Complete(std::make_shared<const Profiles::GetPrivateUserProfileOperation::ResultType>(profile));
  }
  // Kept in the order they were asked for and not removed when answered, so an index taken earlier
  // goes on naming the same read.
  std::vector<std::shared_ptr<ScriptedOperation<Profiles::GetPrivateUserProfileOperation, Profiles::UserProfileError>>>
      privateReads;
};

// The registry offers storage and authentication but neither deep links nor installed games, so
// both systems get as far as the missing piece. Initialise has to return false, log the reason
// once and leave no listener behind.
TEST(SocialSystemsStart, ASystemWithoutTheSystemItNeedsFailsToStartAndListensToNobody) {
  struct Case {
    const char* missing;
    // A factory and not a finished system, so that the system is made after the log capture has
    // begun and dies inside the inner block.
    std::function<std::shared_ptr<QF::Systems::ISystem>()> make;
    const char* error;
  };
  const Case cases[] = {
      {"deep links", [] { return std::make_shared<Quillarc::Systems::Friends::FriendsSystem>(nullptr, [] { return std::string(); }); },
       "Initialise: Deep Link system is not available."},
      {"installed games", [] { return std::make_shared<UserProfileSystem>(nullptr); },
       "Initialise: InstalledGamesSystem is unavailable."},
  };
  for (const Case& c : cases) {
    QuillarcTests::LogCapture log;
    auto storage = std::make_shared<MemoryStorage>();
    auto provider = std::make_shared<QuillarcTests::FakeProvider>("Fake");
    provider->Add(storage);
    QF::Services::ServiceProviderRegistry providers;
    providers.RegisterProvider(provider);
    QF::Systems::SystemRegistry systems;
    auto auth = std::make_shared<FakeAuthentication>();
    systems.RegisterSystem(auth);
    {
      // The only owner is this local, so the system is gone at the end of the block. The listener
      // count after it would still show a registration that outlived its system.
      auto system = c.make();
      EXPECT_FALSE(system->Initialise(providers, systems)) << c.missing;
    }
    EXPECT_EQ(log.Count(c.error), 1u) << c.missing;
    EXPECT_EQ(auth->ListenerCount(), 0) << c.missing << ": the dropped system is not called after it is gone";
  }
}

class PrivateProfileTest : public QF::Testing::MainThreadTest {
 protected:
  // Registers the collaborators before a test calls Start, because Initialise is given these
  // registries. The system itself is not made here, so a test can first put things into storage.
  PrivateProfileTest() {
    provider->Add(storage);
    provider->Add(profiles);
    providers.RegisterProvider(provider);
    systems.RegisterSystem(auth);
    systems.RegisterSystem(games);
  }
  // The system stops listening first, then the open reads are cancelled, then the queue is run so
  // that their remaining steps finish while the members still exist. One step may queue another,
  // hence several rounds.
  ~PrivateProfileTest() override {
    if (system) system->Shutdown();
    for (auto& read : profiles->privateReads) read->Cancel();
    for (int i = 0; i < 4; ++i) Queue().Drain();
  }
  // Called again, it acts as the next run of the game: a new system starts on the same storage,
  // and no sign-out is announced in between.
  void Start() {
    if (system) system->Shutdown();
    system = std::make_shared<UserProfileSystem>(nullptr);
    ASSERT_TRUE(system->Initialise(providers, systems));
  }
  // Signs in and lets the private read of the sign-in land.
  void SignIn(const std::string& id) {
    auth->SignInAs(id);
    // The newest read is taken to be the one this sign-in caused. SignInAs must therefore have
    // asked for it before it returns, as with no reads at all the index would wrap around.
    Land(profiles->privateReads.size() - 1, id);
  }
  // Answers one read and waits for the operation to end. The extra rounds let the system's own
  // handling run, so that a following Kept sees the result whether or not something was written.
  void Land(std::size_t read, const std::string& id) {
    profiles->Answer(read, id);
    PumpUntil([&] { return profiles->privateReads[read]->Status() != QF::AsyncOperationStatus::InProgress; });
    for (int i = 0; i < 4; ++i) Queue().Drain();
  }
  // Looks into the storage directly and not through the system, so it also works after a sign-out.
  bool Kept(const std::string& id) { return ProfileCache::ReadPrivate(*storage, id).has_value(); }

  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  std::shared_ptr<FakeProfileService> profiles = std::make_shared<FakeProfileService>();
  std::shared_ptr<QuillarcTests::FakeProvider> provider = std::make_shared<QuillarcTests::FakeProvider>("Fake");
  std::shared_ptr<FakeAuthentication> auth = std::make_shared<FakeAuthentication>();
  std::shared_ptr<FakeInstalledGames> games = std::make_shared<FakeInstalledGames>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  // Null until Start. Declared last, so it is destroyed before the registries and collaborators it
  // was given.
  std::shared_ptr<UserProfileSystem> system;
};

TEST_F(PrivateProfileTest, ThePrivateProfileStaysOnlyWhileItsPlayerIsSignedIn) {
  Start();
  SignIn("player-1");
  ASSERT_TRUE(Kept("player-1")) << "the signed-in player's profile is kept for reading without the network";

  auth->SignOutNow();
  EXPECT_FALSE(Kept("player-1")) << "signing out takes the e-mail off the device";

  // A read still on the wire when its player signs out writes nothing when it lands.
  auth->SignInAs("player-2");
  // The index is taken while the read is still open. After the sign-out the same read is answered,
  // although the account it belongs to has gone.
  const std::size_t late = profiles->privateReads.size() - 1;
  auth->SignOutNow();
  Land(late, "player-2");
  EXPECT_FALSE(Kept("player-2"));

  // Switching accounts within a run takes the previous player's away too.
  SignIn("player-3");
  // There is no sign-out between the two sign-ins, so the change of account itself has to remove
  // the earlier record.
  SignIn("player-4");
  EXPECT_FALSE(Kept("player-3"));
  EXPECT_TRUE(Kept("player-4"));
}

TEST_F(PrivateProfileTest, ARunThatEndedSignedInLeavesNoPrivateProfileForTheNextStart) {
  Start();
  SignIn("player-1");
  ASSERT_TRUE(Kept("player-1"));
  // The game ends without a sign-out; the next start finds the e-mail and takes it away,
  // whoever signs in next.
  Start();
  // Checked right after Start with no read answered and no queue run, so the removal must be part
  // of Initialise.
  EXPECT_FALSE(Kept("player-1"));
  // Public profiles are a cache of what anyone may see, and stay.
  Profiles::UserPublicProfile other("player-9", "b-9", "Nova", "Nova#1", "fox", QF::Services::Tiers::TierType::Base, {}, 0);
  // Written directly to storage, which makes the record independent of any sign-in. The Start that
  // follows has to tell the two namespaces apart and clear the private one only.
  ProfileCache::WritePublic(*storage, other, 10);
  Start();
  EXPECT_TRUE(ProfileCache::ReadPublic(*storage, "player-9").has_value());
}

}  // namespace
}  // namespace SocialTests
