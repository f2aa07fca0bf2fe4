// Push notifications between two devices of one process, each signed in to its own account
// against one embedded back-end, through the services the program composes: each player allows
// notifications, the devices register their tokens, and a push one sends reaches the other's
// tray and its listeners, and no stranger's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeviceServicesFixture.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "platform/vendors/messaging/CloudMessaging.hpp"
#include "platform/vendors/messaging/NotificationPermission.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"
#include "server/EmbeddedBackend.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Push = Quillarc::Framework::Systems::PushNotifications;

// Records what one phone's push system reports, in order of arrival, so the test can poll the two
// lists from outside and then compare their contents. Messages and send results go to separate
// lists, because a phone may both send and receive.
class Heard : public Push::IPushNotificationSystemListener {
 public:
  void OnMessageReceived(const std::string&, const std::map<std::string, std::string>& data, bool,
                         MessageReceivedReturnedParams& returned) override {
    // A message without a subject still leaves an entry, an empty one, so the count of subjects
    // equals the count of messages received.
    subjects.push_back(data.count("subject") ? data.at("subject") : std::string());
    returned.IsConsumed = true;
  }
  void OnSendCompleted(Push::PushNotificationError error, const std::optional<std::string>& message,
                       const std::any&) override {
    sends.push_back({error, message.value_or("")});
  }
  std::vector<std::string> subjects;
  std::vector<std::pair<Push::PushNotificationError, std::string>> sends;
};

// One player's side of the test. The push system is given the address of `heard`, so a Phone has
// to stay where it is from Boot until the listener is removed; `device` is a plain pointer that
// the Phone does not own.
struct Phone {
  Platform::Realtime::Device* device = nullptr;
  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  std::shared_ptr<Push::IPushNotificationSystem> push;
  Heard heard;
  std::string backendId;
};

class PushRoad : public AerorigTests::DeviceServices {
 protected:
  PushRoad() : DeviceServices("push") {
    for (Phone* phone : {&a, &b, &c}) Boot(*phone, phone == &a ? "phone-a" : phone == &b ? "phone-b" : "phone-c");
  }
  ~PushRoad() override {
    // Runs while the phones still exist, as members are destroyed only after this body. The
    // listener goes first, while `push` can still be called, and the services are let go inside
    // their own device's Run, where they were found.
    for (Phone* phone : {&a, &b, &c})
      phone->device->Run([&] {
        if (phone->push) phone->push->RemoveListener(&phone->heard);
        phone->push.reset();
        phone->auth.reset();
      });
  }

  void Boot(Phone& phone, const std::string& name) {
    // The base class's Boot is hidden by this one, so it has to be named in full. Each device gets
    // its own vendor id, for example "vendor-phone-a", which keeps the three apart.
    phone.device = &DeviceServices::Boot(
        name,
        [&] {
          phone.auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
          phone.push = Quillarc::QuillarcSdk::FindSystem<Push::IPushNotificationSystem>();
          if (phone.push) phone.push->AddListener(&phone.heard);
        },
        [&] {
          Platform::FirebaseUtils::CurrentDevice().vendorId = "vendor-" + name;
          Platform::FirebaseUtils::CurrentDevice().vendorIdScope = 2;
        });
  }

  std::vector<Platform::Messaging::RemoteMessage> Tray(Phone& phone) {
    std::vector<Platform::Messaging::RemoteMessage> tray;
    // Current() is asked inside Run so that it answers for this phone; the tray is copied out for
    // checks made outside the device.
    phone.device->Run([&] { tray = Platform::Messaging::CloudMessaging::Current()->Tray(); });
    return tray;
  }

  Phone a, b, c;
};

TEST_F(PushRoad, APushSentFromOneDeviceArrivesAtTheOtherAndNotAtAStrangers) {
  for (Phone* phone : {&a, &b, &c}) {
    ASSERT_NE(phone->push, nullptr) << "the program's services start the push system";
    phone->device->Run([&] {
      EXPECT_TRUE(phone->auth->StartOrResume(nullptr));
      // The answer is set before permission is requested, so the request finds it already there.
      Platform::Messaging::NotificationPermission::SetAnswer(Platform::Messaging::PermissionStatus::Allowed);
      phone->push->RequestPermission(0.0f, std::nullopt);
    });
  }
  ASSERT_TRUE(Until([&] {
    // Starts true on each pass and is only ever lowered, so one phone that lags keeps all three
    // waiting.
    bool ready = true;
    for (Phone* phone : {&a, &b, &c})
      phone->device->Run([&] {
        auto backend = Quillarc::QuillarcSdk::Instance()
                           ->ProviderRegistry()
                           .GetProviderWithType<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>();
        auto session = backend ? backend->NakamaSessionManager()->Session().Value() : nullptr;
        // Stored on every pass, before `ready` is worked out; without a back-end or session it is
        // empty, which counts as not ready.
        phone->backendId = session ? session->UserId() : std::string();
        ready = ready && phone->auth->CurrentState() == Auth::AuthenticationState::Authenticated &&
                !phone->backendId.empty() && phone->push->CurrentToken();
      });
    return ready;
  }));
  ASSERT_FALSE(b.backendId.empty());
  // a and b are friends; c is nobody to them.
  auto& db = m_accounts.Backend()->Backend().Context().Db();
  // Friendship takes a row in each direction, so the loop writes a to b and then b to a, using the
  // ids gathered by the wait above.
  for (auto [one, other] : {std::pair{&a, &b}, std::pair{&b, &a}})
    db.Execute("INSERT INTO friends (user_id, other_id, state, update_time) VALUES (?, ?, 0, 0)", {one->backendId, other->backendId});
  // The registrations reach the back-end before anyone sends.
  ASSERT_TRUE(Until([&] {
    return db.QueryInt("SELECT COUNT(*) FROM fcm_bindings WHERE game = 'aerorigracer'").value_or(0) >= 3;
  }));

  // A party invitation for a friend who is away, in the game's words.
  db.Execute("UPDATE users SET display_name = 'Pilot A' WHERE id = ?", {a.backendId});
  // Braced pairs that start with a string become JSON objects, so this reads {"en": {"title": ...,
  // "body": ..., "data": {"language": "en"}}}.
  const nlohmann::json templates{{"en", {{"title", "Pilot A "}, {"body", "Pilot A"}, {"data", {{"language", "en"}}}}}};
  a.device->Run([&] {
    a.push->Send(b.backendId, templates, {{"code", "3"}, {"subject", "PARTY_REQUEST"}, {"content", "{}"}}, std::any());
    a.push->Send(c.backendId, templates, {{"subject", "PARTY_REQUEST"}}, std::any());
  });
  // The send results and b's message come separately, so both are awaited. Nothing is awaited from
  // c, whose silence can only be checked later.
  ASSERT_TRUE(Until([&] { return a.heard.sends.size() == 2 && !b.heard.subjects.empty(); }));
  EXPECT_EQ(a.heard.sends[0].first, Push::PushNotificationError::None);
  EXPECT_EQ(a.heard.sends[1].first, Push::PushNotificationError::Network) << "a stranger is refused by the server";
  EXPECT_EQ(b.heard.subjects, (std::vector<std::string>{"PARTY_REQUEST"}));
  const auto tray = Tray(b);
  // Stops the test here if the tray is empty, before tray[0] is read.
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0].title, "Pilot A ");
  EXPECT_EQ(tray[0].body, "Pilot A");
  // Gives a stray or repeated delivery time to show up before the checks that nothing more came.
  Frames(20);
  EXPECT_TRUE(Tray(c).empty());
  EXPECT_TRUE(c.heard.subjects.empty());
  EXPECT_EQ(b.heard.subjects.size(), 1u) << "handled once";
  // Each device's registration was stored for its player.
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM push_data WHERE game_name = 'aerorigracer'").value_or(0), 3);
}

}  // namespace
