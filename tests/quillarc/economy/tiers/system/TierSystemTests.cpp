/*
 * Runs the tier system against a fake service whose operations end only when the test completes or
 * cancels them, so the test chooses the order of the answers. Results reach the system through the
 * main thread's queue, which has to be drained before a check. The tests cover what a failed start
 * leaves behind and whose tier may sit in the cache.
 */
#include <gtest/gtest.h>

#include "game/core/FakeServices.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/economy/tiers/system/TierSystem.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace QuillarcTests {

namespace {

namespace QF = Quillarc::Framework;
namespace FT = Quillarc::Framework::Services::Tiers;
using GameCoreTests::FakeAuthenticationSystem;
using InfoOperation = ScriptedOperation<FT::GetTierInfoOperationCancellable, FT::GetTierInfoError>;

// Hands out one scripted operation per tier request and keeps it with the user asked for, so
// infos[n] belongs to the n-th request counted from 0. Adding and claiming are not scripted and
// return null.
class FakeTierService final : public FakeServiceBase,
                              public QF::Services::ServiceWithListenerBase<FT::ITierServiceListener>,
                              public FT::ITierService {
 public:
  using QF::Services::ServiceWithListenerBase<FT::ITierServiceListener>::Listeners;
  std::string Name() const override { return "FakeTiers"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Tier; }
  std::shared_ptr<FT::AddEnrichmentOperationCancellable> AddEnrichmentOperation(const std::string&) override { return nullptr; }
  std::shared_ptr<FT::GetTierInfoOperationCancellable> GetTierInfoOperation(const std::optional<std::string>& user,
                                                                            const std::optional<std::string>&) override {
    auto operation = std::make_shared<InfoOperation>(FT::GetTierInfoError::Cancelled);
    infos.push_back({user, operation});
    return operation;
  }
  std::shared_ptr<FT::ClaimEnrichmentRewardOperationCancellable> ClaimEnrichmentRewardOperation(const std::string&) override {
    return nullptr;
  }
  std::vector<std::pair<std::optional<std::string>, std::shared_ptr<InfoOperation>>> infos;
};

// Builds a successful result whose type is derived from the id, so Tier("silver") carries
// TierType::Silver.
std::shared_ptr<const InfoOperation::Result> Tier(const char* id) {
  auto info = std::make_shared<FT::TierInfo>();
  info->TierId = id;
  info->TierType = FT::TierMapping::Map(id);
  return std::make_shared<const InfoOperation::Result>(std::shared_ptr<const FT::TierInfo>(info));
}

class TierSystemTest : public QF::Testing::MainThreadTest {
 protected:
  // Only the service is registered here. Authentication is left to each test, because one of them
  // needs it to be absent.
  TierSystemTest() {
    provider->Add(service);
    providers.RegisterProvider(provider);
  }
  ~TierSystemTest() override {
    if (tiers) tiers->Shutdown();
    // Operations a test left open are cancelled, and the queue is drained while the members still
    // exist, so no continuation is left over for the next test.
    for (auto& [user, operation] : service->infos) operation->Cancel();
    for (int i = 0; i < 4; ++i) Queue().Drain();
  }
  // Drains several times, so that work queued by an earlier step also gets its turn before the
  // checks.
  void Land() {
    for (int i = 0; i < 6; ++i) Queue().Drain();
  }

  std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>("Backend");
  std::shared_ptr<FakeTierService> service = std::make_shared<FakeTierService>();
  std::shared_ptr<FakeAuthenticationSystem> auth = std::make_shared<FakeAuthenticationSystem>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  std::shared_ptr<Quillarc::Systems::Tiers::TierSystem> tiers = std::make_shared<Quillarc::Systems::Tiers::TierSystem>();
};

}  // namespace

TEST_F(TierSystemTest, AStartWithoutAuthenticationLeavesNoServiceListenerBehind) {
  EXPECT_FALSE(tiers->Initialise(providers, systems));
  Queue().Drain();
  EXPECT_EQ(service->Listeners().ListenerCount(), 0);
  // Destroys the system without a Shutdown call, as its start never succeeded. The fixture's
  // destructor checks for the null pointer this leaves.
  tiers.reset();
}

TEST_F(TierSystemTest, OnlyThePlayersOwnTierIsCachedAndAnotherAccountDropsIt) {
  systems.RegisterSystem(auth);
  ASSERT_TRUE(tiers->Initialise(providers, systems));
  auth->SignIn("player-a");
  ASSERT_TRUE(tiers->GetTierInfo(std::nullopt, std::any()));
  ASSERT_TRUE(tiers->GetTierInfo(std::string("someone-else"), std::any()));
  // The second request is answered first. Were the cache to take any tier that arrives, it would
  // now hold Gold.
  service->infos[1].second->Complete(Tier("Gold"));
  Land();
  EXPECT_EQ(tiers->GetLocalUserCachedTierInfo(), nullptr);
  service->infos[0].second->Complete(Tier("silver"));
  Land();
  ASSERT_NE(tiers->GetLocalUserCachedTierInfo(), nullptr);
  EXPECT_EQ(tiers->GetLocalUserCachedTierInfo()->TierType, FT::TierType::Silver);
  // A change that names the same account keeps it; another account drops it.
  tiers->OnStateChanged(QF::Systems::Authentication::AuthenticationState::Authenticated, auth->CurrentActiveAccount());
  // The notification was sent by hand with the account that is already active, so an
  // authentication event alone must not empty the cache.
  EXPECT_NE(tiers->GetLocalUserCachedTierInfo(), nullptr);
  auth->SwitchTo("player-b");
  // Nothing is drained after the switch, so the old account's tier has to be gone by the time
  // SwitchTo returns.
  EXPECT_EQ(tiers->GetLocalUserCachedTierInfo(), nullptr);
}

}  // namespace QuillarcTests
