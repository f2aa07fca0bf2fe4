/*
 * Exercises the containers that hold services, providers and systems. A provider keeps its
 * services in registration order with one for each ServiceType, ServiceProviderRegistry is keyed
 * by provider name, and SystemRegistry by SystemType; in all three the first registration wins.
 * Stub services append their life-cycle calls to a shared CallLog while LogCapture collects the
 * log lines, so tests can compare the walk and the messages exactly. A small ladder of chat
 * classes, one of them without its own QUILLARC_SERVICE_CLASS declaration, feeds the lookups by
 * class, where direct and indirect matches differ.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

using namespace Quillarc::Framework;
using namespace Quillarc::Framework::Services;
using namespace Quillarc::Framework::Systems;
using QuillarcTests::LogCapture;

namespace {

using CallLog = std::vector<std::string>;

// A service that records its life-cycle calls and can fail or throw on request.
class ChatServiceBase : public virtual IService {
 public:
  // calls may be null, which turns recording off. Otherwise the log is only pointed to, so it must
  // outlive the service.
  ChatServiceBase(std::string name, ServiceType type, CallLog* calls)
      : m_name(std::move(name)), m_type(type), m_calls(calls) {}

  std::string Name() const override { return m_name; }
  ServiceType Type() const override { return m_type; }
  ServiceStatus Status() const override { return ServiceStatus::Available; }
  IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override {
    Record("Initialise");
    return m_initialises;
  }
  void Shutdown() override { Record("Shutdown"); }
  void Update() override { Record("Update"); }
  void PostUpdate() override { Record("PostUpdate"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }

  // The answer Initialise gives; setting it to false simulates a service that refuses to start
  // without throwing.
  bool m_initialises = true;
  // Name of the step that should throw, spelled as the methods pass it to Record, for instance
  // "Update".
  std::string m_throwIn;

 private:
  // The call is logged before the throw, so a step that fails still appears in the CallLog.
  void Record(const std::string& step) {
    if (m_calls) m_calls->push_back(m_name + "." + step);
    if (m_throwIn == step) throw std::runtime_error(m_name + " broke");
  }

  std::string m_name;
  ServiceType m_type;
  CallLog* m_calls;
};

// Inherits IService virtually, as ChatServiceBase does. ChatService reaches IService by both paths
// and so has a single IService part, and the overrides in ChatServiceBase serve the interface side
// too.
class IChatService : public virtual IService {
 public:
  virtual void Send() = 0;
};

class ChatService : public ChatServiceBase, public IChatService {
 public:
  using ChatServiceBase::ChatServiceBase;
  // Declares the class together with its immediate base. A direct CanProvide accepts that base
  // besides the class itself; IChatService is not named here, so it matches only indirectly.
  QUILLARC_SERVICE_CLASS(ChatService, ChatServiceBase);
  void Send() override {}
};

// Third step of the ladder, which puts ChatServiceBase two levels up and out of reach of a direct
// match.
class LocalChatService : public ChatService {
 public:
  using ChatService::ChatService;
  QUILLARC_SERVICE_CLASS(LocalChatService, ChatService);
};

// Inherits ChatService's declaration without making its own.
class UndeclaredChatService : public ChatService {
 public:
  using ChatService::ChatService;
};

class TestProvider : public ServiceProviderBase {
 public:
  explicit TestProvider(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  // Passes on the answer of RegisterService, which is false for null and for a type that is
  // already taken.
  bool Add(std::shared_ptr<IService> service) { return RegisterService(std::move(service)); }

 private:
  std::string m_name;
};

// Adds no behaviour; it exists as a distinct type for looking up providers by class.
class OtherProvider : public TestProvider {
 public:
  using TestProvider::TestProvider;
};

std::shared_ptr<ChatServiceBase> MakeService(const std::string& name, ServiceType type,
                                             CallLog* calls = nullptr) {
  return std::make_shared<ChatServiceBase>(name, type, calls);
}

}  // namespace

TEST(ServiceProviderBase, RegisterServiceRefusesNullAndSecondOfAType) {
  TestProvider provider("P");
  auto first = MakeService("first", ServiceType::Friends);
  EXPECT_TRUE(provider.Add(first));
  // Same type under a different name: the type is the key, so this is refused and first stays
  // registered.
  EXPECT_FALSE(provider.Add(MakeService("second", ServiceType::Friends)));
  EXPECT_FALSE(provider.Add(nullptr));
  EXPECT_TRUE(provider.Add(MakeService("ads", ServiceType::Ads)));

  EXPECT_EQ(provider.GetService(ServiceType::Friends), first);
  EXPECT_EQ(provider.GetService(ServiceType::Economy), nullptr);
  EXPECT_TRUE(provider.CanProvide(ServiceType::Ads));
  EXPECT_FALSE(provider.CanProvide(ServiceType::Economy));
  EXPECT_EQ(provider.ProvidedServiceTypes(),
            (std::vector<ServiceType>{ServiceType::Friends, ServiceType::Ads}));
  ASSERT_EQ(provider.ProvidedServices().size(), 2u);
  EXPECT_EQ(provider.ProvidedServices()[0], first);
}

TEST(ServiceProviderBase, CanProvideByClassDirectAndIndirect) {
  TestProvider provider("P");
  // One service is enough, since the checks differ only in the class asked for and in the flag,
  // where true demands a direct match and false accepts any base or interface.
  provider.Add(std::make_shared<LocalChatService>("chat", ServiceType::Messaging, nullptr));

  // LocalChatService -> ChatService -> ChatServiceBase, and IChatService.
  EXPECT_TRUE(provider.CanProvide<LocalChatService>(true)) << "own class";
  EXPECT_TRUE(provider.CanProvide<ChatService>(true)) << "immediate base";
  EXPECT_FALSE(provider.CanProvide<ChatServiceBase>(true)) << "two levels up";
  EXPECT_FALSE(provider.CanProvide<IChatService>(true)) << "interface";
  EXPECT_FALSE(provider.CanProvide<IService>(true)) << "interface";
  EXPECT_TRUE(provider.CanProvide<LocalChatService>(false));
  EXPECT_TRUE(provider.CanProvide<ChatService>(false));
  EXPECT_TRUE(provider.CanProvide<ChatServiceBase>(false));
  EXPECT_TRUE(provider.CanProvide<IChatService>(false));
  // UndeclaredChatService is a sibling of LocalChatService. Sharing the parent ChatService does
  // not make one provide the other.
  EXPECT_FALSE(provider.CanProvide<UndeclaredChatService>(false));
}

TEST(ServiceProviderBase, CanProvideDirectIgnoresAnInheritedDeclaration) {
  TestProvider provider("P");
  provider.Add(std::make_shared<UndeclaredChatService>("chat", ServiceType::Messaging, nullptr));
  // A service matches its own class directly even when that class has no declaration of its own.
  EXPECT_TRUE(provider.CanProvide<UndeclaredChatService>(true));
  // Its parent's declaration names ChatService -> ChatServiceBase, which is two levels up here.
  EXPECT_FALSE(provider.CanProvide<ChatServiceBase>(true));
  EXPECT_TRUE(provider.CanProvide<ChatServiceBase>(false));
}

TEST(ServiceProviderBase, GetServiceByClassReturnsTheFirstInRegistrationOrder) {
  TestProvider provider("P");
  auto plain = MakeService("plain", ServiceType::Friends);
  auto chat = std::make_shared<ChatService>("chat", ServiceType::Messaging, nullptr);
  // Each service needs a different type, or the provider would refuse it and the order could not
  // be tested.
  auto local = std::make_shared<LocalChatService>("local", ServiceType::VoiceChat, nullptr);
  provider.Add(plain);
  provider.Add(chat);
  provider.Add(local);
  // Both chat and local implement IChatService, and chat was added first. The cast gives both
  // sides of the comparison the same pointer type.
  EXPECT_EQ(provider.GetService<IChatService>(), std::static_pointer_cast<IChatService>(chat));
  // All three services derive from ChatServiceBase, so the earliest one, plain, is returned.
  EXPECT_EQ(provider.GetService<ChatServiceBase>(), plain);
  EXPECT_EQ(provider.GetService<LocalChatService>(), local);
  EXPECT_EQ(provider.GetService<UndeclaredChatService>(), nullptr);
}

TEST(ServiceProviderBase, InitialiseStopsAtTheFirstFailingService) {
  LogCapture capture;
  CallLog calls;
  TestProvider provider("Backend");
  auto a = MakeService("A", ServiceType::Friends, &calls);
  auto b = MakeService("B", ServiceType::Ads, &calls);
  auto c = MakeService("C", ServiceType::Economy, &calls);
  auto d = MakeService("D", ServiceType::Tier, &calls);
  c->m_initialises = false;
  for (auto& s : {a, b, c, d}) provider.Add(s);

  EXPECT_FALSE(provider.Initialise());
  // C was asked and refused, so D is never started. A and B are not shut down by the failure
  // either: the log holds no Shutdown entry.
  EXPECT_EQ(calls, (CallLog{"A.Initialise", "B.Initialise", "C.Initialise"}));
  EXPECT_EQ(capture.Count("[QLA][Backend]: Failed to initialise service C"), 1u);
  // The line is written before each attempt, so C's failed one counts as well: A, B and C give 3.
  EXPECT_EQ(capture.Count("Initialising service"), 3u);
  // A failed start unregisters nothing; all four services stay with the provider.
  EXPECT_EQ(provider.ProvidedServices().size(), 4u);
}

TEST(ServiceProviderBase, ServiceThrowingInInitialiseCountsAsFailing) {
  LogCapture capture;
  CallLog calls;
  TestProvider provider("Backend");
  auto a = MakeService("A", ServiceType::Friends, &calls);
  auto b = MakeService("B", ServiceType::Ads, &calls);
  a->m_throwIn = "Initialise";
  provider.Add(a);
  provider.Add(b);

  // Starts as true, so the check below passes only if Initialise returned false and did not throw.
  bool result = true;
  EXPECT_NO_THROW(result = provider.Initialise());
  EXPECT_FALSE(result);
  EXPECT_EQ(calls, (CallLog{"A.Initialise"}));
  // A throw leaves two lines: this one with the exception, then the same failure line that a
  // service returning false produces. B is never reached.
  EXPECT_EQ(capture.Count("[QLA][Backend]: Service A failed in Initialise: std::runtime_error: A broke"), 1u);
  EXPECT_EQ(capture.Count("[QLA][Backend]: Failed to initialise service A"), 1u);
}

TEST(ServiceProviderBase, LifeCycleWalksInRegistrationOrderWithTheirLogLines) {
  LogCapture capture;
  CallLog calls;
  TestProvider provider("Backend");
  provider.Add(MakeService("A", ServiceType::Friends, &calls));
  provider.Add(MakeService("B", ServiceType::Ads, &calls));

  EXPECT_TRUE(provider.Initialise());
  provider.Update();
  provider.PostUpdate();
  provider.Pause();
  provider.Resume();
  // Shutdown also walks from first to last, not in reverse, so a service cannot count on those
  // registered before it still being up.
  provider.Shutdown();
  EXPECT_EQ(calls,
            (CallLog{"A.Initialise", "B.Initialise", "A.Update", "B.Update", "A.PostUpdate", "B.PostUpdate",
                     "A.Pause", "B.Pause", "A.Resume", "B.Resume", "A.Shutdown", "B.Shutdown"}));
  // Twelve calls give only eight lines, because Update and PostUpdate log nothing when they
  // succeed.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "[QLA][Backend]: Initialising service A",
                                 "[QLA][Backend]: Initialising service B",
                                 "[QLA][Backend]: Pausing service A",
                                 "[QLA][Backend]: Pausing service B",
                                 "[QLA][Backend]: Resuming service A",
                                 "[QLA][Backend]: Resuming service B",
                                 "[QLA][Backend]: Shutting service A down",
                                 "[QLA][Backend]: Shutting service B down",
                             }));
}

TEST(ServiceProviderBase, ThrowingServiceDoesNotStopAWalk) {
  using Step = void (ServiceProviderBase::*)();
  // Initialise is not in the table: it returns a bool, so it does not fit Step, and unlike these
  // walks it stops at the first failure. Each name must equal the text the stub passes to Record,
  // as it selects the step that throws and builds the expected log.
  const std::pair<std::string, Step> steps[] = {{"Shutdown", &ServiceProviderBase::Shutdown},
                                                {"Update", &ServiceProviderBase::Update},
                                                {"PostUpdate", &ServiceProviderBase::PostUpdate},
                                                {"Pause", &ServiceProviderBase::Pause},
                                                {"Resume", &ServiceProviderBase::Resume}};
  for (const auto& [step, walk] : steps) {
    SCOPED_TRACE(step);
    // Capture, log and provider are new for each step, so counts from one walk do not add to the
    // next.
    LogCapture capture;
    CallLog calls;
    TestProvider provider("Backend");
    auto a = MakeService("A", ServiceType::Friends, &calls);
    auto b = MakeService("B", ServiceType::Ads, &calls);
    auto c = MakeService("C", ServiceType::Tier, &calls);
    b->m_throwIn = step;
    for (auto& s : {a, b, c}) provider.Add(s);

    // The inner parentheses are required, because a call binds tighter than the member pointer
    // operator.
    EXPECT_NO_THROW((provider.*walk)());
    // C follows B in the log, so the exception ended only B's own step and not the walk.
    EXPECT_EQ(calls, (CallLog{"A." + step, "B." + step, "C." + step}));
    ASSERT_EQ(capture.Count("[QLA][Backend]: Service B failed in " + step + ": std::runtime_error: B broke"),
              1u);
    // Count looks at text alone, so the level of the failure line is checked separately.
    for (auto& line : capture.Lines()) {
      if (line.text.find("failed in") != std::string::npos) {
        EXPECT_EQ(line.level, LogLevel::Error);
      }
    }
  }
}

TEST(ServiceTypes, NamesOfEveryMember) {
  EXPECT_EQ(Platform::EnumName(ServiceType::AuthenticationIdentity), "AuthenticationIdentity");
  EXPECT_EQ(Platform::EnumName(ServiceType::Analytics), "Analytics");
  // Analytics is 22 here but 21 in SystemType, although both enums have 22 members. A number taken
  // from one enum must not be cast to the other; going by name, as EnumParse does below, is what
  // matches them.
  EXPECT_EQ(static_cast<int>(ServiceType::Analytics), 22);
  EXPECT_EQ(Platform::EnumCount<ServiceType>(), 22u);
  // No ServiceType member has the value 21, and EnumName then returns the digits as text.
  EXPECT_EQ(Platform::EnumName(static_cast<ServiceType>(21)), "21");
  EXPECT_EQ(Platform::EnumParse<SystemType>("Analytics"), SystemType::Analytics);
  EXPECT_EQ(static_cast<int>(SystemType::Analytics), 21);
  EXPECT_EQ(Platform::EnumCount<SystemType>(), 22u);
}

TEST(ServiceProviderRegistry, FirstRegistrationOfANameWinsAndOnlySuccessLogs) {
  LogCapture capture;
  ServiceProviderRegistry registry;
  auto first = std::make_shared<TestProvider>("Backend");
  auto second = std::make_shared<TestProvider>("Backend");
  EXPECT_TRUE(registry.RegisterProvider(first));
  // A different object under the same name is refused; the lookup below still returns first.
  EXPECT_FALSE(registry.RegisterProvider(second));
  EXPECT_FALSE(registry.RegisterProvider(nullptr));
  EXPECT_EQ(registry.GetProviderWithName("Backend"), first);
  // Names are compared with case, so a lookup must use the exact spelling.
  EXPECT_EQ(registry.GetProviderWithName("backend"), nullptr);
  EXPECT_EQ(registry.GetAllProviders().size(), 1u);
  // Compares the complete captured output, which proves that neither the duplicate nor the null
  // registration wrote a line.
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::string>{"[QLA][ServiceProviderRegistry]: Registering provider Backend"}));
}

TEST(ServiceProviderRegistry, UnregisterRemovesWhateverIsRegisteredUnderTheName) {
  LogCapture capture;
  ServiceProviderRegistry registry;
  auto first = std::make_shared<TestProvider>("Backend");
  auto namesake = std::make_shared<TestProvider>("Backend");
  auto other = std::make_shared<TestProvider>("Vendor");
  registry.RegisterProvider(first);
  registry.RegisterProvider(other);
  EXPECT_FALSE(registry.UnregisterProvider(nullptr));
  // namesake was never registered. Removal goes by its name, so it takes out first, and the next
  // call finds nothing left under Backend.
  EXPECT_TRUE(registry.UnregisterProvider(namesake));
  EXPECT_FALSE(registry.UnregisterProvider(first));
  EXPECT_EQ(registry.GetAllProviders(), (std::vector<std::shared_ptr<IServiceProvider>>{other}));
  // The line is also written when nothing was removed: once for namesake, which succeeded, and
  // once for first, which did not. It is no proof of a removal.
  EXPECT_EQ(capture.Count("[QLA][ServiceProviderRegistry]: Unregistering provider Backend"), 2u);
}

TEST(ServiceProviderRegistry, LookupsByTypeAndService) {
  ServiceProviderRegistry registry;
  auto backend = std::make_shared<TestProvider>("Backend");
  auto vendor = std::make_shared<OtherProvider>("Vendor");
  auto extra = std::make_shared<TestProvider>("Extra");
  backend->Add(MakeService("friends", ServiceType::Friends));
  vendor->Add(std::make_shared<LocalChatService>("chat", ServiceType::Messaging, nullptr));
  vendor->Add(MakeService("friends2", ServiceType::Friends));
  extra->Add(std::make_shared<ChatService>("chat2", ServiceType::Messaging, nullptr));
  registry.RegisterProvider(backend);
  registry.RegisterProvider(vendor);
  registry.RegisterProvider(extra);

  using Providers = std::vector<std::shared_ptr<IServiceProvider>>;
  // Results follow the order in which providers were registered, not the order in which services
  // were added.
  EXPECT_EQ(registry.GetProvidersFor(ServiceType::Friends), (Providers{backend, vendor}));
  EXPECT_TRUE(registry.GetProvidersFor(ServiceType::Analytics).empty());
  EXPECT_EQ(registry.GetProvidersFor<IChatService>(false), (Providers{vendor, extra}));
  // No service has IChatService as its own class or declared base, so a direct search finds no
  // provider, while the indirect one above finds two.
  EXPECT_TRUE(registry.GetProvidersFor<IChatService>(true).empty());
  // vendor matches because ChatService is the declared base of its LocalChatService, extra because
  // its service is a ChatService itself.
  EXPECT_EQ(registry.GetProvidersFor<ChatService>(true), (Providers{vendor, extra}));
  // The plain services are ChatServiceBase itself; extra's is one level down.
  EXPECT_EQ(registry.GetProvidersFor<ChatServiceBase>(true), (Providers{backend, vendor, extra}));
  EXPECT_EQ(registry.GetProvidersFor<LocalChatService>(true), (Providers{vendor}));

  EXPECT_EQ(registry.GetProviderWithType<OtherProvider>(), vendor);
  // vendor is a TestProvider too, by inheritance. backend is returned because it was registered
  // first.
  EXPECT_EQ(registry.GetProviderWithType<TestProvider>(), backend);
}

namespace {

// Virtual inheritance again: AuthSystem reaches ISystem through TestSystem and through this
// interface, and has only one ISystem part.
class IAuthSystem : public virtual ISystem {
 public:
  virtual bool SignedIn() const = 0;
};

// A system that does nothing and reports a fixed name and type, which is all the registry tests
// need. Initialise ignores both registries and succeeds.
class TestSystem : public virtual ISystem {
 public:
  TestSystem(std::string name, SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  SystemType Type() const override { return m_type; }
  SystemStatus Status() const override { return SystemStatus::Available; }
  bool Initialise(ServiceProviderRegistry&, SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  std::string m_name;
  SystemType m_type;
};

class AuthSystem : public TestSystem, public IAuthSystem {
 public:
  using TestSystem::TestSystem;
  bool SignedIn() const override { return true; }
};

}  // namespace

TEST(SystemRegistry, FirstRegistrationOfATypeWinsAndOnlySuccessLogs) {
  LogCapture capture;
  SystemRegistry registry;
  auto first = std::make_shared<TestSystem>("Friends", SystemType::Friends);
  EXPECT_TRUE(registry.RegisterSystem(first));
  // The name is new but the type is taken, and the type decides. The expected log below has no
  // line for Friends2.
  EXPECT_FALSE(registry.RegisterSystem(std::make_shared<TestSystem>("Friends2", SystemType::Friends)));
  EXPECT_FALSE(registry.RegisterSystem(nullptr));
  EXPECT_EQ(registry.GetSystemWithType(SystemType::Friends), first);
  EXPECT_EQ(registry.GetSystemWithType(SystemType::Ads), nullptr);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[QLA][SystemRegistry]: Registering system Friends"}));
}

TEST(SystemRegistry, GetSystemWithInterfaceReturnsTheFirstRegistered) {
  SystemRegistry registry;
  auto plain = std::make_shared<TestSystem>("Ads", SystemType::Ads);
  auto auth = std::make_shared<AuthSystem>("Auth", SystemType::Authentication);
  // Uses another type than auth on purpose: with the same one the registry would refuse it, and
  // there would be no second candidate for the lookup.
  auto auth2 = std::make_shared<AuthSystem>("Auth2", SystemType::AccountLinking);
  registry.RegisterSystem(plain);
  registry.RegisterSystem(auth);
  registry.RegisterSystem(auth2);
  // Both auth and auth2 implement the interface; the one registered earlier is returned.
  EXPECT_EQ(registry.GetSystemWithInterface<IAuthSystem>(), std::static_pointer_cast<IAuthSystem>(auth));
  EXPECT_EQ(registry.GetSystemWithInterface<AuthSystem>(), auth);
  // AuthSystem derives from TestSystem, so all three systems match and plain wins by order. A
  // search by a base class is therefore as broad as its hierarchy.
  EXPECT_EQ(registry.GetSystemWithInterface<TestSystem>(), plain);
  EXPECT_EQ(registry.GetAllSystems().size(), 3u);
}

TEST(SystemRegistry, UnregisterRemovesTheSystemOfThatType) {
  LogCapture capture;
  SystemRegistry registry;
  auto first = std::make_shared<TestSystem>("Friends", SystemType::Friends);
  registry.RegisterSystem(first);
  // The system passed in was never registered. Only its type is used for the match, so this
  // removes first, and the following call with first itself finds nothing.
  EXPECT_TRUE(registry.UnregisterSystem(std::make_shared<TestSystem>("Other", SystemType::Friends)));
  EXPECT_FALSE(registry.UnregisterSystem(first));
  EXPECT_FALSE(registry.UnregisterSystem(nullptr));
  EXPECT_TRUE(registry.GetAllSystems().empty());
  // Two lines against a single successful removal: as with providers, the line records an attempt
  // and not a result.
  EXPECT_EQ(capture.Count("[QLA][SystemRegistry]: Unregistering system"), 2u);
}
